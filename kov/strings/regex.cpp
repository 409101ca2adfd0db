/*
 * Compiles a pattern into a byte code and runs it by stepping a set of threads over the subject
 * one byte at a time. Each instruction is an opcode byte, some followed by a 16-bit little-endian
 * operand, one character or a 32-byte set; group 0 brackets the whole code. Threads execute until
 * they test a character, passing ones move to a waiting list for the next byte, and ND_JUMP forks
 * a copy into the current list. report keeps the best spans seen, and match and match_consecutive
 * choose where runs start.
 */
#include "kov/strings/regex.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>
#include <vector>

#include "kov/core/exception.h"

namespace {

// Fixed repetitions of large atoms multiply quickly ("((a{999}){999}){999}"),
// so the code is capped well before it could exhaust memory.
const std::size_t max_code_size = 1<<20;
const unsigned unbounded = 0xFFFF;

// out never exceeds the cap, so the subtraction cannot wrap, and a refused piece leaves out
// unchanged.
void add(std::string &out, const std::string &piece, std::size_t count = 1)
{
	// Both sizes stay within the cap, so the product cannot overflow.
	if(piece.size()*count>max_code_size-out.size())
		throw Kov::InvalidParameterValue("Pattern too large");
	for(std::size_t i=0; i<count; ++i)
		out += piece;
}

std::string instruction(int op)
{
	return std::string(1, static_cast<char>(op));
}

// The operand goes low byte first: 0x1234 becomes the bytes 0x34, 0x12.
std::string instruction(int op, unsigned value)
{
	std::string result = instruction(op);
	result += static_cast<char>(value&0xFF);
	result += static_cast<char>((value>>8)&0xFF);
	return result;
}

// Offsets count from the end of the three-byte jump, as run adds 3 before them; -5 is stored as
// 0xFFFB and read_offset sign-extends it back.
std::string jump(int op, long long offset)
{
	if(offset<-32768 || offset>32767)
		throw Kov::InvalidParameterValue("Jump offset out of range");
	return instruction(op, static_cast<unsigned>(offset)&0xFFFF);
}

unsigned byte_at(const std::string &code, std::size_t pos)
{
	return static_cast<unsigned char>(code[pos]);
}

unsigned read_u16(const std::string &code, std::size_t pos)
{
	return byte_at(code, pos) | byte_at(code, pos+1)<<8;
}

int read_offset(const std::string &code, std::size_t pos)
{
	return static_cast<std::int16_t>(read_u16(code, pos));
}

// The listing writes its numbers itself rather than through a string stream
// per field: a code near the size cap lists some 200,000 lines.
void append_decimal(std::string &out, long long value, std::size_t width = 0)
{
	// 24 places hold any long long with its sign; shorter numbers are padded on the left with
	// blanks up to width.
	char digits[24];
	char *end = std::to_chars(digits, digits+sizeof(digits), value).ptr;
	std::size_t length = end-digits;
	if(length<width)
		out.append(width-length, ' ');
	out.append(digits, length);
}

// A blank and two upper-case hexadecimal digits.
void append_hex_byte(std::string &out, unsigned value)
{
	static const char hex[] = "0123456789ABCDEF";
	out += ' ';
	out += hex[value>>4];
	out += hex[value&0xF];
}

// No digits give 0, so "{,3}" means 0 to 3 repetitions; the check inside the loop stops a long run
// of digits from wrapping.
unsigned read_number(const std::string &pat, std::string::const_iterator &i)
{
	unsigned value = 0;
	for(; i!=pat.end() && *i>='0' && *i<='9'; ++i)
	{
		value = value*10+(*i-'0');
		if(value>0xFFFF)
			throw Kov::InvalidParameterValue("Bound out of range");
	}
	return value;
}

// The threads of a run at one offset, in priority order.  A thread is its pc
// followed by begin, end and a matched flag for each group, stored one after
// another in a flat array.  Two threads at the same place with the same
// groups have the same future, so only the first is kept; this also stops a
// repetition of empty text from forking without end.
class ThreadList
{
private:
	// Hash and Equal see only a record's position and read its words through the list, so the set
	// holds indices into data and the list must stay where it is, which is why copying is deleted.
	struct Hash
	{
		const ThreadList *list;
		std::size_t operator()(std::size_t i) const
		{
			const std::uint32_t *s = list->get(i);
			std::size_t h = 14695981039346656037ULL;
			for(std::size_t j=0; j<list->width; ++j)
				h = (h^s[j])*1099511628211ULL;
			return h;
		}
	};

	struct Equal
	{
		const ThreadList *list;
		bool operator()(std::size_t a, std::size_t b) const
		{
			return std::equal(list->get(a), list->get(a)+list->width, list->get(b));
		}
	};

	static const std::size_t linear_limit = 8;

	std::size_t width;
	std::vector<std::uint32_t> data;
	std::unordered_set<std::size_t, Hash, Equal> index;

public:
	explicit ThreadList(std::size_t w): width(w), index(0, Hash{ this }, Equal{ this }) { }
	ThreadList(const ThreadList &) = delete;
	ThreadList &operator=(const ThreadList &) = delete;

	std::size_t size() const { return data.size()/width; }
	const std::uint32_t *get(std::size_t i) const { return data.data()+i*width; }

	void add(const std::uint32_t *state)
	{
		std::size_t n = size();
		// Most runs hold a handful of threads; the index pays off only beyond.
		if(n<linear_limit)
		{
			for(std::size_t i=0; i<n; ++i)
				if(std::equal(state, state+width, get(i)))
					return;
			data.insert(data.end(), state, state+width);
			return;
		}
		// On the first add past the limit the index is built from every record held so far; after
		// that each lookup goes through it.
		if(index.empty())
			for(std::size_t i=0; i<n; ++i)
				index.insert(i);
		// The record is appended before the insert because Hash and Equal read it from data; a
		// duplicate is cut off again.
		data.insert(data.end(), state, state+width);
		if(!index.insert(n).second)
			data.resize(n*width);
	}

	void clear()
	{
		index.clear();
		data.clear();
	}
};

// Places in a thread record: the pc, then per group these three.
enum { PC = 0, BEGIN = 0, END = 1, MATCHED = 2, GROUP_WIDTH = 3 };

// The first group that differs decides; a full tie keeps the earlier match.
void report(const std::uint32_t *state, Kov::RegMatch::GroupArray &best)
{
	// A candidate's matched group wins if best lacks it, starts later or ends earlier. Group 0
	// always starts at the run's start, so the longer whole match wins, e.g. [0,5) over [0,3).
	for(std::size_t i=0; i<best.size(); ++i)
	{
		const std::uint32_t *t = state+i*GROUP_WIDTH;
		const Kov::RegMatch::Group &b = best[i];
		if(!t[MATCHED] && !b.match)
			continue;
		if(t[MATCHED] && b.match && t[BEGIN]==b.begin && t[END]==b.end)
			continue;
		if(t[MATCHED] && (!b.match || t[BEGIN]<b.begin || t[END]>b.end))
			for(std::size_t j=0; j<best.size(); ++j)
			{
				const std::uint32_t *g = state+j*GROUP_WIDTH;
				best[j].match = g[MATCHED];
				best[j].begin = g[BEGIN];
				best[j].end = g[END];
				best[j].length = g[END]-g[BEGIN];
			}
		return;
	}
}

} // namespace

namespace Kov {

// Group numbers follow the order of opening parentheses after 0, so n_groups counts them plus the
// whole match.
Regex::Regex(const std::string &pattern)
{
	Iter i = pattern.begin();
	unsigned group = 0;
	code = compile(pattern, i, group, false);
	n_groups = group+1;
}

// Compiles from i to the end of this expression and leaves i there: a group's ')', a branch's '|'
// at its depth, or the pattern's end. A branch gets no GROUP_BEGIN or GROUP_END; the call that
// gathers the branches adds them.
std::string Regex::compile(const std::string &pat, Iter &i, unsigned &group, bool branch) const
{
	// Find where this expression ends before compiling any of it, so that
	// unbalanced parentheses are reported first.
	bool alternation = false;
	Iter end = i;
	// Inside brackets, parentheses and '|' are members; the first member, after an optional '^',
	// never closes the set, as in parse_brackets.
	enum { OUTSIDE, OPENED, NEGATED, INSIDE } brackets = OUTSIDE;
	unsigned depth = 0;
	for(; end!=pat.end(); ++end)
	{
		char c = *end;
		if(brackets==OPENED)
			brackets = (c=='^' ? NEGATED : INSIDE);
		else if(brackets==NEGATED)
			brackets = INSIDE;
		else if(brackets==INSIDE)
		{
			if(c==']')
				brackets = OUTSIDE;
		}
		else if(c=='\\')
		{
			// A trailing backslash is left for parse_atom to report.
			if(end+1==pat.end())
			{
				end = pat.end();
				break;
			}
			++end;
		}
		else if(c=='(')
			++depth;
		else if(c==')')
		{
			// The top-level scan covers the whole pattern before any group is counted, so a
			// surplus ')' anywhere is thrown there; scans inside a group, with group above zero,
			// stop at its ')'.
			if(depth)
				--depth;
			else if(group)
				break;
			else
				throw InvalidParameterValue("Unexpected )");
		}
		else if(c=='|' && !depth)
		{
			if(branch)
				break;
			alternation = true;
		}
		else if(c=='[')
			brackets = OPENED;
	}
	if(depth)
		throw InvalidParameterValue("Unmatched (");

	unsigned number = group;
	std::string out;
	if(!branch)
		add(out, instruction(GROUP_BEGIN, number));

	if(!alternation)
	{
		while(i<end)
		{
			std::string atom = parse_atom(pat, i, group);
			std::uint16_t min = 1;
			std::uint16_t max = 1;
			parse_bound(pat, i, min, max);

			long long step = atom.size()+3;
			add(out, atom, min);
			// For "a*" (a 2-byte atom, step 5) the code is ND_JUMP +5, the atom, ND_JUMP -5: the
			// fork at 0 targets 8, past the loop, and the one at 5 targets the atom at 3. For "a+"
			// the atom comes from min and only the backward fork follows.
			if(max==unbounded)
			{
				if(min==0)
				{
					add(out, jump(ND_JUMP, step));
					add(out, atom);
				}
				add(out, jump(ND_JUMP, -step));
			}
			else
			{
				// Each optional copy is preceded by a fork past the last copy: "a{1,3}" gives the
				// atom at 0, ND_JUMP +7 at 2 and +2 at 7, both landing on 12, with copies at 5 and
				// 10.
				for(unsigned c=min; c<max; ++c)
				{
					add(out, jump(ND_JUMP, (max-c)*step-3));
					add(out, atom);
				}
			}
		}
	}
	else
	{
		std::vector<std::string> branches;
		while(1)
		{
			branches.push_back(compile(pat, i, group, true));
			if(i>=end)
				break;
			++i;
		}

		// With k branches, k-1 forks come first, then the branches with a JUMP to the end after
		// each but the last. For "a|b" that is ND_JUMP +5 at 0 (to b at 8), a at 3, JUMP +2 at 5
		// (to 10).
		long long k = branches.size();
		long long total = 0;
		for(const std::string &b: branches)
			total += b.size();

		// The first branch is taken by falling through the forks.
		long long before = 0;
		for(long long j=1; j<k; ++j)
		{
			before += branches[j-1].size();
			add(out, jump(ND_JUMP, 3*k-3+before));
		}
		before = 0;
		for(long long j=0; j<k; ++j)
		{
			add(out, branches[j]);
			before += branches[j].size();
			if(j+1<k)
				add(out, jump(JUMP, 3*k-3+total-before-3*(j+1)));
		}
	}

	if(!branch)
		add(out, instruction(GROUP_END, number));
	i = end;
	return out;
}

std::string Regex::parse_atom(const std::string &pat, Iter &i, unsigned &group) const
{
	// A backslash makes the next character literal, so "\." matches a dot and "\d" a 'd'.
	char c = *i;
	switch(c)
	{
	case '\\':
		++i;
		if(i==pat.end())
			throw InvalidParameterValue("Stray backslash");
		return instruction(MATCH_CHAR)+*i++;
	// A quantifier here has no atom before it, as in "*a" or "a**", and is rejected.
	case '*':
	case '{':
	case '}':
	case '+':
	case '?':
	case '|':
	case ')':
		throw InvalidParameterValue("Invalid atom");
	case '[':
		return parse_brackets(pat, i);
	case '.':
		++i;
		return instruction(MATCH_ANY);
	case '^':
		++i;
		return instruction(MATCH_BEGIN);
	case '$':
		++i;
		return instruction(MATCH_END);
	case '(':
	{
		++i;
		// Group numbers must fit the 16-bit operand of GROUP_BEGIN and GROUP_END.
		if(group>=0xFFFF)
			throw InvalidParameterValue("Too many groups");
		++group;
		std::string body = compile(pat, i, group, false);
		if(i==pat.end())
			throw InvalidParameterValue("Unmatched (");
		++i;
		return body;
	}
	default:
		++i;
		return instruction(MATCH_CHAR)+c;
	}
}

std::string Regex::parse_brackets(const std::string &pat, Iter &i) const
{
	++i;
	bool negated = false;
	if(i!=pat.end() && *i=='^')
	{
		negated = true;
		++i;
	}

	// The first member never closes the set, so "[]a]" holds ']' and 'a'.
	Iter first = i;
	if(first==pat.end())
		throw InvalidParameterValue("Unmatched '['");
	Iter close = first+1;
	while(close!=pat.end() && *close!=']')
		++close;
	if(close==pat.end())
		throw InvalidParameterValue("Unmatched '['");

	unsigned char mask[32] = { };
	unsigned char last = 0;
	unsigned char range_end = 0;
	enum { NONE, SINGLE, RANGE, MIXED } kind = NONE;
	// '-' forms a range only between two members; first or last it is literal. "[a-z]" ends as
	// RANGE a-z, while "[ab]" or "[a-zA-Z]" end as MIXED and use the 256-bit mask, bit v being bit
	// v&7 of byte v>>3.
	for(Iter j=first; j!=close; ++j)
	{
		if(*j=='-' && j!=first && j+1!=close)
		{
			++j;
			range_end = *j;
			for(unsigned v=last; v<=range_end; ++v)
				mask[v>>3] |= 1<<(v&7);
			if(kind==NONE || kind==SINGLE)
				kind = RANGE;
		}
		else
		{
			last = *j;
			mask[last>>3] |= 1<<(last&7);
			kind = (kind==NONE ? SINGLE : MIXED);
		}
	}
	i = close+1;

	std::string result;
	if(negated)
		result = instruction(NEGATE);
	if(kind==SINGLE)
		result += instruction(MATCH_CHAR)+static_cast<char>(last);
	else if(kind==RANGE)
		result += instruction(MATCH_RANGE, last|range_end<<8);
	else
		result += instruction(MATCH_MASK)+std::string(reinterpret_cast<const char *>(mask), 32);
	return result;
}

// When no quantifier follows, min, max and i are left as they are, so the caller's 1 and 1 stand;
// "{n}" sets both to n and "{n,}" makes max unbounded.
bool Regex::parse_bound(const std::string &pat, Iter &i, std::uint16_t &min, std::uint16_t &max) const
{
	if(i==pat.end())
		return false;
	switch(*i)
	{
	case '*':
		min = 0;
		max = unbounded;
		break;
	case '+':
		max = unbounded;
		break;
	case '?':
		min = 0;
		break;
	case '{':
		++i;
		min = read_number(pat, i);
		if(i!=pat.end() && *i==',')
		{
			++i;
			if(i!=pat.end() && *i=='}')
				max = unbounded;
			else
			{
				max = read_number(pat, i);
				if(min>max)
					throw InvalidParameterValue("Invalid bound");
			}
		}
		else
			max = min;
		if(i==pat.end() || *i!='}')
			throw InvalidParameterValue("Invalid bound");
		break;
	default:
		return false;
	}
	++i;
	return true;
}

// Lists one instruction per line: the pc right-aligned in three places, its bytes in hexadecimal,
// then its name and operands; a jump shows its target in parentheses, e.g. "ND_JUMP -5 (3)" for a
// fork at 5.
std::string Regex::dump() const
{
	std::string result;
	for(std::size_t pc=0; pc<code.size(); )
	{
		unsigned char op = code[pc];
		std::size_t full = 1;
		if(op==JUMP || op==ND_JUMP || op==GROUP_BEGIN || op==GROUP_END || op==MATCH_RANGE)
			full = 3;
		else if(op==MATCH_CHAR)
			full = 2;
		else if(op==MATCH_MASK)
			full = 33;
		std::size_t len = std::min(full, code.size()-pc);

		append_decimal(result, pc, 3);
		result += ':';
		for(std::size_t j=0; j<len; ++j)
			append_hex_byte(result, byte_at(code, pc+j));
		// The bytes fill a field of nine and two blanks follow; a long
		// instruction puts its text on the next line, in the same column.
		if(len>3)
			result.append("\n               ");
		else
			result.append(11-3*len, ' ');

		if(len<full)
			op = 0;
		switch(op)
		{
		case JUMP:
		case ND_JUMP:
		{
			int offset = read_offset(code, pc+1);
			result += (op==JUMP ? "JUMP " : "ND_JUMP ");
			if(offset>=0)
				result += '+';
			append_decimal(result, offset);
			result += " (";
			append_decimal(result, static_cast<long long>(pc)+3+offset);
			result += ')';
			break;
		}
		case GROUP_BEGIN:
			result += "GROUP_BEGIN ";
			append_decimal(result, read_u16(code, pc+1));
			break;
		case GROUP_END:
			result += "GROUP_END ";
			append_decimal(result, read_u16(code, pc+1));
			break;
		case NEGATE:
			result += "NEGATE";
			break;
		case MATCH_BEGIN:
			result += "MATCH_BEGIN";
			break;
		case MATCH_END:
			result += "MATCH_END";
			break;
		case MATCH_CHAR:
		{
			unsigned c = byte_at(code, pc+1);
			result += "MATCH_CHAR ";
			if(c>=0x20 && c<=0x7E)
			{
				result += '\'';
				result += static_cast<char>(c);
				result += '\'';
			}
			else
				append_decimal(result, c);
			break;
		}
		case MATCH_RANGE:
			result += "MATCH_RANGE ";
			append_decimal(result, byte_at(code, pc+1));
			result += '-';
			append_decimal(result, byte_at(code, pc+2));
			break;
		case MATCH_MASK:
			result += "MATCH_MASK";
			for(std::size_t j=1; j<len; ++j)
				append_hex_byte(result, byte_at(code, pc+j));
			break;
		case MATCH_ANY:
			result += "MATCH_ANY";
			break;
		default:
			result += "UNKNOWN ";
			append_decimal(result, static_cast<signed char>(code[pc]));
		}
		result += '\n';
		pc += len;
	}
	return result;
}

// Tries each start offset in turn and returns the first that matches, so the earliest start wins.
// An empty subject is never run and gives no match.
RegMatch Regex::match(const std::string &subject) const
{
	RegMatch::GroupArray best(n_groups);
	for(std::size_t start=0; start<subject.size(); ++start)
		if(run(subject, start, best))
			return RegMatch(subject, best);
	return RegMatch();
}

// Each match must begin where the previous one ended: "[0-9]+" on "12ab" gives "12" and then stops
// at offset 2. An empty match moves on by one byte so the loop cannot stall.
std::list<RegMatch> Regex::match_consecutive(const std::string &subject) const
{
	std::list<RegMatch> result;
	for(std::size_t offset=0; offset<subject.size(); )
	{
		RegMatch::GroupArray best(n_groups);
		if(!run(subject, offset, best))
			break;
		result.push_back(RegMatch(subject, best));
		offset += std::max<std::size_t>(best[0].length, 1);
	}
	return result;
}

// Runs the code anchored at start until the subject's end or until no thread is left waiting,
// reporting every thread that closes group 0.
bool Regex::run(const std::string &subject, unsigned start, RegMatch::GroupArray &best) const
{
	std::size_t width = 1+n_groups*GROUP_WIDTH;
	ThreadList first(width);
	ThreadList second(width);
	ThreadList *current = &first;
	ThreadList *waiting = &second;
	std::vector<std::uint32_t> state(width, 0);
	current->add(state.data());
	bool found = false;

	for(std::size_t p=start; ; ++p)
	{
		// The run goes one place past the last byte so that '$' and group ends there are seen;
		// character tests fail at that place.
		bool at_end = (p==subject.size());
		unsigned char cur = (at_end ? 0 : subject[p]);

		// Forks are appended during the pass and run in the same pass.
		for(std::size_t t=0; t<current->size(); ++t)
		{
			std::copy(current->get(t), current->get(t)+width, state.begin());
			std::uint32_t &pc = state[PC];
			bool negate = false;
			while(pc<code.size())
			{
				unsigned char op = code[pc];
				if(op==JUMP)
				{
					pc += 3+read_offset(code, pc+1);
					continue;
				}
				else if(op==ND_JUMP)
				{
					// The forked copy takes the target pc and joins the current list, running
					// later in this pass; this thread goes on at the next instruction, so falling
					// through comes first.
					std::uint32_t next = pc+3;
					pc = next+read_offset(code, pc+1);
					current->add(state.data());
					pc = next;
					continue;
				}
				else if(op==GROUP_BEGIN || op==GROUP_END)
				{
					unsigned number = read_u16(code, pc+1);
					std::uint32_t *group = &state[1+number*GROUP_WIDTH];
					// Once a group has ended its span is fixed, so "(a)*" on "aaa" keeps the first
					// 'a' as group 1.
					if(!group[MATCHED])
					{
						if(op==GROUP_BEGIN)
							group[BEGIN] = p;
						else
						{
							group[MATCHED] = 1;
							group[END] = p;
							if(number==0)
							{
								found = true;
								report(state.data()+1, best);
							}
						}
					}
					pc += 3;
					continue;
				}
				else if(op==NEGATE)
				{
					negate = true;
					++pc;
					continue;
				}
				else if(op==MATCH_BEGIN || op==MATCH_END)
				{
					// p==0 is the subject's start, so in a run from a later offset an unnegated
					// '^' never passes.
					bool pass = (op==MATCH_BEGIN ? p==0 : at_end);
					if(pass==negate)
						break;
					negate = false;
					++pc;
					continue;
				}

				std::size_t len;
				bool pass;
				if(op==MATCH_CHAR)
				{
					len = 2;
					pass = (cur==byte_at(code, pc+1));
				}
				else if(op==MATCH_RANGE)
				{
					len = 3;
					pass = (cur>=byte_at(code, pc+1) && cur<=byte_at(code, pc+2));
				}
				else if(op==MATCH_MASK)
				{
					len = 33;
					pass = (code[pc+1+(cur>>3)]>>(cur&7))&1;
				}
				else if(op==MATCH_ANY)
				{
					len = 1;
					pass = true;
				}
				else
					throw Exception("Invalid instruction");

				// Only a passing test at a real byte moves the thread, at its next instruction, to
				// the waiting list; otherwise it ends here.
				if(!at_end && pass!=negate)
				{
					pc += len;
					waiting->add(state.data());
				}
				break;
			}
		}

		if(at_end || !waiting->size())
			break;
		std::swap(current, waiting);
		waiting->clear();
	}

	return found;
}

} // namespace Kov
