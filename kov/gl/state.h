// Capability switches and fragment tests of the engine and the game.
#ifndef KOV_GL_STATE_H_
#define KOV_GL_STATE_H_

#include <GL/gl.h>

namespace Kov {
namespace GL {

inline void enable(GLenum cap) { glEnable(cap); }
inline void disable(GLenum cap) { glDisable(cap); }
inline void set_enabled(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }
inline void blend_func(GLenum src, GLenum dst) { glBlendFunc(src, dst); }
// Needs OpenGL 1.2 and throws UnsupportedExtension without it.
void blend_equation(GLenum);
inline void depth_func(GLenum func) { glDepthFunc(func); }
inline void alpha_func(GLenum func, float ref) { glAlphaFunc(func, ref); }
inline void scissor(int x, int y, int w, int h) { glScissor(x, y, w, h); }

} // namespace GL
} // namespace Kov

#endif
