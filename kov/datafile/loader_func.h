// Keyword actions that call a member function of a loader with the
// statement's arguments, counted and converted to the parameter types.
#ifndef KOV_DATAFILE_LOADER_FUNC_H_
#define KOV_DATAFILE_LOADER_FUNC_H_

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "kov/datafile/loader.h"
#include "kov/datafile/type_error.h"

namespace Kov {
namespace DataFile {

namespace Internal {

template<typename L, typename... Args>
class LoaderFunc: public LoaderAction
{
public:
	typedef void (L::*FuncType)(Args...);

private:
	FuncType func;

public:
	explicit LoaderFunc(FuncType f): func(f) { }

	void execute(Loader &loader, const Statement &st) const override
	{
		if(st.args.size()!=sizeof...(Args))
			throw TypeError(st.get_location()+": Wrong number of arguments");
		call(dynamic_cast<L &>(loader), st.args, std::index_sequence_for<Args...>());
	}

private:
	template<std::size_t... I>
	void call(L &obj, const Arguments &args [[maybe_unused]], std::index_sequence<I...>) const
	{
		// A braced list converts the arguments in order, first to last, and
		// the method is called only when all of them have converted.
		std::tuple<typename ValueResult<typename std::decay<Args>::type>::Type...> values{
			args[I].template get<typename std::decay<Args>::type>()...};
		std::apply([&obj, this](auto &... a) { (obj.*func)(a...); }, values);
	}
};

// The list form: any number of arguments, each an unsigned.
template<typename L>
class LoaderFunc<L, const std::vector<unsigned> &>: public LoaderAction
{
public:
	typedef void (L::*FuncType)(const std::vector<unsigned> &);

private:
	FuncType func;

public:
	explicit LoaderFunc(FuncType f): func(f) { }

	void execute(Loader &loader, const Statement &st) const override
	{
		std::vector<unsigned> values;
		values.reserve(st.args.size());
		for(const Value &v: st.args)
			values.push_back(v.get<unsigned>());
		(dynamic_cast<L &>(loader).*func)(values);
	}
};

} // namespace Internal

template<typename L>
using LoaderFunc0 = Internal::LoaderFunc<L>;

template<typename L, typename A>
using LoaderFunc1 = Internal::LoaderFunc<L, A>;

template<typename L, typename A, typename B>
using LoaderFunc2 = Internal::LoaderFunc<L, A, B>;

template<typename L, typename A, typename B, typename C>
using LoaderFunc3 = Internal::LoaderFunc<L, A, B, C>;

template<typename L, typename A, typename B, typename C, typename D>
using LoaderFunc4 = Internal::LoaderFunc<L, A, B, C, D>;

template<typename L, typename A, typename B, typename C, typename D, typename E>
using LoaderFunc5 = Internal::LoaderFunc<L, A, B, C, D, E>;

} // namespace DataFile
} // namespace Kov

#endif
