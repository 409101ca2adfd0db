// One fixed-function light source's colours and position.
#ifndef KOV_GL_FIXED_LIGHT_H_
#define KOV_GL_FIXED_LIGHT_H_

#include <array>

namespace Kov {
namespace GL {

class FixedLight
{
private:
	std::array<float, 4> ambient;
	std::array<float, 4> diffuse;
	std::array<float, 4> specular;
	std::array<float, 4> position;
	// Kept at their defaults and never sent: lights here are not spots.
	[[maybe_unused]] float spot_direction[3];
	[[maybe_unused]] float spot_exponent;
	[[maybe_unused]] float spot_cutoff;

	static unsigned current_light;

public:
	// A white directional light shining along -z, without ambient.
	FixedLight();

	void set_ambient(float r, float g, float b, float a) { ambient = { r, g, b, a }; }
	void set_diffuse(float r, float g, float b, float a) { diffuse = { r, g, b, a }; }
	void set_specular(float r, float g, float b, float a) { specular = { r, g, b, a }; }
	// w 0 makes a direction, w 1 a point.
	void set_position(float x, float y, float z, float w) { position = { x, y, z, w }; }

	// The position is transformed by the modelview matrix current at the call.
	void apply_to(unsigned) const;
	void apply() const { apply_to(current_light); }
};

} // namespace GL
} // namespace Kov

#endif
