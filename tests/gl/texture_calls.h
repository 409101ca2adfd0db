// Records the OpenGL calls that switch texture units, turn texture targets on
// and off and bind textures, while an instance lives.
#ifndef KOV_TESTS_GL_TEXTURE_CALLS_H_
#define KOV_TESTS_GL_TEXTURE_CALLS_H_

#include <string>
#include <vector>

namespace KovTest
{

class TextureCalls
{
private:
	std::vector<std::string> sent;

public:
	TextureCalls();
	~TextureCalls();
	TextureCalls(const TextureCalls &) = delete;
	TextureCalls &operator=(const TextureCalls &) = delete;

	// The names of the calls made so far, in order.
	const std::vector<std::string> &get_sent() const { return sent; }
};

} // namespace KovTest

#endif
