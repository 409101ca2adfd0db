#include "kov/gl/select.h"

#include "kov/core/exception.h"

namespace Kov {
namespace GL {

namespace {

const unsigned select_buffer_size = 1024;

std::vector<GLuint> &get_select_buffer()
{
	static std::vector<GLuint> buffer;
	return buffer;
}

std::vector<PickHit> *select_destination = nullptr;

/* A negative count means the records overflowed the buffer; then every
complete record in it is taken.  No record is read past the buffer's end. */
void parse_hits(int count)
{
	const std::vector<GLuint> &buffer = get_select_buffer();
	std::size_t pos = 0;
	for(int i=0; (count<0 || i<count) && pos+3<=buffer.size(); ++i)
	{
		std::size_t n = buffer[pos];
		if(n>buffer.size()-pos-3)
			break;
		PickHit hit;
		hit.min_depth = buffer[pos+1];
		hit.max_depth = buffer[pos+2];
		hit.names.assign(buffer.begin()+pos+3, buffer.begin()+pos+3+n);
		select_destination->push_back(hit);
		pos += 3+n;
	}
}

} // namespace


void select_buffer(std::vector<PickHit> *dest)
{
	std::vector<GLuint> &buffer = get_select_buffer();
	buffer.resize(select_buffer_size);
	glSelectBuffer(select_buffer_size, buffer.data());
	select_destination = dest;
}

int render_mode(GLenum mode)
{
	GLint old_mode = 0;
	glGetIntegerv(GL_RENDER_MODE, &old_mode);
	int result = glRenderMode(mode);
	if(old_mode==GL_SELECT)
	{
		if(!select_destination)
			throw InvalidState("No select buffer specified");
		parse_hits(result);
	}
	return result;
}

} // namespace GL
} // namespace Kov
