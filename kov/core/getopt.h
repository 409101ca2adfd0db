// Command-line parser: options bound to the caller's variables, short
// clusters ("-eg"), long options ("--name", "--name=value") and free
// arguments.  A bad command line throws UsageError.
#ifndef KOV_CORE_GETOPT_H_
#define KOV_CORE_GETOPT_H_

#include <list>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "kov/core/exception.h"

namespace Kov {

class GetOpt
{
public:
	enum ArgType
	{
		NO_ARG,
		OPTIONAL_ARG,
		REQUIRED_ARG
	};

	class OptBase
	{
	protected:
		char shrt;
		std::string lng;
		ArgType arg_type;
		unsigned seen_count;
		std::string help;

		OptBase(char, const std::string &, ArgType);

	public:
		OptBase(const OptBase &) = delete;
		OptBase &operator=(const OptBase &) = delete;
		virtual ~OptBase() { }

		char get_short() const { return shrt; }
		const std::string &get_long() const { return lng; }
		ArgType get_arg_type() const { return arg_type; }
		unsigned get_seen_count() const { return seen_count; }
		OptBase &set_help(const std::string &h) { help = h; return *this; }
		const std::string &get_help() const { return help; }

		virtual void process() = 0;
		virtual void process(const std::string &) = 0;
	};

	template<typename T>
	class Option: public OptBase
	{
	private:
		T &data;

	public:
		Option(char s, const std::string &l, T &d, ArgType a): OptBase(s, l, a), data(d) { }

		// Without an argument a flag is set; other types keep their value.
		void process() override
		{
			if(arg_type==REQUIRED_ARG)
				throw UsageError("--"+lng+" requires an argument");
			if constexpr(std::is_same_v<T, bool>)
				data = true;
			++seen_count;
		}

		void process(const std::string &arg) override
		{
			if(arg_type==NO_ARG)
				throw UsageError("--"+lng+" takes no argument");
			if constexpr(std::is_same_v<T, std::string>)
				data = arg;
			else
			{
				std::istringstream ss(arg);
				T value;
				if(!(ss >> value))
					throw UsageError("Invalid argument for --"+lng);
				data = value;
			}
			++seen_count;
		}
	};

private:
	std::list<OptBase *> opts;
	std::vector<std::string> args;

public:
	GetOpt() = default;
	GetOpt(const GetOpt &) = delete;
	GetOpt &operator=(const GetOpt &) = delete;
	~GetOpt();

	template<typename T>
	OptBase &add_option(char s, const std::string &l, T &d, ArgType a = NO_ARG)
	{
		OptBase *opt = new Option<T>(s, l, d, a);
		opts.push_back(opt);
		return *opt;
	}

	const std::vector<std::string> &get_args() const { return args; }

	void operator()(int argc, const char *const *argv);

	std::string generate_usage(const std::string &argv0) const;
	std::string generate_help() const;

private:
	OptBase &get_option(char);
	OptBase &get_option(const std::string &);
	// Both return the number of words used of the left ones.
	unsigned process_short(const char *const *, int left);
	unsigned process_long(const char *const *, int left);
	// An option with nothing attached: a required argument is the next word.
	unsigned process_last(OptBase &, const char *const *, int left);
};

} // namespace Kov

#endif
