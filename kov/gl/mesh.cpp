/*
 * Owns one vertex array and a list of batches. draw first checks every batch's largest index
 * against the vertex count, then applies the array once and draws each batch over it. Loading
 * replaces the array's format, appends batches, and runs the same check when the loader finishes.
 */
#include "kov/gl/mesh.h"

#include "kov/core/exception.h"
#include "kov/gl/mesh_builder.h"

namespace Kov {
namespace GL {

Mesh::Mesh():
	vertices(NODATA)
{ }

Mesh::Mesh(VertexFormat f):
	vertices(f)
{ }

void Mesh::add_batch(const Batch &b)
{
	batches.push_back(b);
}

void Mesh::use_vertex_buffer(bool use)
{
	if(use)
		vertices.use_vertex_buffer();
	else
		vertices.use_vertex_buffer(nullptr);
}

std::shared_ptr<MeshBuilder> Mesh::modify()
{
	return std::make_shared<MeshBuilder>(*this);
}

void Mesh::check_indices() const
{
	// Empty batches are skipped; with 4 vertices, a batch whose largest index is 4 throws.
	unsigned count = vertices.size();
	for(const Batch &b: batches)
		if(!b.get_indices().empty() && b.get_max_index()>=count)
			throw InvalidParameterValue("Batch index out of range");
}

void Mesh::draw() const
{
	// Indices are drawn from client memory, so one past the vertices would
	// make OpenGL read outside the array.
	check_indices();
	vertices.apply();
	for(const Batch &b: batches)
		b.draw();
}



Mesh::Loader::Loader(Mesh &m):
	mesh(m)
{
	add("vertices", &Loader::vertices);
	add("batch", &Loader::batch);
}

void Mesh::Loader::vertices(VertexFormat format)
{
	mesh.vertices.reset(format);
	VertexArray::Loader ldr(mesh.vertices);
	load_sub(ldr);
}

void Mesh::Loader::batch(PrimitiveType type)
{
	// Pushed first so the sub-loader fills the list element in place.
	mesh.batches.push_back(Batch(type));
	Batch::Loader ldr(mesh.batches.back());
	load_sub(ldr);
}

} // namespace GL
} // namespace Kov
