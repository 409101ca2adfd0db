// A skinnable image: a slice of a texture drawn as a nine-slice picture whose
// borders keep their size while the middle band stretches or repeats.
#ifndef KOV_GLTK_GRAPHIC_H_
#define KOV_GLTK_GRAPHIC_H_

#include <vector>

#include "kov/datafile/loader.h"
#include "kov/gltk/geometry.h"
#include "kov/gltk/sides.h"

namespace Kov {

namespace GL {
class Texture2D;
}

namespace GLtk {

class Resources;

class Graphic
{
public:
	class Loader : public DataFile::Loader
	{
	private:
		Graphic &graphic;
		Resources &resources;

	public:
		Loader(Graphic &, Resources &);
		Graphic &get_object() const { return graphic; }
		Resources &get_collection() const { return resources; }

	private:
		void texture(const std::string &);
		void slice(unsigned, unsigned, unsigned, unsigned);
		void border();
		void shadow();
	};

	// One cell of the picture: its corners in pixels and in texture
	// coordinates, lower left (x0, y0, s0, t0) and upper right.
	struct Quad
	{
		float x0, y0, x1, y1;
		float s0, t0, s1, t1;
	};

private:
	Sides border;
	Sides shadow;
	const GL::Texture2D *texture;
	Geometry slice;
	bool repeat;

public:
	Graphic();

	const Sides &get_border() const { return border; }
	const Sides &get_shadow() const { return shadow; }
	const GL::Texture2D *get_texture() const { return texture; }
	const Geometry &get_slice() const { return slice; }
	bool get_repeat() const { return repeat; }

	/* The cells that draw the graphic for a w by h rectangle on a texture of
	tex_w by tex_h texels, bottom row first and left to right in each row. */
	std::vector<Quad> build_quads(unsigned w, unsigned h, unsigned tex_w, unsigned tex_h) const;

	// Draws at the current origin; a graphic without a texture draws nothing.
	void render(unsigned w, unsigned h) const;
};

} // namespace GLtk
} // namespace Kov

#endif
