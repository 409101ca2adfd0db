// How a shared object draws in one pass: its program with uniform values, or
// the fixed-function pipeline with or without the main texture.
#ifndef KOV_GL_OBJECT_PASS_H_
#define KOV_GL_OBJECT_PASS_H_

namespace Kov {
namespace GL {

class Program;
class ProgramData;

struct ObjectPass
{
	class Loader;

	// Set together or not at all; the object that holds the pass owns the
	// uniform values.
	const Program *shader;
	ProgramData *shader_data;
	bool use_textures;

	ObjectPass(): shader(nullptr), shader_data(nullptr), use_textures(true) { }
};

} // namespace GL
} // namespace Kov

#endif
