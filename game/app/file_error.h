// What a screen shows of an error met while reading or writing a file: the
// engine names paths in its own form, the player knows them as the system
// writes them.
#ifndef GAME_APP_FILE_ERROR_H_
#define GAME_APP_FILE_ERROR_H_

#include <string>

#include "kov/fs/path.h"

// The error's text with the file's path in the system's form, and that path
// put in front when the text does not name the file.
std::string describe_file_error(const Kov::FS::Path &, const std::string &what);

#endif
