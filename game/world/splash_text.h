// A big message across the middle of the screen: when first shown, a copy of
// the text swells to 1.4 times its size and fades out over half a second
// above the steady text.
#ifndef GAME_WORLD_SPLASH_TEXT_H_
#define GAME_WORLD_SPLASH_TEXT_H_

#include <string>

#include "kov/core/time_delta.h"
#include "kov/gl/font.h"

class SplashText
{
private:
	const Kov::GL::Font &font;
	std::string text;
	// Grows by 2 a second; the burst lasts while it is below 1.
	float age;
	float color[4];

public:
	// The text in UTF-8.
	SplashText(const std::string &text, const Kov::GL::Font &);

	// The alpha also scales the burst.
	void set_color(float r, float g, float b, float a);
	void tick(const Kov::Time::TimeDelta &);
	float get_age() const { return age; }

	// Draws centred on the origin of the current modelview, in font units;
	// moves the current matrix and leaves it moved.
	void render() const;
};

#endif
