/*
 * Loads a layout's logic and root blocks. Both sub-loaders fill the same widget map, which
 * get_widget then searches by name.
 */
#include "kov/gltk/user_interface.h"

namespace Kov {
namespace GLtk {

UserInterface::UserInterface(Resources &res, AppWindow &window):
	root(res, window)
{ }


UserInterface::Loader::Loader(UserInterface &u):
	ui(u)
{
	add("logic", &Loader::logic);
	add("root", &Loader::root);
}

void UserInterface::Loader::logic()
{
	Logic::Loader ldr(ui.logic, ui.widgets);
	load_sub(ldr);
}

void UserInterface::Loader::root()
{
	Panel::Loader ldr(ui.root, ui.widgets);
	load_sub(ldr);
}

} // namespace GLtk
} // namespace Kov
