// Folders: the per-user folders, the current folder, creating, listing and
// removing folders.
#ifndef KOV_FS_DIR_H_
#define KOV_FS_DIR_H_

#include <list>
#include <string>

#include "kov/fs/path.h"

namespace Kov {
namespace FS {

// $XDG_DATA_HOME/app when that is an absolute path, else
// $HOME/.local/share/app; "." alone when neither can be found.  The folder
// is not created here.
Path get_user_data_dir(const std::string &app);
// The user's documents folder, $HOME; "." when it is not set.
Path get_home_dir();

Path getcwd();
void chdir(const Path &);

void mkdir(const Path &, int mode);
// Creates the folder and every missing folder above it.  Folders made before
// a failure stay.
void mkpath(const Path &, int mode);
void rmdir(const Path &);
// Removes the folder with everything in it.  Symbolic links are removed
// themselves, never followed.
void rmdirs(const Path &);

// Names in the folder, without "." and "..", in the order the system gives
// them.  A folder that cannot be read gives an empty list.
std::list<std::string> list_files(const Path &);
// Only the names in which the pattern finds a match.
std::list<std::string> list_filtered(const Path &, const std::string &filter);

} // namespace FS
} // namespace Kov

#endif
