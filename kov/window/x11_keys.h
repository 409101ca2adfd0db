// Translation of X key symbols to the Windows virtual-key codes that the
// window reports and the key-code table understands, and back to names.
// Pure functions: they need no connection to a server.
#ifndef KOV_WINDOW_X11_KEYS_H_
#define KOV_WINDOW_X11_KEYS_H_

#include <string>

namespace Kov {
namespace X11 {

// Virtual-key code of one key symbol; 0 for a symbol without one.
unsigned keysym_to_system_key(unsigned long keysym);

// The main key symbol of a virtual-key code; 0 when there is none.
unsigned long system_key_to_keysym(unsigned system_key);

// Virtual-key code of a key event from the key's symbols at shift levels 0
// and 1: the keypad follows Num Lock as it does on Windows, and a number row
// whose first level is not a digit (as on AZERTY layouts) still gives digits.
unsigned key_event_system_key(unsigned long level0, unsigned long level1, bool numlock);

// The character argument of a key press: the virtual-key code for control
// keys below 32 (generic for Shift and Control), the Unicode character of the
// shifted key symbol for printable keys, 0 otherwise.
unsigned key_event_character(unsigned system_key, unsigned long shifted_keysym);

// Name of the key with a virtual-key code, from the X key symbol names with
// letters in upper case; empty when there is none.
std::string system_key_name(unsigned system_key);

} // namespace X11
} // namespace Kov

#endif
