// Holds one value of any type; reading it back as another type throws.
#ifndef KOV_CORE_VARIANT_H_
#define KOV_CORE_VARIANT_H_

#include <memory>

#include "kov/core/exception.h"

namespace Kov {

class Variant
{
private:
	class StoreBase
	{
	public:
		virtual ~StoreBase() { }
		virtual StoreBase *clone() const = 0;
	};

	template<typename T>
	class Store: public StoreBase
	{
	public:
		T data;

		Store(const T &d): data(d) { }
		StoreBase *clone() const override { return new Store<T>(data); }
	};

	std::unique_ptr<StoreBase> store;

public:
	Variant() = default;
	// A copy holds a copy of the value of its own.
	Variant(const Variant &v): store(v.store ? v.store->clone() : nullptr) { }
	Variant(Variant &&) = default;

	Variant &operator=(const Variant &v)
	{
		store.reset(v.store ? v.store->clone() : nullptr);
		return *this;
	}

	Variant &operator=(Variant &&) = default;

	template<typename T>
	Variant &operator=(const T &v)
	{
		store.reset(new Store<T>(v));
		return *this;
	}

	template<typename T>
	T &value()
	{
		Store<T> *s = dynamic_cast<Store<T> *>(store.get());
		if(!s)
			throw InvalidState("Type mismatch");
		return s->data;
	}

	template<typename T>
	const T &value() const { return const_cast<Variant *>(this)->value<T>(); }
};

} // namespace Kov

#endif
