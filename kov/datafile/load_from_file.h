// Fills an existing object from a named data file with the object's own
// loader, reading through a buffer.
#ifndef KOV_DATAFILE_LOAD_FROM_FILE_H_
#define KOV_DATAFILE_LOAD_FROM_FILE_H_

#include <string>

#include "kov/datafile/parser.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"

namespace Kov {
namespace DataFile {

template<typename T>
void load_from_file(T &obj, const std::string &file_name)
{
	IO::File file(file_name, IO::READ);
	IO::Buffered buffered(file, 8192);
	Parser parser(buffered, file_name);
	typename T::Loader loader(obj);
	loader.load(parser);
}

// The collection is where the loader looks up the names the file refers to.
template<typename T, typename C>
void load_from_file(T &obj, const std::string &file_name, C &coll)
{
	IO::File file(file_name, IO::READ);
	IO::Buffered buffered(file, 8192);
	Parser parser(buffered, file_name);
	typename T::Loader loader(obj, coll);
	loader.load(parser);
}

} // namespace DataFile
} // namespace Kov

#endif
