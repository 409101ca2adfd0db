// Draws each batch from client memory the moment it ends, then forgets it.
#ifndef KOV_GL_IMMEDIATE_H_
#define KOV_GL_IMMEDIATE_H_

#include <vector>

#include "kov/gl/primitive_builder.h"
#include "kov/gl/vertex_array.h"

namespace Kov {
namespace GL {

class Immediate: public PrimitiveBuilder
{
private:
	VertexArray own_array;
	std::vector<unsigned> indices;

public:
	explicit Immediate(VertexFormat);
	// A batch still open is dropped undrawn.
	~Immediate() override { drop_batch(); }

protected:
	void begin_() override { }
	void end_() override;
	void element_(unsigned i) override { indices.push_back(i); }
private:
	void clear_batch();
};

} // namespace GL
} // namespace Kov

#endif
