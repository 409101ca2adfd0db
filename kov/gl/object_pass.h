// How a shared object draws in one pass: its program with uniform values, or
// the fixed-function pipeline with or without the main texture.
#ifndef KOV_GL_OBJECT_PASS_H_
#define KOV_GL_OBJECT_PASS_H_

#include <functional>
#include <string>

#include "kov/datafile/loader.h"

namespace Kov {

namespace DataFile {
class Collection;
}

namespace GL {

class Program;
class ProgramData;

struct ObjectPass
{
	class Loader: public DataFile::Loader
	{
	private:
		ObjectPass &pass;
		DataFile::Collection &coll;

	public:
		Loader(ObjectPass &, DataFile::Collection &);
		ObjectPass &get_object() const { return pass; }
		DataFile::Collection &get_collection() const { return coll; }

	private:
		void shader(const std::string &);
	};

	// Set together or not at all; the object that holds the pass owns the
	// uniform values.
	const Program *shader;
	ProgramData *shader_data;
	bool use_textures;

	ObjectPass(): shader(nullptr), shader_data(nullptr), use_textures(true) { }

	/* Gives the pass the named program of the collection, with uniform values
	read from a block by load_block.  Nothing changes when the collection holds
	no program under the name or the block fails. */
	void load_shader(DataFile::Collection &, const std::string &,
		const std::function<void(DataFile::Loader &)> &load_block);
};

} // namespace GL
} // namespace Kov

#endif
