// The rendering context current on the drawing thread, named by the window
// layer that makes it current, and the record the drawing layer keeps for it:
// per-context bookkeeping is found without asking the platform, which costs a
// system call, on every use.
#ifndef KOV_CORE_RENDER_CONTEXT_H_
#define KOV_CORE_RENDER_CONTEXT_H_

#include <memory>

namespace Kov
{

class RenderContext
{
public:
	// What the drawing layer keeps for one context; it goes with the context.
	class Record
	{
	public:
		virtual ~Record() {}
	};

private:
	std::unique_ptr<Record> record;

	static RenderContext *current_context;

public:
	RenderContext() {}
	~RenderContext();
	RenderContext(const RenderContext &) = delete;
	RenderContext &operator=(const RenderContext &) = delete;

	// Told by whoever makes the platform's context current or releases it.
	void make_current() { current_context = this; }
	static void release() { current_context = nullptr; }
	// Null when no context is current, or one the window layer did not make.
	static RenderContext *current() { return current_context; }

	Record *get_record() const { return record.get(); }
	void set_record(std::unique_ptr<Record>);
};

} // namespace Kov

#endif
