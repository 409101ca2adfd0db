// Regular expressions on byte strings: a pattern compiled once into a compact
// instruction code, run by a matcher that moves all alternatives in step.
#ifndef KOV_STRINGS_REGEX_H_
#define KOV_STRINGS_REGEX_H_

#include <cstdint>
#include <list>
#include <string>

#include "kov/strings/reg_match.h"

namespace Kov {

class Regex
{
private:
	enum Instruction
	{
		JUMP = 1,
		ND_JUMP,
		GROUP_BEGIN,
		GROUP_END,
		NEGATE,
		MATCH_BEGIN,
		MATCH_END,
		MATCH_CHAR,
		MATCH_RANGE,
		MATCH_MASK,
		MATCH_ANY
	};

	typedef std::string::const_iterator Iter;

	std::string code;
	std::uint32_t n_groups;

public:
	// Throws InvalidParameterValue when the pattern is malformed or cannot be
	// encoded.
	explicit Regex(const std::string &pattern);

	// The leftmost match, longest among those starting there; empty if none.
	RegMatch match(const std::string &subject) const;

	// Matches that follow each other from the start of the subject.  An empty
	// match can not lead anywhere, so the scan steps one byte past it.
	std::list<RegMatch> match_consecutive(const std::string &subject) const;

	// A listing of the instruction code, one line per instruction.
	std::string dump() const;

private:
	std::string compile(const std::string &, Iter &, unsigned &, bool) const;
	std::string parse_atom(const std::string &, Iter &, unsigned &) const;
	std::string parse_brackets(const std::string &, Iter &) const;
	bool parse_bound(const std::string &, Iter &, std::uint16_t &, std::uint16_t &) const;

	bool run(const std::string &, unsigned, RegMatch::GroupArray &) const;
};

} // namespace Kov

#endif
