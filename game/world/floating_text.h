// A short text that appears where a bonus was collected and rises out of the
// play field, facing the player and drawn over everything else.
#ifndef GAME_WORLD_FLOATING_TEXT_H_
#define GAME_WORLD_FLOATING_TEXT_H_

#include <string>

#include "game/world/brick_color.h"
#include "game/world/geometry.h"
#include "game/world/object.h"
#include "kov/gl/mesh.h"
#include "kov/gl/renderable.h"

namespace Kov {
namespace GL {
class Font;
class Texture2D;
} // namespace GL
} // namespace Kov

class FloatingText: public Object, public Kov::GL::Renderable
{
private:
	Kov::GL::Mesh mesh;
	const Kov::GL::Texture2D &texture;
	// The baseline's centre.  The text rises one unit a second and is gone
	// above 3.
	Vector3 position;
	float width;

public:
	// Throws InvalidState "No texture" for a font without one, and the
	// decoder's error for text that is not UTF-8.
	FloatingText(World &, const Kov::GL::Font &, const std::string &, const Color &);
	~FloatingText() override;

	void set_position(const Vector3 &p) { position = p; }
	const Vector3 &get_position() const { return position; }
	float get_width() const { return width; }

	void tick(const Kov::Time::TimeDelta &) override;

	// After every other renderable of the scene, so that it is drawn over them.
	int get_order() const override { return 1; }
	bool has_pass(const Kov::GL::PassTag &) const override;
	void render(const Kov::GL::PassTag &) const override;
};

#endif
