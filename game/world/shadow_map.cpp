/*
 * Draws the "shadow" pass into a depth-only texture through an orthographic view along the light,
 * then sets texture generation so that the lit pass compares each point's depth in the light frame
 * against the stored depth. prepare and bind derive the same frame from the y and z of the
 * normalised direction. prepare saves and restores both matrix stacks.
 */
#include "game/world/shadow_map.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "kov/gl/matrix.h"

ShadowMap::ShadowMap(WorldHost &, unsigned s, const Vector3 &dir, float ext, float n, float f):
	size(s),
	direction(dir),
	extent(ext),
	near(n),
	far(f),
	depth_range(f-n)
{
	framebuffer.reset(new Kov::GL::FramebufferObject);
	depth_texture.reset(new Kov::GL::Texture2D);
	normalize(direction);

	Kov::GL::Texture2D &tex = *depth_texture;
	tex.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	tex.parameter(GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	tex.parameter(GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
	// With comparison on, each texel gives 1 where the generated r is less than its stored depth
	// and 0 where it is not.
	tex.parameter(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
	tex.parameter(GL_TEXTURE_COMPARE_FUNC, GL_LESS);
	tex.parameter(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	tex.parameter(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	tex.storage(Kov::GL::DEPTH_COMPONENT, size, size, 0);
	tex.image(0, Kov::GL::DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);

	framebuffer->attach_texture(GL_DEPTH_ATTACHMENT_EXT, tex, 0);
	// Without a colour buffer the framebuffer is only complete when neither
	// drawing nor reading asks for one.
	glDrawBuffer(GL_NONE);
	glReadBuffer(GL_NONE);
	Kov::GL::FramebufferObject::unbind();
	Kov::GL::Texture::unbind();
}


void ShadowMap::prepare(const Kov::GL::Scene &scene)
{
	using namespace Kov::GL;

	float ly = direction.y;
	float lz = direction.z;

	matrix_mode(GL_PROJECTION);
	push_matrix();
	load_identity();
	// The bottom is 0, so the map's up axis spans 0 to extent.
	ortho(-extent/2, extent/2, 0, extent, near, far);

	matrix_mode(GL_MODELVIEW);
	push_matrix();
	load_identity();
	// Column-major: the rows are the light frame's right, up and back axes.
	const float light_matrix[16] = {
		1, 0, 0, 0,
		0, lz, ly, 0,
		0, -ly, lz, 0,
		0, 0, 0, 1
	};
	mult_matrix(light_matrix);

	framebuffer->bind();
	glViewport(0, 0, size, size);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	scene.render("shadow");

	FramebufferObject::unbind();
	matrix_mode(GL_PROJECTION);
	pop_matrix();
	matrix_mode(GL_MODELVIEW);
	pop_matrix();
}

void ShadowMap::bind() const
{
	float ly = direction.y;
	float lz = direction.z;
	// s = x/extent + 0.5 and t = (up·p)/extent match the ortho, and r is the depth scaled 0 at
	// near to 1 at far, less 0.1/depth_range, a bias of 0.1 units toward the light; with extent
	// 20, x = 5 gives s = 0.75.
	const float s_plane[4] = { 1/extent, 0, 0, 0.5f };
	const float t_plane[4] = { 0, lz/extent, -ly/extent, 0 };
	const float r_plane[4] = { 0, -ly/depth_range, -lz/depth_range, (-near-0.1f)/depth_range };

	glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
	glTexGenfv(GL_S, GL_EYE_PLANE, s_plane);
	glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
	glTexGenfv(GL_T, GL_EYE_PLANE, t_plane);
	glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
	glTexGenfv(GL_R, GL_EYE_PLANE, r_plane);
	glEnable(GL_TEXTURE_GEN_S);
	glEnable(GL_TEXTURE_GEN_T);
	glEnable(GL_TEXTURE_GEN_R);

	depth_texture->bind();
}
