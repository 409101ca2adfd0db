#include "kov/datafile/collection.h"

namespace Kov {
namespace DataFile {

Collection::Collection()
{ }

Collection::~Collection()
{
	// Items first, in name order, then the registrations.
	for(auto &i: items)
		i.second.reset();
	items.clear();
	item_keywords.clear();
	item_creators.clear();
}

Collection::Loader::Loader(Collection &c):
	coll(&c)
{
	for(const std::unique_ptr<ItemKeywordBase> &k: coll->item_keywords)
		k->add_to_loader(*this);
}

} // namespace DataFile
} // namespace Kov
