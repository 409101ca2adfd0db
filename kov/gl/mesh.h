// Stored geometry: one vertex array and the index batches drawn over it.
#ifndef KOV_GL_MESH_H_
#define KOV_GL_MESH_H_

#include <list>
#include <memory>

#include "kov/gl/batch.h"
#include "kov/gl/vertex_array.h"

namespace Kov {
namespace GL {

class MeshBuilder;

class Mesh
{
public:
	class Loader: public DataFile::Loader
	{
	private:
		Mesh &mesh;

	public:
		explicit Loader(Mesh &);

		// Refuses batches that name vertices the mesh does not have.
		void finish() override { mesh.check_indices(); }

	private:
		void vertices(VertexFormat);
		void batch(PrimitiveType);
	};

private:
	VertexArray vertices;
	std::list<Batch> batches;

public:
	Mesh();
	explicit Mesh(VertexFormat);

	const VertexArray &get_vertices() const { return vertices; }
	VertexArray &get_vertices() { return vertices; }
	const std::list<Batch> &get_batches() const { return batches; }

	void add_batch(const Batch &);
	void use_vertex_buffer(bool);
	std::shared_ptr<MeshBuilder> modify();

	// Throws when a batch names a vertex the array does not hold.
	void check_indices() const;
	void draw() const;
};

} // namespace GL
} // namespace Kov

#endif
