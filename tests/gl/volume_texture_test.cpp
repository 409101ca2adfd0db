/*
 * Loads grey test images into a 3D texture and checks how the image is cut into slices for each
 * depth argument, and which error each bad shape raises. It also checks that slice zero holds the
 * image's first rows, that storage is created only once and must then match later images, and that
 * construction fails without OpenGL 1.3.
 */
#include <vector>

#include <gtest/gtest.h>
#include <IL/il.h>

#include "tests/support/gl_test_context.h"
#include "tests/support/test_images.h"
#include "kov/gl/extension.h"
#include "kov/gl/volume_texture.h"

using namespace Kov::GL;

namespace {

// Each byte equals its row index, i/w, so a texel shows which image row it came from: a 4 by 16
// image has rows 0 to 15. The size in the file name keeps images of different sizes from sharing a
// file.
std::string grey_image(unsigned w, unsigned h)
{
	std::vector<unsigned char> bytes(w*h);
	for(unsigned i=0; i<bytes.size(); ++i)
		bytes[i] = i/w;
	return KovTest::write_image("grey_"+std::to_string(w)+"x"+std::to_string(h)+".png", w, h, IL_LUMINANCE, bytes);
}

} // namespace


TEST(VolumeTextureTest, SlicesCutFromAnImage)
{
	struct Case
	{
		unsigned w, h;
		int depth;
		const char *error;
		unsigned width, height, slices;
	};
	// Per the expected values, depth -1 cuts square slices (16x64 gives four 16x16), -2 cuts the
	// square root of the height (64 gives 8 slices 8 high), 0 and -3 keep one slice, and a
	// positive depth gives that many equal slices.
	const Case cases[] =
	{
		{ 16, 64, -1, nullptr, 16, 16, 4 },
		{ 16, 40, -1, "Image height is not divisible by its width", 0, 0, 0 },
		{ 32, 64, -2, nullptr, 32, 8, 8 },
		{ 32, 48, -2, "Could not find a square root of texture height", 0, 0, 0 },
		{ 8, 1, -2, nullptr, 8, 1, 1 },
		{ 1, 65536, -2, nullptr, 1, 256, 256 },
		{ 16, 64, 0, nullptr, 16, 64, 1 },
		{ 16, 64, -3, nullptr, 16, 64, 1 },
		{ 16, 64, 2, nullptr, 16, 32, 2 },
		{ 16, 64, 3, "Image height is not divisible by texture depth", 0, 0, 0 }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " depth " << c.depth);
		std::string path = grey_image(c.w, c.h);
		VolumeTexture tex;
		if(c.error)
		{
			// Error cases compare only the IncompatibleData message and skip the size checks.
			EXPECT_EQ(KovTest::error_of<IncompatibleData>([&]{ tex.load_image(path, c.depth); }), c.error);
			continue;
		}
		tex.load_image(path, c.depth);
		EXPECT_EQ(tex.get_width(), c.width);
		EXPECT_EQ(tex.get_height(), c.height);
		EXPECT_EQ(tex.get_depth(), c.slices);
		// Asks GL for the depth of the bound 3D texture, relying on load_image leaving it bound,
		// so the allocated slice count is checked as well as the recorded one.
		GLint depth = 0;
		glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH, &depth);
		EXPECT_EQ(depth, static_cast<GLint>(c.slices));
	}
}

TEST(VolumeTextureTest, SliceZeroIsTheBottomOfThePicture)
{
	VolumeTexture tex;
	tex.load_image(grey_image(4, 16), -1);
	std::vector<unsigned char> texels(4*4*4);
	// Sixty-four bytes hold four 4 by 4 slices; alignment 1 keeps the read-back rows tightly
	// packed.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glGetTexImage(GL_TEXTURE_3D, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels.data());
	EXPECT_EQ(texels[0], 0);
	// Index 16 is the first texel of slice 1, which holds image row 4; index 63, the last texel,
	// holds row 15.
	EXPECT_EQ(texels[16], 4);
	EXPECT_EQ(texels[63], 15);
}

TEST(VolumeTextureTest, StorageRules)
{
	VolumeTexture tex;
	EXPECT_EQ(KovTest::error_of<Kov::InvalidParameterValue>([&]{ tex.storage(RGB, 4, 4, 0, 0); }),
		"Invalid texture dimensions");
	// After this succeeds, a second storage call fails whatever its arguments, an image of the
	// same 16x16x4 shape loads, and a 32-wide one is refused.
	tex.storage(LUMINANCE, 16, 16, 4, 0);
	EXPECT_EQ(KovTest::error_of<Kov::InvalidState>([&]{ tex.storage(RGB, 4, 4, 4, 0); }),
		"Textures may only be created once");
	EXPECT_NO_THROW(tex.load_image(grey_image(16, 64), -1));
	EXPECT_EQ(KovTest::error_of<IncompatibleData>([&]{ tex.load_image(grey_image(32, 64), -2); }),
		"Image does not match texture storage");
}

TEST(VolumeTextureTest, NeedsVersion13)
{
	// The context reports version 1.2, so constructing the texture throws.
	KovTest::FakeContextStrings strings("1.2", "");
	EXPECT_EQ(KovTest::error_of<UnsupportedExtension>([]{ VolumeTexture tex; }), "OpenGL 1.3 is not supported");
}
