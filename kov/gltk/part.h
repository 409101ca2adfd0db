// One layer of a style: a graphic for each state combination, placed inside
// the widget by its size, margin and alignment.  A named part is drawn by the
// widget class itself (text, children, a knob...).
#ifndef KOV_GLTK_PART_H_
#define KOV_GLTK_PART_H_

#include <string>

#include "kov/datafile/loader.h"
#include "kov/gltk/alignment.h"
#include "kov/gltk/geometry.h"
#include "kov/gltk/sides.h"
#include "kov/gltk/state.h"

namespace Kov {
namespace GLtk {

class Graphic;
class Resources;

class Part
{
public:
	class Loader : public DataFile::Loader
	{
	private:
		Part &part;
		Resources &resources;

	public:
		Loader(Part &, Resources &);
		Part &get_object() const { return part; }
		Resources &get_collection() const { return resources; }

		// Makes the part at least as large as the visible part of its images.
		void finish() override;

	private:
		void graphic(State, const std::string &);
		void align(float, float);
		void fill(float, float);
		void margin();
		void size(unsigned, unsigned);
	};

	static const unsigned n_states = 16;

private:
	std::string name;
	const Graphic *graphics[n_states];
	Geometry geom;
	Sides margin;
	Alignment align;

public:
	explicit Part(const std::string &);

	const std::string &get_name() const { return name; }
	const Graphic *get_graphic(State) const;
	const Geometry &get_geometry() const { return geom; }
	const Sides &get_margin() const { return margin; }
	const Alignment &get_alignment() const { return align; }

	// The widget's rectangle gives only its size; the caller has translated
	// to the widget's lower left corner.
	void render(const Geometry &, State) const;
};

} // namespace GLtk
} // namespace Kov

#endif
