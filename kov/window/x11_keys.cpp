/*
 * Maps X key symbols to and from the Windows virtual-key codes the engine uses. Digits, letters
 * and F1 to F12 map by arithmetic; everything else goes through key_pairs, scanned in order, so
 * where several symbols share a code the reverse lookup returns the first. Key events take their
 * code from level0 or level1 by Num Lock state.
 */
#include "kov/window/x11_keys.h"

#include <cctype>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace Kov {
namespace X11 {

namespace {

struct KeyPair
{
	unsigned long keysym;
	unsigned system_key;
};

// Main keys come before their keypad twins, so that a code's name is the
// main key's.
const KeyPair key_pairs[] =
{
	{ XK_BackSpace, 0x08 },
	{ XK_Tab, 0x09 },
	{ XK_ISO_Left_Tab, 0x09 },
	{ XK_Clear, 0x0C },
	{ XK_Return, 0x0D },
	{ XK_Pause, 0x13 },
	{ XK_Caps_Lock, 0x14 },
	{ XK_Escape, 0x1B },
	{ XK_space, 0x20 },
	{ XK_Prior, 0x21 },
	{ XK_Next, 0x22 },
	{ XK_End, 0x23 },
	{ XK_Home, 0x24 },
	{ XK_Left, 0x25 },
	{ XK_Up, 0x26 },
	{ XK_Right, 0x27 },
	{ XK_Down, 0x28 },
	{ XK_Print, 0x2C },
	{ XK_Insert, 0x2D },
	{ XK_Delete, 0x2E },
	{ XK_Super_L, 0x5B },
	{ XK_Super_R, 0x5C },
	{ XK_Num_Lock, 0x90 },
	{ XK_Scroll_Lock, 0x91 },
	{ XK_Shift_L, 0xA0 },
	{ XK_Shift_R, 0xA1 },
	{ XK_Control_L, 0xA2 },
	{ XK_Control_R, 0xA3 },
	// Keypad with Num Lock on
	{ XK_KP_0, 0x60 }, { XK_KP_1, 0x61 }, { XK_KP_2, 0x62 }, { XK_KP_3, 0x63 }, { XK_KP_4, 0x64 },
	{ XK_KP_5, 0x65 }, { XK_KP_6, 0x66 }, { XK_KP_7, 0x67 }, { XK_KP_8, 0x68 }, { XK_KP_9, 0x69 },
	{ XK_KP_Decimal, 0x6E },
	// Keypad keys that Num Lock does not change
	{ XK_KP_Multiply, 0x6A },
	{ XK_KP_Add, 0x6B },
	{ XK_KP_Separator, 0x6C },
	{ XK_KP_Subtract, 0x6D },
	{ XK_KP_Divide, 0x6F },
	{ XK_KP_Enter, 0x0D },
	// Keypad with Num Lock off
	{ XK_KP_Insert, 0x2D },
	{ XK_KP_End, 0x23 },
	{ XK_KP_Down, 0x28 },
	{ XK_KP_Next, 0x22 },
	{ XK_KP_Left, 0x25 },
	{ XK_KP_Begin, 0x0C },
	{ XK_KP_Right, 0x27 },
	{ XK_KP_Home, 0x24 },
	{ XK_KP_Up, 0x26 },
	{ XK_KP_Prior, 0x21 },
	{ XK_KP_Delete, 0x2E },
};

bool is_digit(unsigned long keysym)
{
	return keysym>=XK_0 && keysym<=XK_9;
}

} // namespace

unsigned keysym_to_system_key(unsigned long keysym)
{
	if(is_digit(keysym))
		return keysym;
	// Both letter cases give the uppercase code, so XK_a gives 'A'; F-keys start at 0x70, so XK_F5
	// gives 0x74.
	if(keysym>=XK_a && keysym<=XK_z)
		return keysym-XK_a+'A';
	if(keysym>=XK_A && keysym<=XK_Z)
		return keysym;
	if(keysym>=XK_F1 && keysym<=XK_F12)
		return keysym-XK_F1+0x70;
	for(const KeyPair &p: key_pairs)
		if(p.keysym==keysym)
			return p.system_key;
	return 0;
}

unsigned long system_key_to_keysym(unsigned system_key)
{
	if(system_key>='0' && system_key<='9')
		return system_key;
	// Letters map back to lowercase symbols, which system_key_name later raises.
	if(system_key>='A' && system_key<='Z')
		return system_key-'A'+XK_a;
	if(system_key>=0x70 && system_key<=0x7B)
		return system_key-0x70+XK_F1;
	for(const KeyPair &p: key_pairs)
		if(p.system_key==system_key)
			return p.keysym;
	return 0;
}

unsigned key_event_system_key(unsigned long level0, unsigned long level1, bool numlock)
{
	// With Num Lock on, a keypad symbol in level1 wins: a key with XK_KP_7 there gives 0x67, while
	// with Num Lock off its level0, XK_KP_Home, gives 0x24.
	if(numlock && IsKeypadKey(level1))
		if(unsigned key = keysym_to_system_key(level1))
			return key;
	unsigned key = keysym_to_system_key(level0);
	// A key whose level0 symbol has no code but whose level1 symbol is a digit gives that digit.
	if(!key && is_digit(level1))
		key = level1;
	return key;
}

unsigned key_event_character(unsigned system_key, unsigned long keysym)
{
	unsigned generic = system_key;
	// Left and right Shift fold to 0x10 and Control to 0x11; these and the other codes below 32,
	// such as Backspace, Tab, Return and Escape, are returned as control characters.
	if(system_key==0xA0 || system_key==0xA1)
		generic = 0x10;
	else if(system_key==0xA2 || system_key==0xA3)
		generic = 0x11;
	if(generic && generic<32)
		return generic;

	if((keysym>=0x20 && keysym<0x7F) || (keysym>=0xA0 && keysym<=0xFF))
		return keysym;
	if(keysym==XK_KP_Space)
		return ' ';
	if(keysym==XK_KP_Equal)
		return '=';
	// Keypad operators and digits lie at XK_KP_Space plus their ASCII value, so XK_KP_Multiply
	// gives '*' and XK_KP_0 gives '0'.
	if(keysym>=XK_KP_Multiply && keysym<=XK_KP_9)
		return keysym-XK_KP_Space;
	// The currency block (the euro sign) has its Unicode values.
	if(keysym>=0x20A0 && keysym<=0x20AC)
		return keysym;
	// Key symbols that carry a Unicode character directly
	if(keysym>=0x1000100 && keysym<=0x110FFFF)
		return keysym-0x1000000;
	return 0;
}

std::string system_key_name(unsigned system_key)
{
	unsigned long keysym = system_key_to_keysym(system_key);
	if(!keysym)
		return std::string();
	const char *name = XKeysymToString(keysym);
	if(!name)
		return std::string();
	std::string result = name;
	// Letter symbols have lowercase one-character names, so code 0x41 comes out as "A".
	if(result.size()==1)
		result[0] = std::toupper(static_cast<unsigned char>(result[0]));
	return result;
}

} // namespace X11
} // namespace Kov
