/*
 * Tests the engine's key code table and its X11 bridge. system_keys maps engine codes below 256 to
 * system key codes, and system_key_to_key and key_to_system_key convert in both directions. The
 * X11 functions pick a system key from an event's two keysym levels and Num Lock, derive the
 * character the event carries, and name a system key. Loops add the digits, letters, function keys
 * and keypad keys to the listed cases.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "kov/core/exception.h"
#include "kov/input/keys.h"
#include "kov/window/x11_keys.h"

using namespace Kov;
using namespace Kov::Input;

TEST(KeyCodes, TableHasEightyNineDistinctKeys)
{
	std::set<unsigned> seen;
	unsigned assigned = 0;
	// Every nonzero entry must be unique and must round-trip both ways, so each system key leads
	// back to exactly one engine code.
	for(unsigned i=0; i<256; ++i)
		if(system_keys[i])
		{
			++assigned;
			EXPECT_TRUE(seen.insert(system_keys[i]).second) << "code " << i;
			EXPECT_EQ(i, system_key_to_key(system_keys[i]));
			EXPECT_EQ(system_keys[i], key_to_system_key(i));
		}
	EXPECT_EQ(89U, assigned);
}

TEST(KeyCodes, Conversions)
{
	struct Case
	{
		unsigned system_key;
		unsigned key;
	};
	// A zero in the key column means there is no engine code. This covers the commented modifiers,
	// the keypad point, zero itself and the out-of-range 1000.
	const Case cases[] =
	{
		{ 0x10, 0 },    // generic Shift: the window reports sided codes
		{ 0x11, 0 },    // generic Control
		{ 0x12, 0 },    // Alt
		{ 0x6E, 0 },    // keypad decimal point
		{ 0, 0 },
		{ 0x0D, 10 },
		{ 0x08, 8 },
		{ 0x1B, 27 },
		{ 0x25, 160 },
		{ 0x27, 161 },
		{ 0x26, 162 },
		{ 0x28, 163 },
		{ 0xA0, 192 },
		{ 0xA3, 195 },
		{ 0x13, 224 },
		{ 0x7B, 188 },
		{ 0x69, 217 },
		{ 1000, 0 },
	};
	for(const Case &c: cases)
		EXPECT_EQ(c.key, system_key_to_key(c.system_key)) << std::hex << c.system_key;

	EXPECT_EQ(0x0DU, key_to_system_key(10));
	// Engine codes up to 255 with no entry give 0, while 256 lies past the table and throws.
	EXPECT_EQ(0U, key_to_system_key(255));
	EXPECT_EQ(0U, key_to_system_key(0));
	try
	{
		key_to_system_key(256);
		FAIL() << "no exception";
	}
	catch(const InvalidParameterValue &e)
	{
		EXPECT_STREQ("Key out of range", e.what());
	}
}

// Each labelled X key lands on the engine code that carries its label.
TEST(X11Keys, KeySymbolsLandOnTheirEngineCodes)
{
	struct Case
	{
		unsigned long level0;
		unsigned long level1;
		bool numlock;
		unsigned key;
	};
	std::vector<Case> cases =
	{
		{ XK_BackSpace, XK_BackSpace, false, 8 },
		{ XK_Tab, XK_ISO_Left_Tab, false, 9 },
		{ XK_Return, XK_Return, false, 10 },
		{ XK_KP_Enter, XK_KP_Enter, true, 10 },
		{ XK_Escape, XK_Escape, false, 27 },
		{ XK_space, XK_space, false, 32 },
		{ XK_Left, XK_Left, false, 160 },
		{ XK_Right, XK_Right, false, 161 },
		{ XK_Up, XK_Up, false, 162 },
		{ XK_Down, XK_Down, false, 163 },
		{ XK_Home, XK_Home, false, 168 },
		{ XK_End, XK_End, false, 169 },
		{ XK_Prior, XK_Prior, false, 170 },
		{ XK_Next, XK_Next, false, 171 },
		{ XK_Insert, XK_Insert, false, 172 },
		{ XK_Delete, XK_Delete, false, 173 },
		{ XK_Shift_L, XK_Shift_L, false, 192 },
		{ XK_Shift_R, XK_Shift_R, false, 193 },
		{ XK_Control_L, XK_Control_L, false, 194 },
		{ XK_Control_R, XK_Control_R, false, 195 },
		{ XK_Super_L, XK_Super_L, false, 198 },
		{ XK_Super_R, XK_Super_R, false, 199 },
		{ XK_Caps_Lock, XK_Caps_Lock, false, 200 },
		{ XK_Scroll_Lock, XK_Scroll_Lock, false, 201 },
		{ XK_Num_Lock, XK_Num_Lock, true, 202 },
		{ XK_Pause, XK_Break, false, 224 },
		{ XK_Print, XK_Sys_Req, false, 225 },
		// Keypad, Num Lock on and off, as Windows maps it
		{ XK_KP_Add, XK_KP_Add, false, 218 },
		{ XK_KP_Subtract, XK_KP_Subtract, true, 219 },
		{ XK_KP_Multiply, XK_KP_Multiply, false, 220 },
		{ XK_KP_Divide, XK_KP_Divide, true, 221 },
		{ XK_KP_Separator, XK_KP_Separator, false, 222 },
		{ XK_KP_Delete, XK_KP_Decimal, false, 173 },
		{ XK_KP_Delete, XK_KP_Decimal, true, 0 },
		{ XK_KP_Begin, XK_KP_5, false, 0 },
		// Keys without an engine code
		{ XK_Alt_L, XK_Meta_L, false, 0 },
		{ XK_semicolon, XK_colon, false, 0 },
		{ XK_Menu, XK_Menu, false, 0 },
		// A number row whose first level is not a digit (AZERTY)
		{ XK_ampersand, XK_1, false, 49 },
	};
	// Each keypad key is tried three ways. With Num Lock it lands on 208 plus its digit. Without
	// Num Lock it lands on the code of the navigation key, or 0 for the centre key. The top-row
	// digit lands on 48 plus the digit. For example, index 3 gives 211 with Num Lock and 171, the
	// code of Next, without it.
	const unsigned long keypad_off[] =
		{ XK_KP_Insert, XK_KP_End, XK_KP_Down, XK_KP_Next, XK_KP_Left, XK_KP_Begin, XK_KP_Right, XK_KP_Home, XK_KP_Up, XK_KP_Prior };
	const unsigned keypad_off_keys[] = { 172, 169, 163, 171, 160, 0, 161, 168, 162, 170 };
	for(unsigned i=0; i<10; ++i)
	{
		cases.push_back({ keypad_off[i], XK_KP_0+i, true, 208+i });
		cases.push_back({ keypad_off[i], XK_KP_0+i, false, keypad_off_keys[i] });
		cases.push_back({ XK_0+i, XK_0+i, false, 48+i });
	}
	// Letters land on the codes from 65 upward whichever level the event carries, and F1 to F12
	// land on 177 to 188.
	for(unsigned i=0; i<26; ++i)
		cases.push_back({ XK_a+i, XK_A+i, false, 65+i });
	for(unsigned i=0; i<12; ++i)
		cases.push_back({ XK_F1+i, XK_F1+i, false, 177+i });

	for(const Case &c: cases)
		EXPECT_EQ(c.key, system_key_to_key(X11::key_event_system_key(c.level0, c.level1, c.numlock)))
			<< XKeysymToString(c.level0) << (c.numlock ? " with Num Lock" : "");
}

TEST(X11Keys, CharacterArgument)
{
	struct Case
	{
		unsigned system_key;
		unsigned long keysym;
		unsigned character;
	};
	// The character depends on the keysym as well as the system key. The same system key gives 'a'
	// or 'A' depending on the level, and keysyms with no system key still yield a character.
	const Case cases[] =
	{
		// Control keys below 32 carry their virtual-key code, Shift and
		// Control the generic one.
		{ 0xA0, XK_Shift_L, 0x10 },
		{ 0xA1, XK_Shift_R, 0x10 },
		{ 0xA3, XK_Control_R, 0x11 },
		{ 0x08, XK_BackSpace, 8 },
		{ 0x09, XK_Tab, 9 },
		{ 0x0D, XK_Return, 13 },
		{ 0x0D, XK_KP_Enter, 13 },
		{ 0x1B, XK_Escape, 27 },
		{ 0x13, XK_Pause, 0x13 },
		// Printable keys carry what they type.
		{ 'A', XK_a, 'a' },
		{ 'A', XK_A, 'A' },
		{ '1', XK_exclam, '!' },
		{ 0x20, XK_space, ' ' },
		{ 0, XK_period, '.' },
		{ 0x61, XK_KP_1, '1' },
		{ 0x6E, XK_KP_Decimal, '.' },
		{ 0x6B, XK_KP_Add, '+' },
		{ 0, XK_eacute, 0xE9 },
		{ 0, XK_EuroSign, 0x20AC },
		{ 0, 0x1000416, 0x416 },
		// Others carry nothing.
		{ 0x26, XK_Up, 0 },
		{ 0x2E, XK_Delete, 0 },
		{ 0x23, XK_KP_End, 0 },
		{ 0x70, XK_F1, 0 },
		{ 0, NoSymbol, 0 },
	};
	for(const Case &c: cases)
		EXPECT_EQ(c.character, X11::key_event_character(c.system_key, c.keysym)) << std::hex << c.keysym;
}

TEST(X11Keys, NamesFromKeySymbols)
{
	struct Case
	{
		unsigned system_key;
		const char *name;
	};
	// Names are the X keysym names. The last two cases have none and give an empty string.
	const Case cases[] =
	{
		{ 'A', "A" },
		{ 'Z', "Z" },
		{ '5', "5" },
		{ 0x0D, "Return" },
		{ 0x08, "BackSpace" },
		{ 0x20, "space" },
		{ 0x21, "Prior" },
		{ 0x24, "Home" },
		{ 0xA0, "Shift_L" },
		{ 0xA3, "Control_R" },
		{ 0x60, "KP_0" },
		{ 0x6B, "KP_Add" },
		{ 0x7B, "F12" },
		{ 0x13, "Pause" },
		{ 0x12, "" },
		{ 0, "" },
	};
	for(const Case &c: cases)
		EXPECT_EQ(c.name, X11::system_key_name(c.system_key)) << std::hex << c.system_key;
}
