#include "tests/pack/ui_pack.h"

#include <cstdlib>

#include "kov/datafile/parser.h"
#include "kov/gl/texture.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"
#include "tests/pack/pack_files.h"
#include "tests/support/gl_test_context.h"

namespace KovTest {

namespace {

/* Reads what the toolkit needs out of the pack's files, as the game's
resource collection does: "ui_resources" blocks into the toolkit resources.
Every other statement is passed over. */
class PackLoader: public Kov::DataFile::Loader
{
private:
	Kov::GLtk::Resources &resources;

public:
	explicit PackLoader(Kov::GLtk::Resources &r):
		resources(r)
	{
		add("ui_resources", &PackLoader::ui_resources);
	}

	void load_statement(const Kov::DataFile::Statement &st) override
	{
		if(st.keyword=="ui_resources")
			Kov::DataFile::Loader::load_statement(st);
	}

private:
	void ui_resources()
	{
		Kov::GLtk::Resources::Loader loader(resources);
		load_sub(loader);
	}
};

} // namespace

UiPack::UiPack()
{
	setenv("LP_NUM_THREADS", "0", 0);
	display.reset(new Kov::ScreenDisplay(std::string()));
	window.reset(new Kov::AppWindow(*display, window_width, window_height, false));
	window->show();
	Kov::OpenGLContextOptions options;
	options.alpha = true;
	context.reset(new Kov::OpenGLContext(*window, options));

	resources.reset(new Kov::GLtk::Resources);
	resources->set_path(pack_data_dir());
	PackLoader loader(*resources);
	for(const std::string &path: pack_files())
	{
		Kov::IO::File file(path, Kov::IO::READ);
		Kov::IO::Buffered buffered(file, 8192);
		Kov::DataFile::Parser parser(buffered, path);
		loader.load(parser);
	}
}

UiPack::~UiPack()
{
	// The texture unit must not keep naming a texture that is about to go.
	Kov::GL::Texture::unbind();
	resources.reset();
	context.reset();
	window.reset();
	display.reset();
	// Other tests of the program draw with the shared context.
	restore_context();
}

} // namespace KovTest
