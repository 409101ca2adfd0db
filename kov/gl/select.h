// Picking through OpenGL's selection mode: the name stack, one select buffer
// and the hit records parsed when selection mode ends.
#ifndef KOV_GL_SELECT_H_
#define KOV_GL_SELECT_H_

#include <vector>

#include <GL/gl.h>

namespace Kov {
namespace GL {

struct PickHit
{
	unsigned min_depth;
	unsigned max_depth;
	// The name stack at the hit, bottom first.
	std::vector<unsigned> names;
};

inline void init_names() { glInitNames(); }
inline void push_name(unsigned n) { glPushName(n); }
inline void pop_name() { glPopName(); }
inline void load_name(unsigned n) { glLoadName(n); }

// Hits of every later selection pass are appended to the vector.
void select_buffer(std::vector<PickHit> *);
// Returns glRenderMode's result; leaving GL_SELECT parses the hits.
int render_mode(GLenum);

} // namespace GL
} // namespace Kov

#endif
