/*
 * Holds surface colours that data files or setters change, and sends them all with apply. The
 * colour keywords take four floats through the loader's forwarding methods, while shininess is
 * read straight into the member.
 */
#include "kov/gl/material.h"

#include <GL/gl.h>

namespace Kov {
namespace GL {

Material::Loader::Loader(Material &m):
	material(m)
{
	add("ambient", &Loader::ambient);
	add("diffuse", &Loader::diffuse);
	add("specular", &Loader::specular);
	add("emission", &Loader::emission);
	add("shininess", &Material::shininess);
}


Material::Material():
	ambient{ { 0.2f, 0.2f, 0.2f, 1 } },
	diffuse{ { 0.8f, 0.8f, 0.8f, 1 } },
	specular{ { 0, 0, 0, 1 } },
	emission{ { 0, 0, 0, 1 } },
	shininess(0)
{ }

void Material::apply() const
{
	// Each call sets front and back together, overwriting any front-only values set earlier.
	glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
	glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
	glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data());
	glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission.data());
	glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}

} // namespace GL
} // namespace Kov
