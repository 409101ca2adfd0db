/*
 * Builds the steady text and, during the burst, a scaled and faded copy in the same immediate
 * batch; tick alone advances the burst.
 */
#include "game/world/splash_text.h"

#include "kov/codecs/utf8.h"
#include "kov/gl/immediate.h"
#include "kov/gl/matrix.h"

SplashText::SplashText(const std::string &t, const Kov::GL::Font &f):
	font(f),
	text(t),
	age(0),
	color{ 1, 1, 1, 1 }
{ }

void SplashText::set_color(float r, float g, float b, float a)
{
	color[0] = r;
	color[1] = g;
	color[2] = b;
	color[3] = a;
}

void SplashText::tick(const Kov::Time::TimeDelta &dt)
{
	age += 2*(dt/Kov::Time::sec);
}

void SplashText::render() const
{
	using namespace Kov::GL;

	Kov::Codecs::Utf8::Decoder dec;
	float w = font.get_string_width(text, dec);
	translate(-0.5f*w, -0.5f, 0);

	Immediate imm(COLOR4UB_TEXCOORD2_VERTEX2);
	imm.color(color[0], color[1], color[2], color[3]);
	font.build_string(text, dec, imm);

	// The copy is kept centred on the steady text: at age 0.5 it is 1.2 times the size, spans
	// -0.1w to 1.1w, and is drawn at half alpha.
	if(age<1.0f)
	{
		// With the translation, the scale grows the copy about the text's
		// centre.
		translate(-0.2f*w*age, -0.2f*age, 0);
		scale_uniform(1+0.4f*age);
		imm.color(color[0], color[1], color[2], (1-age)*color[3]);
		font.build_string(text, dec, imm);
	}
}
