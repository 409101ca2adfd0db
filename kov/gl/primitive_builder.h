// Turns vertices given one call at a time between begin and end into
// primitives of one kind; subclasses decide what a finished batch becomes.
#ifndef KOV_GL_PRIMITIVE_BUILDER_H_
#define KOV_GL_PRIMITIVE_BUILDER_H_

#include <memory>

#include "kov/gl/primitive_type.h"
#include "kov/gl/vertex_builder.h"

namespace Kov {
namespace GL {

class VertexArray;
class VertexArrayBuilder;

class PrimitiveBuilder: public VertexBuilder
{
protected:
	VertexArray &array;
	// Still holds the last batch's type while end_ runs.
	PrimitiveType type;
private:
	std::shared_ptr<VertexArrayBuilder> builder;
	bool in_batch;

protected:
	explicit PrimitiveBuilder(VertexArray &);
public:
	~PrimitiveBuilder() override;

	void begin(PrimitiveType);
	void end();
	// Repeats a vertex already in the array.
	void element(unsigned);
	PrimitiveType get_type() const;

protected:
	// Lets a subclass that owns the target array release the batch's builder
	// while the array still exists.
	void drop_batch();
	void vertex_(float, float, float, float) override;
	virtual void begin_() = 0;
	virtual void end_() = 0;
	virtual void element_(unsigned) = 0;
};

} // namespace GL
} // namespace Kov

#endif
