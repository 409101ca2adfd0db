// Keyword actions that store a statement's one or two arguments straight
// into data members of the object being loaded.  A pointer member receives
// the item of that name from the loader's collection.
#ifndef KOV_DATAFILE_LOAD_VALUE_H_
#define KOV_DATAFILE_LOAD_VALUE_H_

#include <string>

#include "kov/datafile/loader.h"
#include "kov/datafile/type_error.h"

namespace Kov {
namespace DataFile {

namespace Internal {

template<typename T>
struct StoredValue
{
	template<typename L>
	static T get(L &, const Value &value) { return value.get<T>(); }
};

// The creating lookup, so that a name not stored yet can still come from a
// file of its own.
template<typename X>
struct StoredValue<X *>
{
	template<typename L>
	static X *get(L &loader, const Value &value)
	{
		return loader.get_collection().template get<X>(value.get<std::string>());
	}
};

} // namespace Internal

template<typename C, typename T>
class LoadValue1: public LoaderAction
{
private:
	T C::*member;

public:
	explicit LoadValue1(T C::*m): member(m) { }

	void execute(Loader &loader, const Statement &st) const override
	{
		if(st.args.size()!=1)
			throw TypeError(st.get_location()+": Wrong number of arguments");
		typename C::Loader &ldr = dynamic_cast<typename C::Loader &>(loader);
		ldr.get_object().*member = Internal::StoredValue<T>::get(ldr, st.args[0]);
	}
};

template<typename C, typename T1, typename T2>
class LoadValue2: public LoaderAction
{
private:
	T1 C::*first;
	T2 C::*second;

public:
	LoadValue2(T1 C::*m1, T2 C::*m2): first(m1), second(m2) { }

	void execute(Loader &loader, const Statement &st) const override
	{
		if(st.args.size()!=2)
			throw TypeError(st.get_location()+": Wrong number of arguments");
		typename C::Loader &ldr = dynamic_cast<typename C::Loader &>(loader);
		ldr.get_object().*first = Internal::StoredValue<T1>::get(ldr, st.args[0]);
		ldr.get_object().*second = Internal::StoredValue<T2>::get(ldr, st.args[1]);
	}
};

} // namespace DataFile
} // namespace Kov

#endif
