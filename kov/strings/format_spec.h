// One printf-style conversion ("%-5d", "%02X", "%.3f") as output-stream
// settings, applied to a stream before a value is written.
#ifndef KOV_STRINGS_FORMAT_SPEC_H_
#define KOV_STRINGS_FORMAT_SPEC_H_

#include <cstdint>
#include <ostream>

namespace Kov {

class FormatSpec
{
public:
	enum IntBase
	{
		DEC,
		HEX,
		OCT
	};

	enum FloatMode
	{
		FIXED,
		GENERAL,
		SCIENTIFIC
	};

	enum Align
	{
		LEFT,
		RIGHT
	};

private:
	int width;
	int precision;
	bool showpos;
	std::uint16_t fill;
	IntBase base;
	bool showbase;
	FloatMode float_mode;
	bool showpoint;
	Align align;
	bool uppercase;

public:
	FormatSpec();
	FormatSpec(const char *);

	// Reads one conversion: optional '%', flags, width, '.' and precision, letter.
	void parse(const char *);

	void apply(std::ostream &) const;
};

} // namespace Kov

#endif
