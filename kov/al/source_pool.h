// One-shot sound effects: every play gets a source of its own, and the pool
// frees each source once it has finished.
#ifndef KOV_AL_SOURCE_POOL_H_
#define KOV_AL_SOURCE_POOL_H_

#include <list>
#include <memory>

namespace Kov {
namespace AL {

class Buffer;
class Source;

class SourcePool
{
private:
	std::list<std::unique_ptr<Source>> sources;

public:
	SourcePool();
	~SourcePool();

	SourcePool(const SourcePool &) = delete;
	SourcePool &operator=(const SourcePool &) = delete;

	// The pool owns the source from now on.
	void add(Source *);

	// The returned source stays valid until a tick finds it stopped; the
	// buffer must outlive the sound's playing.  When the device has no
	// source left to give, nothing plays and the result is null.
	Source *play(const Buffer &, float x, float y, float z);

	void tick();
};

} // namespace AL
} // namespace Kov

#endif
