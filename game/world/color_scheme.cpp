/*
 * Keeps a brick type's named colours, refusing any name given twice with KeyError, and loads each
 * "color" block through BrickColor's own loader.
 */
#include "game/world/color_scheme.h"

#include "kov/core/exception.h"

void ColorScheme::add(const std::string &name, const BrickColor &c)
{
	if(!colors.emplace(name, c).second)
		throw Kov::KeyError("Duplicate color name", name);
}

void ColorScheme::add_all(const ColorScheme &other)
{
	// A duplicate stops the copy with the names before it already added.
	for(const auto &c: other.colors)
		add(c.first, c.second);
}

const BrickColor &ColorScheme::get_color(const std::string &name) const
{
	// An empty name gives the first stored colour; on an empty scheme it falls through to the
	// lookup and throws.
	if(name.empty() && !colors.empty())
		return colors.begin()->second;
	auto i = colors.find(name);
	if(i==colors.end())
		throw Kov::KeyError("Unknown color", name);
	return i->second;
}

std::list<std::string> ColorScheme::get_names() const
{
	std::list<std::string> names;
	for(const auto &c: colors)
		names.push_back(c.first);
	return names;
}


ColorScheme::Loader::Loader(ColorScheme &s):
	scheme(s)
{
	add("color", &Loader::color);
}

void ColorScheme::Loader::color(const std::string &name)
{
	BrickColor c;
	BrickColor::Loader ldr(c);
	load_sub(ldr);
	scheme.add(name, c);
}
