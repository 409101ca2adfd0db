/*
 * Parses argv against options registered with add_option, which this object owns and deletes.
 * operator() walks the words from index 1 and sends each one to process_short, process_long or the
 * free arguments. Each handler returns how many words it used, so a separate option argument is
 * skipped. An unknown letter or name, or a missing argument, throws UsageError. The same option
 * list also yields the usage line and the help table.
 */
#include "kov/core/getopt.h"

#include <cstring>

namespace Kov {

GetOpt::OptBase::OptBase(char s, const std::string &l, ArgType a):
	shrt(s),
	lng(l),
	arg_type(a),
	seen_count(0)
{ }


GetOpt::~GetOpt()
{
	for(OptBase *opt: opts)
		delete opt;
}

GetOpt::OptBase &GetOpt::get_option(char s)
{
	for(OptBase *opt: opts)
		if(opt->get_short()==s)
			return *opt;
	throw UsageError(std::string("Unknown option -")+s);
}

GetOpt::OptBase &GetOpt::get_option(const std::string &l)
{
	for(OptBase *opt: opts)
		if(opt->get_long()==l)
			return *opt;
	throw UsageError("Unknown option --"+l);
}

void GetOpt::operator()(int argc, const char *const *argv)
{
	int i = 1;
	while(i<argc)
	{
		const char *word = argv[i];
		if(word[0]=='-' && word[1]!='-')
			i += process_short(argv+i, argc-i);
		else if(word[0]=='-' && word[1]=='-' && word[2])
			i += process_long(argv+i, argc-i);
		else if(!std::strcmp(word, "--"))
		{
			for(; i<argc; ++i)
				args.push_back(argv[i]);
		}
		else
		{
			args.push_back(word);
			++i;
		}
	}
}

// Walks a cluster such as -eg letter by letter. A letter whose option takes an optional or
// required argument takes the rest of the word, so -ofile gives o the value file. Only the last
// letter may take the next word, through process_last.
unsigned GetOpt::process_short(const char *const *argp, int left)
{
	for(const char *c = argp[0]+1; *c; ++c)
	{
		OptBase &opt = get_option(*c);
		ArgType type = opt.get_arg_type();
		if(!c[1])
			return process_last(opt, argp, left);
		if(type!=NO_ARG)
		{
			opt.process(c+1);
			return 1;
		}
		opt.process();
	}
	return 1;
}

// The name ends at the first =. So --out=x hands over x, and --out= hands over an empty string;
// for a NO_ARG option, Option::process then throws.
unsigned GetOpt::process_long(const char *const *argp, int left)
{
	const char *word = argp[0]+2;
	const char *equals = std::strchr(word, '=');
	std::string name = equals ? std::string(word, equals) : std::string(word);
	OptBase &opt = get_option(name);

	if(equals)
	{
		opt.process(equals+1);
		return 1;
	}
	return process_last(opt, argp, left);
}

unsigned GetOpt::process_last(OptBase &opt, const char *const *argp, int left)
{
	if(opt.get_arg_type()==REQUIRED_ARG)
	{
		// left counts the option's own word, so a value below 2 means no word follows it.
		if(left<2)
			throw UsageError("Premature end of arguments");
		opt.process(argp[1]);
		return 2;
	}
	opt.process();
	return 1;
}

namespace {

// For short o, long out and REQUIRED_ARG, the separator | gives -o|--out=ARG. When both forms
// exist, the argument marker goes only on the long one.
std::string option_forms(const GetOpt::OptBase &opt, const char *separator)
{
	std::string result;
	if(opt.get_short())
	{
		result += '-';
		result += opt.get_short();
		if(!opt.get_long().empty())
			result += separator;
		else if(opt.get_arg_type()==GetOpt::OPTIONAL_ARG)
			result += "[ARG]";
		else if(opt.get_arg_type()==GetOpt::REQUIRED_ARG)
			result += " ARG";
	}
	if(!opt.get_long().empty())
	{
		result += "--"+opt.get_long();
		if(opt.get_arg_type()==GetOpt::OPTIONAL_ARG)
			result += "[=ARG]";
		else if(opt.get_arg_type()==GetOpt::REQUIRED_ARG)
			result += "=ARG";
	}
	return result;
}

} // namespace

std::string GetOpt::generate_usage(const std::string &argv0) const
{
	std::string result = argv0;
	for(const OptBase *opt: opts)
		result += " ["+option_forms(*opt, "|")+"]";
	return result;
}

std::string GetOpt::generate_help() const
{
	std::string result;
	for(const OptBase *opt: opts)
		result += "  "+option_forms(*opt, ", ")+"  "+opt->get_help()+"\n";
	return result;
}

} // namespace Kov
