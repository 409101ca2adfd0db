// One primitive type drawn over a list of vertex indices of a mesh.
#ifndef KOV_GL_BATCH_H_
#define KOV_GL_BATCH_H_

#include <vector>

#include "kov/datafile/loader.h"
#include "kov/gl/primitive_type.h"

namespace Kov {
namespace GL {

class Batch
{
public:
	class Loader: public DataFile::Loader
	{
	private:
		Batch &batch;

	public:
		explicit Loader(Batch &);

	private:
		void indices(const std::vector<unsigned> &i) { batch.append(i); }
	};

private:
	PrimitiveType type;
	std::vector<unsigned> indices;
	unsigned min_index;
	unsigned max_index;

public:
	// Needs OpenGL 1.2.
	explicit Batch(PrimitiveType);

	PrimitiveType get_type() const { return type; }
	const std::vector<unsigned> &get_indices() const { return indices; }
	unsigned get_min_index() const { return min_index; }
	unsigned get_max_index() const { return max_index; }

	void append(unsigned);
	void append(const std::vector<unsigned> &);
	void draw() const;
};

} // namespace GL
} // namespace Kov

#endif
