// The drawing model: anything drawn by named passes, the 32-bit tag that names
// a pass, and the ordered scene of renderables.
#ifndef KOV_GL_RENDERABLE_H_
#define KOV_GL_RENDERABLE_H_

#include <cstdint>
#include <string>

namespace Kov {
namespace GL {

class PassTag
{
private:
	std::uint32_t id;

public:
	PassTag(): id(0) { }
	PassTag(const char *);
	PassTag(const std::string &);

	std::uint32_t get_id() const { return id; }

	bool operator==(const PassTag &t) const { return id==t.id; }
	bool operator!=(const PassTag &t) const { return id!=t.id; }
	bool operator<(const PassTag &t) const { return id<t.id; }
};

class Renderable
{
protected:
	// Never destroyed through a Renderable pointer.
	~Renderable() { }
public:
	// Smaller orders are drawn first within a scene.
	virtual int get_order() const { return 0; }
	virtual bool has_pass(const PassTag &) const = 0;
	virtual void render(const PassTag &) const = 0;
};

} // namespace GL
} // namespace Kov

#endif
