/*
 * Feeds a builder into a Mesh: vertices go straight into its array, and indices into a new Batch
 * that is added at end.
 */
#include "kov/gl/mesh_builder.h"

#include "kov/gl/mesh.h"

namespace Kov {
namespace GL {

MeshBuilder::MeshBuilder(Mesh &m):
	PrimitiveBuilder(m.get_vertices()),
	mesh(m)
{ }

MeshBuilder::~MeshBuilder()
{ }

void MeshBuilder::begin_()
{
	batch.reset(new Batch(type));
}

void MeshBuilder::end_()
{
	mesh.add_batch(*batch);
	batch.reset();
}

void MeshBuilder::element_(unsigned i)
{
	batch->append(i);
}

} // namespace GL
} // namespace Kov
