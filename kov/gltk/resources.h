// The toolkit's store of fonts, textures, graphics and styles, with the
// folder that fonts and textures no data file declares are loaded from.
#ifndef KOV_GLTK_RESOURCES_H_
#define KOV_GLTK_RESOURCES_H_

#include <string>

#include "kov/datafile/collection.h"
#include "kov/fs/path.h"

namespace Kov {

namespace GL {
class Font;
class Texture2D;
} // namespace GL

namespace GLtk {

class Resources : public DataFile::Collection
{
public:
	class Loader : public DataFile::Collection::Loader
	{
	private:
		Resources &res;

	public:
		explicit Loader(Resources &);
		Resources &get_object() const { return res; }
		Resources &get_collection() const { return res; }

	private:
		void default_font(const std::string &);
		void font(const std::string &);
		void style(const std::string &);
	};

private:
	FS::Path path;
	GL::Font *default_font;

public:
	Resources();

	void set_path(const FS::Path &);
	const FS::Path &get_path() const { return path; }
	// "No default font" while no font has entered the resources.
	const GL::Font &get_default_font() const;

protected:
	GL::Font *create_font(const std::string &);
	GL::Texture2D *create_texture(const std::string &);

private:
	// The first font that enters becomes the default.
	void font_added(GL::Font &);
};

} // namespace GLtk
} // namespace Kov

#endif
