// A primitive builder that keeps every begin/end pair as a batch of a mesh.
#ifndef KOV_GL_MESH_BUILDER_H_
#define KOV_GL_MESH_BUILDER_H_

#include <memory>

#include "kov/gl/primitive_builder.h"

namespace Kov {
namespace GL {

class Batch;
class Mesh;

class MeshBuilder: public PrimitiveBuilder
{
private:
	Mesh &mesh;
	std::unique_ptr<Batch> batch;

public:
	explicit MeshBuilder(Mesh &);
	~MeshBuilder() override;

protected:
	void begin_() override;
	void end_() override;
	void element_(unsigned) override;
};

} // namespace GL
} // namespace Kov

#endif
