// The rendering context current on the drawing thread, named by the window
// layer that makes it current, and the record the drawing layer keeps for it:
// per-context bookkeeping is found without asking the platform, which costs a
// system call, on every use.
#ifndef KOV_CORE_RENDER_CONTEXT_H_
#define KOV_CORE_RENDER_CONTEXT_H_

#include <cstdint>
#include <memory>

namespace Kov
{

class RenderContext
{
public:
	// What the drawing layer keeps for one context; it goes with the context,
	// or when the record starts over.
	class Record
	{
	public:
		virtual ~Record() {}
	};

private:
	std::unique_ptr<Record> record;
	std::uint64_t serial;
	bool state_known;

	static RenderContext *current_context;
	// Stands for whatever is current when the engine does not know.
	static RenderContext unknown_context;
	static std::uint64_t next_serial;
	// Serials below it were handed out before the last forget_current.
	static std::uint64_t forgotten_below;

	void start_over(bool known);
	explicit RenderContext(bool known) { start_over(known); }

public:
	// Made with the platform's context, whose state is OpenGL's initial one.
	RenderContext() : RenderContext(true) {}
	~RenderContext();
	RenderContext(const RenderContext &) = delete;
	RenderContext &operator=(const RenderContext &) = delete;

	/* Told by the window layer when it makes the platform's context current.
	The record is trusted as it stands, unless forget_current was called since
	this context was last made current: then it starts over. */
	void make_current();

	/* Told when the current context may not be the one last made current: by
	the window layer when it releases its context, and by any code that lets a
	context be made current outside the engine (call it as soon as that code
	returns, whatever it did).  Until an engine context is made current again,
	current() names a context of its own with an empty record, so the drawing
	layer sends its state in full (on each texture unit, every fixed-function
	target the context has, 1D, 2D, 3D, cube map and rectangle, is turned off
	before the engine's own goes on); the records of the engine's contexts start
	over when they are made current again, since that code may have drawn into
	one of them.  A switch outside the engine that is not told leaves the
	records wrong: the engine never asks the platform. */
	static void forget_current();

	// Never null: the engine's context made current last, or the one that
	// stands for an unknown context.
	static RenderContext &current() { return *current_context; }

	// Names the record's life: a new context, or a record started over, never
	// has the serial of another, even at a freed context's address.
	std::uint64_t get_serial() const { return serial; }

	/* Whether the context's state is OpenGL's initial one but for what the
	drawing layer did through this record: so from the context's creation
	until its record starts over; never for the stand-in of an unknown
	context. */
	bool is_state_known() const { return state_known; }

	Record *get_record() const { return record.get(); }
	void set_record(std::unique_ptr<Record>);
};

} // namespace Kov

#endif
