// Turns statements into changes of one object: a loader binds each keyword
// its class understands to an action, and loading is looking each
// statement's keyword up and running its action.
#ifndef KOV_DATAFILE_LOADER_H_
#define KOV_DATAFILE_LOADER_H_

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "kov/datafile/statement.h"

namespace Kov {
namespace DataFile {

class Loader;
class Parser;

class LoaderAction
{
public:
	virtual void execute(Loader &, const Statement &) const = 0;
	virtual ~LoaderAction() { }
};

namespace Internal {

template<typename L, typename... Args>
class LoaderFunc;

} // namespace Internal

template<typename C, typename T>
class LoadValue1;

template<typename C, typename T1, typename T2>
class LoadValue2;

class Loader
{
private:
	// Looked up by the statement's keyword as it is, without a copy.
	std::map<std::string, std::unique_ptr<LoaderAction>, std::less<>> actions;
	const Statement *cur_st;

protected:
	Loader();

public:
	Loader(const Loader &) = delete;
	Loader &operator=(const Loader &) = delete;
	virtual ~Loader();

	// Registers an action, which the loader owns from then on.  A keyword
	// added again replaces its action; a null action makes the keyword one
	// that is accepted and ignored.
	void add(const std::string &keyword, LoaderAction *);

	// An action that calls a member function of the derived loader with the
	// statement's arguments converted to its parameter types.
	template<typename L, typename... Args>
	void add(const std::string &keyword, void (L::*func)(Args...))
	{
		add(keyword, new Internal::LoaderFunc<L, Args...>(func));
	}

	// Actions that store the arguments into data members of the loaded object.
	template<typename C, typename T>
	typename std::enable_if<!std::is_function<T>::value>::type add(const std::string &keyword, T C::*member)
	{
		add(keyword, new LoadValue1<C, T>(member));
	}

	template<typename C, typename T1, typename T2>
	void add(const std::string &keyword, T1 C::*first, T2 C::*second)
	{
		add(keyword, new LoadValue2<C, T1, T2>(first, second));
	}

	// Every statement of the input, then finish().
	void load(Parser &);
	// The sub-statements of a statement as if they were a file.
	void load(const Statement &);

	virtual void load_statement(const Statement &);
	// Completes the object once all the statements of an input or a block
	// are in.
	virtual void finish() { }

protected:
	// For actions: loads the block of the statement being handled with
	// another loader, then runs that loader's finish().
	void load_sub(Loader &);
};

} // namespace DataFile
} // namespace Kov

#include "kov/datafile/load_value.h"
#include "kov/datafile/loader_func.h"

#endif
