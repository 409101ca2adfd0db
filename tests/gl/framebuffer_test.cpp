/*
 * Tests FramebufferObject and RenderbufferObject on rendering into a texture through attachments,
 * on which framebuffer is bound after each call, and on refusal without the extension.
 * bound_framebuffer() asks OpenGL directly, so the checks see the real binding.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"
#include "kov/gl/framebuffer_object.h"
#include "kov/gl/texture_2d.h"

using namespace Kov::GL;

namespace {

GLint bound_framebuffer()
{
	GLint id = -1;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &id);
	return id;
}

} // namespace


TEST(FramebufferTest, ColourTextureAndDepthBufferRenderRed)
{
	Texture2D colour;
	colour.storage(RGBA, 16, 16, 0);
	// Null data allocates the 16×16 storage without filling it. Nearest minification avoids the
	// default mipmap filter, under which a texture with one level is incomplete.
	colour.image(0, RGBA, GL_UNSIGNED_BYTE, nullptr);
	colour.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	RenderbufferObject depth;
	depth.storage(GL_DEPTH_COMPONENT24, 16, 16);

	FramebufferObject fbo;
	fbo.attach_texture(GL_COLOR_ATTACHMENT0_EXT, colour, 0);
	fbo.attach_renderbuffer(GL_DEPTH_ATTACHMENT_EXT, depth);
	EXPECT_EQ(fbo.check_status(), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
	glViewport(0, 0, 16, 16);
	glClearColor(1, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT|GL_DEPTH_BUFFER_BIT);
	// Puts the clear colour back so it does not stay red for what follows.
	glClearColor(0, 0, 0, 0);
	FramebufferObject::unbind();
	EXPECT_EQ(bound_framebuffer(), 0);

	std::vector<unsigned char> texels(16*16*4);
	colour.bind();
	glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
	Texture::unbind();
	EXPECT_EQ(std::vector<unsigned char>(texels.begin(), texels.begin()+4), (std::vector<unsigned char>{ 255, 0, 0, 255 }));
	EXPECT_EQ(std::vector<unsigned char>(texels.end()-4, texels.end()), (std::vector<unsigned char>{ 255, 0, 0, 255 }));
}

TEST(FramebufferTest, CurrentFramebufferRecord)
{
	// Constructing an object binds it, and check_status() binds the object it is called on.
	FramebufferObject first;
	EXPECT_EQ(bound_framebuffer(), static_cast<GLint>(first.get_id()));
	{
		FramebufferObject second;
		EXPECT_EQ(bound_framebuffer(), static_cast<GLint>(second.get_id()));
		first.check_status();
		EXPECT_EQ(bound_framebuffer(), static_cast<GLint>(first.get_id()));
		second.bind();
	}
	// The destroyed framebuffer was current; OpenGL went back to the window's.
	EXPECT_EQ(bound_framebuffer(), 0);
	first.check_status();
	EXPECT_EQ(bound_framebuffer(), static_cast<GLint>(first.get_id()));
	FramebufferObject::unbind();
	EXPECT_EQ(bound_framebuffer(), 0);
}

TEST(FramebufferTest, NeedsTheExtension)
{
	KovTest::FakeContextStrings strings("2.0", "GL_ARB_vertex_buffer_object");
	EXPECT_EQ(KovTest::error_of<UnsupportedExtension>([]{ FramebufferObject fbo; }),
		"GL_EXT_framebuffer_object is not supported");
	EXPECT_THROW(RenderbufferObject rb, UnsupportedExtension);
}
