// Four margins in pixels, as a style part's margin or a graphic's border and
// shadow.
#ifndef KOV_GLTK_SIDES_H_
#define KOV_GLTK_SIDES_H_

#include "kov/datafile/loader.h"

namespace Kov {
namespace GLtk {

struct Sides
{
	class Loader : public DataFile::Loader
	{
	private:
		Sides &sides;

	public:
		explicit Loader(Sides &);
		Sides &get_object() const { return sides; }
	};

	unsigned top;
	unsigned right;
	unsigned bottom;
	unsigned left;

	Sides(): top(0), right(0), bottom(0), left(0) { }
};

} // namespace GLtk
} // namespace Kov

#endif
