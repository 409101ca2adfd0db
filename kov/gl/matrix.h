// Matrix, transform and projection calls of the engine and the game; the
// projections build their frustum or box from a size or a field of view.
#ifndef KOV_GL_MATRIX_H_
#define KOV_GL_MATRIX_H_

#include <GL/gl.h>

namespace Kov {
namespace GL {

inline void matrix_mode(GLenum mode) { glMatrixMode(mode); }
inline void load_identity() { glLoadIdentity(); }
inline void push_matrix() { glPushMatrix(); }
inline void pop_matrix() { glPopMatrix(); }
inline void mult_matrix(const double *m) { glMultMatrixd(m); }
inline void mult_matrix(const float *m) { glMultMatrixf(m); }
inline void translate(float x, float y, float z) { glTranslatef(x, y, z); }
inline void rotate(float a, float x, float y, float z) { glRotatef(a, x, y, z); }
inline void scale(float x, float y, float z) { glScalef(x, y, z); }
inline void scale_uniform(float s) { glScalef(s, s, s); }

// Each multiplies the current matrix; select and reset the projection first.
void frustum(double left, double right, double bottom, double top, double near, double far);
void frustum_centered(double width, double height, double near, double far);
// fov is the full vertical angle in degrees, aspect width divided by height.
void perspective(double fov, double aspect, double near, double far);
void ortho(double left, double right, double bottom, double top, double near, double far);
void ortho_centered(double width, double height);
void ortho_bottomleft(double width, double height);
// y grows downwards.
void ortho_topleft(double width, double height);

} // namespace GL
} // namespace Kov

#endif
