// One of OpenGL's user clip planes: points with a*x+b*y+c*z+d >= 0 are kept.
#ifndef KOV_GL_USER_CLIP_PLANE_H_
#define KOV_GL_USER_CLIP_PLANE_H_

namespace Kov {
namespace GL {

class UserClipPlane
{
private:
	double eq[4];

public:
	UserClipPlane(double a, double b, double c, double d): eq{ a, b, c, d } { }

	// The plane is transformed by the modelview matrix current at this call.
	void apply_to(unsigned index) const;
	static void disable(unsigned index);
};

} // namespace GL
} // namespace Kov

#endif
