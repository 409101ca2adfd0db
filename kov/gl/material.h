// Surface colours and shininess of fixed-function lighting.
#ifndef KOV_GL_MATERIAL_H_
#define KOV_GL_MATERIAL_H_

#include <array>

#include "kov/datafile/loader.h"

namespace Kov {
namespace GL {

// Values stay on the CPU and reach OpenGL only through apply, so a setter changes nothing drawn
// until apply is called again.
class Material
{
public:
	// Fills the referenced Material from the keywords ambient, diffuse, specular and emission,
	// each with r g b a, and from shininess; the Material must outlive the loader.
	class Loader: public DataFile::Loader
	{
	private:
		Material &material;

	public:
		explicit Loader(Material &);
		Material &get_object() const { return material; }

	private:
		// Each forwards four floats to the matching setter, so a colour keyword takes four values.
		void ambient(float r, float g, float b, float a) { material.set_ambient(r, g, b, a); }
		void diffuse(float r, float g, float b, float a) { material.set_diffuse(r, g, b, a); }
		void specular(float r, float g, float b, float a) { material.set_specular(r, g, b, a); }
		void emission(float r, float g, float b, float a) { material.set_emission(r, g, b, a); }
	};

private:
	std::array<float, 4> ambient;
	std::array<float, 4> diffuse;
	std::array<float, 4> specular;
	std::array<float, 4> emission;
	// Sent as GL_SHININESS, which OpenGL accepts from 0 to 128; the default 0 gives the widest
	// highlight.
	float shininess;

public:
	// OpenGL's own defaults, so applying a default material changes nothing.
	Material();

	void set_ambient(float r, float g, float b, float a) { ambient = { r, g, b, a }; }
	void set_diffuse(float r, float g, float b, float a) { diffuse = { r, g, b, a }; }
	void set_specular(float r, float g, float b, float a) { specular = { r, g, b, a }; }
	void set_emission(float r, float g, float b, float a) { emission = { r, g, b, a }; }
	void set_shininess(float s) { shininess = s; }

	// Each points at four floats, r g b a, for as long as the Material lives; a later set_ call
	// changes what the pointer shows.
	const float *get_ambient() const { return ambient.data(); }
	const float *get_diffuse() const { return diffuse.data(); }
	const float *get_specular() const { return specular.data(); }
	const float *get_emission() const { return emission.data(); }
	float get_shininess() const { return shininess; }

	// For front and back faces; nothing is restored afterwards.
	void apply() const;
};

} // namespace GL
} // namespace Kov

#endif
