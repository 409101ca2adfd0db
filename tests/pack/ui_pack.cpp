#include "tests/pack/ui_pack.h"

#include <stdexcept>

#include <GL/gl.h>
#include <GL/glext.h>

#include "kov/datafile/parser.h"
#include "kov/gl/matrix.h"
#include "kov/gl/texture.h"
#include "kov/io/buffered.h"
#include "kov/io/file.h"
#include "tests/pack/pack_files.h"
#include "tests/support/gl_test_context.h"

namespace KovTest {

namespace {

typedef std::map<std::string, std::unique_ptr<Kov::GLtk::UserInterface>> Layouts;

/* Reads what the toolkit needs out of the pack's files, as the game's
resource collection does: "ui_resources" blocks into the toolkit resources and
"userinterface" blocks into layouts.  Every other statement belongs to the
game's types and is passed over. */
class PackLoader: public Kov::DataFile::Loader
{
private:
	Kov::GLtk::Resources &resources;
	Kov::AppWindow &window;
	Layouts &layouts;

public:
	PackLoader(Kov::GLtk::Resources &r, Kov::AppWindow &w, Layouts &l):
		resources(r), window(w), layouts(l)
	{
		add("ui_resources", &PackLoader::ui_resources);
		add("userinterface", &PackLoader::userinterface);
	}

	void load_statement(const Kov::DataFile::Statement &st) override
	{
		if(st.keyword=="ui_resources" || st.keyword=="userinterface")
			Kov::DataFile::Loader::load_statement(st);
	}

private:
	void ui_resources()
	{
		Kov::GLtk::Resources::Loader loader(resources);
		load_sub(loader);
	}

	void userinterface(const std::string &name)
	{
		std::unique_ptr<Kov::GLtk::UserInterface> ui(new Kov::GLtk::UserInterface(resources, window));
		Kov::GLtk::UserInterface::Loader loader(*ui);
		load_sub(loader);
		if(!layouts.emplace(name, std::move(ui)).second)
			throw std::runtime_error("layout "+name+" given twice");
	}
};

} // namespace

UiPack::UiPack()
{
	// The pack is loaded and drawn in the program's shared context; the
	// window made here has none of its own.
	restore_context();
	display.reset(new Kov::ScreenDisplay(std::string()));
	window.reset(new Kov::AppWindow(*display, 800, 600, false));

	resources.reset(new Kov::GLtk::Resources);
	resources->set_path(pack_data_dir());
	PackLoader loader(*resources, *window, layouts);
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
	layouts.clear();
	resources.reset();
	window.reset();
	display.reset();
}

Kov::GLtk::UserInterface &UiPack::get_layout(const std::string &name)
{
	auto i = layouts.find(name);
	if(i==layouts.end())
		throw std::runtime_error("no layout "+name);
	return *i->second;
}

UiCanvas::UiCanvas(unsigned width, unsigned height):
	color(new Kov::GL::RenderbufferObject),
	framebuffer(new Kov::GL::FramebufferObject)
{
	color->storage(GL_RGBA8, width, height);
	framebuffer->attach_renderbuffer(GL_COLOR_ATTACHMENT0_EXT, *color);
}

UiCanvas::~UiCanvas()
{
	Kov::GL::FramebufferObject::unbind();
}

bool UiCanvas::begin(const Kov::GLtk::Root &root, unsigned w, unsigned h)
{
	framebuffer->bind();
	if(framebuffer->check_status()!=GL_FRAMEBUFFER_COMPLETE_EXT)
		return false;
	glViewport(0, 0, w, h);
	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	glDisable(GL_DEPTH_TEST);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	Kov::GL::matrix_mode(GL_PROJECTION);
	glLoadIdentity();
	Kov::GL::ortho_bottomleft(root.get_geometry().w, root.get_geometry().h);
	Kov::GL::matrix_mode(GL_MODELVIEW);
	glLoadIdentity();
	return true;
}

} // namespace KovTest
