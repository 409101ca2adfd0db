/*
 * Invalidates records by serial. forget_current sets forgotten_below past every serial handed out,
 * so each older context starts over on its next make_current.
 */
#include "kov/core/render_context.h"

#include <utility>

namespace Kov
{

std::uint64_t RenderContext::next_serial = 1;
std::uint64_t RenderContext::forgotten_below = 0;
RenderContext RenderContext::unknown_context(false);
RenderContext *RenderContext::current_context = &RenderContext::unknown_context;

RenderContext::~RenderContext()
{
	// The platform's context goes with this one; what is current next is not known.
	if(current_context==this && this!=&unknown_context)
		forget_current();
}

void RenderContext::start_over(bool known)
{
	record.reset();
	serial = next_serial++;
	state_known = known;
}

void RenderContext::make_current()
{
	if(serial<forgotten_below)
		start_over(false);
	current_context = this;
}

void RenderContext::forget_current()
{
	forgotten_below = next_serial;
	unknown_context.start_over(false);
	current_context = &unknown_context;
}

void RenderContext::set_record(std::unique_ptr<Record> r)
{
	record = std::move(r);
}

} // namespace Kov
