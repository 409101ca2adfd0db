// A store of named objects of many types, which it owns.  Lookups name the
// type they expect; derived collections register item keywords, so that data
// files can fill them, and creators, which make missing items on demand.
#ifndef KOV_DATAFILE_COLLECTION_H_
#define KOV_DATAFILE_COLLECTION_H_

#include <list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "kov/core/exception.h"
#include "kov/datafile/loader.h"
#include "kov/datafile/type_error.h"

namespace Kov {
namespace DataFile {

class Collection
{
public:
	class Loader;

	class ItemBase
	{
	public:
		virtual ~ItemBase() { }
	};

	template<typename T>
	class Item: public ItemBase
	{
	public:
		T *object;

		explicit Item(T *o): object(o) { }
		~Item() override { delete object; }
	};

	class ItemKeywordBase
	{
	public:
		virtual ~ItemKeywordBase() { }
		virtual void add_to_loader(Loader &) const { }
	};

	// Statements with the keyword build a T and store it as an S.
	template<typename T, typename S, bool with_collection>
	class ItemKeyword: public ItemKeywordBase
	{
	private:
		std::string keyword;

	public:
		explicit ItemKeyword(const std::string &k): keyword(k) { }
		void add_to_loader(Loader &) const override;
	};

	class ItemCreatorBase
	{
	public:
		virtual ~ItemCreatorBase() { }
	};

	// What a lookup for S asks for a missing name.
	template<typename S>
	class ItemCreatorBridge: public ItemCreatorBase
	{
	public:
		virtual S *create(Collection &, const std::string &name) const = 0;
	};

	template<typename T, typename S, typename C>
	class ItemCreator: public ItemCreatorBridge<S>
	{
	public:
		typedef T *(C::*FuncType)(const std::string &);

	private:
		FuncType func;

	public:
		explicit ItemCreator(FuncType f): func(f) { }
		S *create(Collection &coll, const std::string &name) const override
		{
			return (dynamic_cast<C &>(coll).*func)(name);
		}
	};

private:
	std::map<std::string, std::unique_ptr<ItemBase>> items;
	std::list<std::unique_ptr<ItemKeywordBase>> item_keywords;
	std::list<std::unique_ptr<ItemCreatorBase>> item_creators;

public:
	Collection();
	Collection(const Collection &) = delete;
	Collection &operator=(const Collection &) = delete;
	virtual ~Collection();

	// A name not stored yet is made by the first creator registered for the
	// type, and stored.
	template<typename T>
	T *get(const std::string &name);

	// Never asks a creator.
	template<typename T>
	T *get(const std::string &name) const;

	bool contains(const std::string &name) const { return items.count(name); }

	// The collection owns the object once add returns; when add throws, the
	// object stays the caller's.
	template<typename T>
	void add(const std::string &name, T *);

	template<typename T>
	std::list<std::string> get_names() const;

	template<typename T>
	std::list<T *> get_list() const;

	template<typename T>
	std::string get_name(const T *) const;

protected:
	template<typename T, typename S = T, bool with_collection = false>
	void add_keyword(const std::string &keyword)
	{
		item_keywords.emplace_back(new ItemKeyword<T, S, with_collection>(keyword));
	}

	template<typename T, typename S = T, typename C>
	void add_creator(T *(C::*func)(const std::string &))
	{
		item_creators.emplace_back(new ItemCreator<T, S, C>(func));
	}

private:
	template<typename X>
	static X *get_object(const std::string &name, ItemBase &);
};

namespace Internal {

// Stands for the collection where an item's loader is constructed, and
// becomes the collection type that the loader asks for.
class CollectionRef
{
private:
	Collection &coll;

public:
	explicit CollectionRef(Collection &c): coll(c) { }

	template<typename C>
	operator C &() const { return dynamic_cast<C &>(coll); }
};

template<typename T, bool with_collection>
struct ItemLoader
{
	static typename T::Loader make(T &obj, Collection &) { return typename T::Loader(obj); }
};

template<typename T>
struct ItemLoader<T, true>
{
	static typename T::Loader make(T &obj, Collection &coll) { return typename T::Loader(obj, CollectionRef(coll)); }
};

} // namespace Internal

class Collection::Loader: public DataFile::Loader
{
private:
	Collection *coll;

public:
	explicit Loader(Collection &);

	Collection &get_object() const { return *coll; }
	Collection &get_collection() const { return *coll; }

	// The item handler: builds a T, loads the statement's block into it with
	// its own loader and stores it as an S.
	template<typename T, typename S, bool with_collection>
	void item(const std::string &name)
	{
		// Held until the collection has taken it.
		std::unique_ptr<T> obj(new T);
		{
			typename T::Loader ldr = Internal::ItemLoader<T, with_collection>::make(*obj, *coll);
			load_sub(ldr);
		}
		coll->add<S>(name, obj.get());
		obj.release();
	}
};

template<typename T, typename S, bool with_collection>
void Collection::ItemKeyword<T, S, with_collection>::add_to_loader(Loader &loader) const
{
	loader.add(keyword, &Loader::item<T, S, with_collection>);
}

template<typename X>
X *Collection::get_object(const std::string &name, ItemBase &item)
{
	Item<X> *typed = dynamic_cast<Item<X> *>(&item);
	if(!typed)
		throw TypeError("Type mismatch on item '"+name+"'");
	return typed->object;
}

template<typename T>
T *Collection::get(const std::string &name)
{
	typedef typename std::remove_const<T>::type X;
	auto i = items.find(name);
	if(i!=items.end())
		return get_object<X>(name, *i->second);

	for(const std::unique_ptr<ItemCreatorBase> &c: item_creators)
		if(const ItemCreatorBridge<X> *creator = dynamic_cast<const ItemCreatorBridge<X> *>(c.get()))
		{
			X *created = creator->create(*this, name);
			std::unique_ptr<X> guard(created);
			i = items.find(name);
			if(i!=items.end())
			{
				// The creator stored an item under the name itself; never
				// store twice, and never free what the collection owns.
				Item<X> *stored = dynamic_cast<Item<X> *>(i->second.get());
				if(stored && stored->object==created)
					guard.release();
				throw KeyError("Duplicate key in collection", name);
			}
			add<X>(name, created);
			guard.release();
			return created;
		}

	throw KeyError("Item not found in collection", name);
}

template<typename T>
T *Collection::get(const std::string &name) const
{
	typedef typename std::remove_const<T>::type X;
	auto i = items.find(name);
	if(i==items.end())
		throw KeyError("Item not found in collection", name);
	return get_object<X>(name, *i->second);
}

template<typename T>
void Collection::add(const std::string &name, T *obj)
{
	auto r = items.emplace(name, nullptr);
	if(!r.second)
		throw KeyError("Duplicate key in collection", name);
	try
	{
		r.first->second.reset(new Item<T>(obj));
	}
	catch(...)
	{
		items.erase(r.first);
		throw;
	}
}

template<typename T>
std::list<std::string> Collection::get_names() const
{
	std::list<std::string> result;
	for(const auto &i: items)
		if(dynamic_cast<const Item<T> *>(i.second.get()))
			result.push_back(i.first);
	return result;
}

template<typename T>
std::list<T *> Collection::get_list() const
{
	std::list<T *> result;
	for(const auto &i: items)
		if(const Item<T> *item = dynamic_cast<const Item<T> *>(i.second.get()))
			result.push_back(item->object);
	return result;
}

template<typename T>
std::string Collection::get_name(const T *obj) const
{
	for(const auto &i: items)
		if(const Item<T> *item = dynamic_cast<const Item<T> *>(i.second.get()))
			if(item->object==obj)
				return i.first;
	throw KeyError("Item not found in collection");
}

} // namespace DataFile
} // namespace Kov

#endif
