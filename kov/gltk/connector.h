// Gives the binding types of layouts their meaning: an application derives
// a connector, registers one action per binding type and connects a layout's
// logic through it.
#ifndef KOV_GLTK_CONNECTOR_H_
#define KOV_GLTK_CONNECTOR_H_

#include <map>
#include <memory>
#include <string>

#include <sigc++/functors/mem_fun.h>

namespace Kov {
namespace GLtk {

class Connector;
class Logic;
class Widget;

class ConnAction
{
public:
	virtual void connect(Connector &, Widget &, const std::string &data) const = 0;
	virtual ~ConnAction() { }
};

// Calls a method of the connector class C with the widget as a W.
template<typename C, typename W>
class ConnFunc0: public ConnAction
{
public:
	typedef void (C::*FuncType)(W &);

private:
	FuncType func;

public:
	explicit ConnFunc0(FuncType f): func(f) { }

	void connect(Connector &conn, Widget &wdg, const std::string &) const override
	{
		C &c = dynamic_cast<C &>(conn);
		(c.*func)(dynamic_cast<W &>(wdg));
	}
};

// The same with the binding's data.
template<typename C, typename W>
class ConnFunc1: public ConnAction
{
public:
	typedef void (C::*FuncType)(W &, const std::string &);

private:
	FuncType func;

public:
	explicit ConnFunc1(FuncType f): func(f) { }

	void connect(Connector &conn, Widget &wdg, const std::string &data) const override
	{
		C &c = dynamic_cast<C &>(conn);
		(c.*func)(dynamic_cast<W &>(wdg), data);
	}
};

/* Connects a signal of the widget straight to a method (no arguments) of the
object that the connector serves, which C::get_object() returns; that object
is a sigc::trackable, so the connection ends with it and outlives the
connector. */
template<typename C, typename W, typename S, typename M>
class ConnSignal: public ConnAction
{
private:
	S W::*signal;
	M method;

public:
	ConnSignal(S W::*s, M m): signal(s), method(m) { }

	void connect(Connector &conn, Widget &wdg, const std::string &) const override
	{
		C &c = dynamic_cast<C &>(conn);
		auto slot = sigc::mem_fun(c.get_object(), method);
		(dynamic_cast<W &>(wdg).*signal).connect(slot);
	}
};

class Connector
{
private:
	std::map<std::string, std::unique_ptr<ConnAction>> actions;

protected:
	Connector() { }
public:
	Connector(const Connector &) = delete;
	Connector &operator=(const Connector &) = delete;
	virtual ~Connector();

	// Takes the action; a type added again drops its earlier action.
	void add(const std::string &type, ConnAction *);

	/* Connects every binding in order; a type without an action ends the
	loop with KeyError "Unknown binding type", the bindings before it staying
	connected. */
	void connect(const Logic &);
};

} // namespace GLtk
} // namespace Kov

#endif
