#include "kov/core/render_context.h"

#include <utility>

namespace Kov
{

RenderContext *RenderContext::current_context = nullptr;

RenderContext::~RenderContext()
{
	if(current_context == this)
		current_context = nullptr;
}

void RenderContext::set_record(std::unique_ptr<Record> r)
{
	record = std::move(r);
}

} // namespace Kov
