// Engine key codes, 0 to 255, independent of the window system, and their
// conversion from and to the Windows virtual-key codes the window reports.
#ifndef KOV_INPUT_KEYS_H_
#define KOV_INPUT_KEYS_H_

#include <cstdint>

namespace Kov {
namespace Input {

// Indexed by engine key code: the virtual-key code, or 0 for no key.
extern const std::uint32_t system_keys[256];

// 0 when no engine code has the virtual-key code.
unsigned system_key_to_key(unsigned system_key);
// 0 when the code names no key; InvalidParameterValue above 255.
unsigned key_to_system_key(unsigned key);

} // namespace Input
} // namespace Kov

#endif
