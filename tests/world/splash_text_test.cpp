/*
 * Tests SplashText with a font of one glyph, A, whose texture is a single white texel, so every
 * drawn pixel is white scaled by its alpha. draw centres the text in the view at 20 pixels a unit,
 * and the burst around it is judged by the pixel at x 21, just left of the steady text.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "kov/gl/font.h"
#include "kov/gl/matrix.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/texture.h"

#include "game/world/splash_text.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/screenshot.h"

namespace {

// One glyph, "A": a white square one font unit on a side.
class SplashTextTest: public testing::Test
{
protected:
	Kov::GL::Texture2D white;
	Kov::GL::Font font;

	void SetUp() override
	{
		white.storage(Kov::GL::LUMINANCE, 1, 1, 0);
		const unsigned char texel = 255;
		white.image(0, Kov::GL::LUMINANCE, GL_UNSIGNED_BYTE, &texel);
		white.parameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		Kov::GL::Texture::unbind();
		font.set_texture(white);
		font.add_glyph('A', 0, 0, 1, 1, 1, 1, 0, 0, 1);
	}

	void TearDown() override
	{
		Kov::GL::Texture::unbind();
		KovTest::reset_view();
	}

	// Drawn 20 pixels a font unit at the view's centre: the steady text
	// covers 22 to 42 on both axes.
	void draw(const SplashText &splash)
	{
		KovTest::reset_view();
		glEnable(GL_BLEND);
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
		Kov::GL::push_matrix();
		Kov::GL::translate(32, 32, 0);
		Kov::GL::scale_uniform(20);
		splash.render();
		Kov::GL::pop_matrix();
		Kov::GL::Texture::unbind();
		glDisable(GL_BLEND);
	}
};

TEST_F(SplashTextTest, TheBurstSwellsAndFadesOverHalfASecond)
{
	SplashText splash("A", font);
	struct Case
	{
		Kov::Time::TimeDelta elapsed;
		float age;
		// Just outside the steady text, inside the burst at 1.2 times.
		int outside_min, outside_max;
	};
	// Age is the elapsed time over half a second and is not clamped: 250 ms gives 0.5 and 3 s
	// gives 6. At 0.5 the burst, 1.2 times the text's 20 pixels, spans 20 to 44 around 32, so x 21
	// is lit; at 0 and from 1 on it is dark.
	const Case cases[] = {
		{ Kov::Time::TimeDelta(), 0.0f, 0, 0 },
		{ Kov::Time::msec*250, 0.5f, 100, 155 },
		{ Kov::Time::msec*500, 1.0f, 0, 0 },
		{ Kov::Time::sec*3, 6.0f, 0, 0 }
	};
	Kov::Time::TimeDelta total;
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.age);
		// tick takes a step, so each case passes only the time since the previous one.
		splash.tick(c.elapsed-total);
		total = c.elapsed;
		EXPECT_FLOAT_EQ(splash.get_age(), c.age);
		draw(splash);
		if(c.age==0.5f)
			KovTest::save_screenshot("splash_burst", KovTest::view_size, KovTest::view_size);
		// The steady glyph keeps the centre full white at every age.
		EXPECT_EQ(KovTest::read_pixel(32, 32).r, 255);
		int outside = KovTest::read_pixel(21, 32).r;
		EXPECT_GE(outside, c.outside_min);
		EXPECT_LE(outside, c.outside_max);
	}
}

TEST_F(SplashTextTest, ColourAlphaScalesTheBurst)
{
	SplashText splash("A", font);
	splash.set_color(1, 1, 1, 0.5f);
	splash.tick(Kov::Time::msec*250);
	draw(splash);
	// Half of the colour's half alpha.
	EXPECT_NEAR(KovTest::read_pixel(21, 32).r, 64, 3);
}

TEST_F(SplashTextTest, AnEmptyTextDrawsNothing)
{
	SplashText splash("", font);
	draw(splash);
	EXPECT_EQ(KovTest::read_pixel(32, 32), KovTest::black);
}

} // namespace
