/*
 * Runs statements through a loader's keyword table: each keyword is looked up, its action is run,
 * and errors pick up the statement's location as they pass out. While an action runs, its
 * statement is held as current, so that the action can hand the statement's block to another
 * loader through load_sub. Both forms of load end with finish().
 */
#include "kov/datafile/loader.h"

#include "kov/datafile/parser.h"

namespace Kov {
namespace DataFile {

namespace {

// The current statement is set only while its action runs, and put back
// as it was however the action ends.
class CurrentStatement
{
private:
	const Statement *&slot;
	const Statement *saved;

public:
	CurrentStatement(const Statement *&s, const Statement &st): slot(s), saved(s) { slot = &st; }
	~CurrentStatement() { slot = saved; }
};

} // namespace

Loader::Loader():
	cur_st(nullptr)
{ }

Loader::~Loader()
{ }

void Loader::add(const std::string &keyword, LoaderAction *action)
{
	std::unique_ptr<LoaderAction> owned(action);
	actions[keyword] = std::move(owned);
}

void Loader::load(Parser &parser)
{
	while(parser)
	{
		Statement st = parser.parse();
		if(st.valid)
			load_statement(st);
	}
	finish();
}

void Loader::load(const Statement &st)
{
	for(const Statement &s: st.sub)
		load_statement(s);
	finish();
}

void Loader::load_statement(const Statement &st)
{
	auto i = actions.find(st.keyword.view());
	if(i==actions.end())
		throw KeyError(st.get_location()+": Unknown keyword", st.keyword);
	if(!i->second)
		return;

	// Put back on every exit, so a nested load_sub sees its own statement and the outer one
	// returns afterwards.
	CurrentStatement current(cur_st, st);
	try
	{
		i->second->execute(*this, st);
	}
	catch(Exception &e)
	{
		e.at(st.get_location()+":\n");
		throw;
	}
}

void Loader::load_sub(Loader &other)
{
	// Only an action that is running has a block to hand over.
	if(!cur_st)
		throw InvalidState("load_sub called without current statement");
	for(const Statement &s: cur_st->sub)
		other.load_statement(s);
	other.finish();
}

} // namespace DataFile
} // namespace Kov
