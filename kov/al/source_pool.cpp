#include "kov/al/source_pool.h"

#include "kov/al/source.h"
#include "kov/core/exception.h"

namespace Kov {
namespace AL {

SourcePool::SourcePool()
{ }

SourcePool::~SourcePool()
{ }

void SourcePool::add(Source *s)
{
	std::unique_ptr<Source> owned(s);
	sources.push_back(std::move(owned));
}

Source *SourcePool::play(const Buffer &buf, float x, float y, float z)
{
	std::unique_ptr<Source> owned;
	try
	{
		owned.reset(new Source);
	}
	catch(const Exception &)
	{
		// Out of voices: an effect that goes unheard is better than a game
		// step that throws.
		return nullptr;
	}
	Source *s = owned.get();
	sources.push_back(std::move(owned));
	s->set_buffer(buf);
	s->set_position(x, y, z);
	s->play();
	return s;
}

void SourcePool::tick()
{
	for(auto i=sources.begin(); i!=sources.end(); )
	{
		if((*i)->get_state()==AL_STOPPED)
			i = sources.erase(i);
		else
			++i;
	}
}

} // namespace AL
} // namespace Kov
