/*
 * Checks that parsed statement trees keep their contents whole apart from the parser and from one
 * another, in both the text and binary syntaxes. Input is written by a Writer into an IO::Memory
 * string and read back with Parser or parse_all. The trees are then dropped, edited, moved, copied
 * and spliced, and compared through dump. Text is checked on its own for its short and long forms.
 */
#include <gtest/gtest.h>

#include "helpers.h"
#include "kov/datafile/writer.h"

using namespace Kov;
using namespace Kov::DataFile;
using namespace DataFileTest;

namespace {

// Many top-level statements with texts too long to keep in place, so that
// the trees fill several chunks of storage, in both syntaxes.
std::string many_statements(unsigned count, bool binary)
{
	// i%7 reuses seven keywords, while each name argument is unique.
	std::string data;
	IO::Memory mem(data);
	Writer writer(mem);
	writer.set_binary(binary);
	for(unsigned i=0; i<count; ++i)
	{
		Statement st("statement_"+std::to_string(i%7));
		st.args.emplace_back(Value::STRING, "name_of_item_"+std::to_string(i));
		st.args.emplace_back(Value::INTEGER, std::to_string(i));
		st.sub.push_back(Statement("position_long"));
		st.sub.back().args.emplace_back(Value::FLOAT, "-0.03125");
		writer.write(st);
	}
	return data;
}

std::string expected_dump(unsigned i)
{
	// For i = 10 this gives statement_3 2:name_of_item_10 0:10 {position_long 1:-0.03125}, which
	// is what many_statements wrote for its tenth statement.
	return "statement_"+std::to_string(i%7)+" 2:name_of_item_"+std::to_string(i)+" 0:"+std::to_string(i)+
		" {position_long 1:-0.03125}";
}

} // namespace

TEST(TreeBuilder, TreesOutliveTheParserAndEachOther)
{
	for(bool binary: {false, true})
	{
		SCOPED_TRACE(binary ? "binary" : "text");
		std::string data = many_statements(3000, binary);
		std::vector<Statement> kept;
		{
			// The Memory and the Parser live only in this block, so the kept trees are checked
			// after both are gone.
			IO::Memory mem(data.data(), data.size());
			// The source name is checked again on kept sub-statements once the parser has been
			// destroyed.
			Parser parser(mem, "a_source_name_longer_than_sixteen.data");
			unsigned i = 0;
			// parse() may return an invalid statement, which is skipped without advancing i.
			while(parser)
			{
				Statement st = parser.parse();
				if(!st.valid)
					continue;
				// Every other tree is dropped at once, as a loader does; the
				// chunks it shares with kept ones must stay.
				EXPECT_EQ(expected_dump(i), dump(st));
				if(i%2==0)
					kept.push_back(std::move(st));
				++i;
			}
			EXPECT_EQ(3000u, i);
		}
		// Only even values of i were kept, so kept[k] holds statement 2k.
		ASSERT_EQ(1500u, kept.size());
		// Dropping trees out of order leaves the others whole.
		for(unsigned i=0; i<kept.size(); i+=3)
			kept[i] = Statement();
		// Entries with k a multiple of 3 were reset; the rest must still dump as statement 2k, for
		// example kept[1] as statement_2 with name_of_item_2.
		for(unsigned i=0; i<kept.size(); ++i)
			if(i%3)
			{
				EXPECT_EQ(expected_dump(i*2), dump(kept[i]));
				EXPECT_EQ("a_source_name_longer_than_sixteen.data", kept[i].sub.front().source);
			}
	}
}

TEST(TreeBuilder, ParsedStatementsChangeAndMoveOut)
{
	// The root is moved out and the vector cleared, so the tree must survive without its first
	// container.
	std::vector<Statement> sts = parse_all("root \"first_argument\" { child_statement 1 2 { leaf_statement; }; };");
	ASSERT_EQ(1u, sts.size());
	Statement root = std::move(sts[0]);
	sts.clear();

	Statement &child = root.sub.front();
	// A parsed tree takes appended arguments, replaced texts and keywords and added statements
	// like a built one; args[0] keeps tag 0 after its text changes.
	child.args.push_back(Value(Value::STRING, "an_added_argument"));
	child.args[0].text = "a_replaced_text";
	child.sub.push_back(Statement("added_statement"));
	child.keyword = "renamed_child";
	root.sub.emplace_back("second_child");
	EXPECT_EQ("root 2:first_argument {renamed_child 0:a_replaced_text 0:2 2:an_added_argument "
		"{leaf_statement; added_statement}; second_child}", dump(root));

	// A statement moved or copied out of a tree keeps nothing of the tree.
	Statement copied = root.sub.front();
	// moved comes from a grandchild. Root is then overwritten, which frees the tree it came from,
	// yet moved and copied must read whole.
	Statement moved = std::move(root.sub.front().sub.front());
	// A reference to root, so assigning through it replaces root itself.
	Statement &first_arg_holder = root;
	first_arg_holder = Statement("replaced_root");
	EXPECT_EQ("leaf_statement", dump(moved));
	EXPECT_EQ("f.data", moved.source);
	EXPECT_EQ("renamed_child 0:a_replaced_text 0:2 2:an_added_argument {leaf_statement; added_statement}",
		dump(copied));
	EXPECT_EQ("replaced_root", dump(root));

	// A statement assigned from its own tree.
	Statement tree = parse_all("a_parent { a_child 1 { a_grandchild; }; };")[0];
	// Moving a child into its own parent must give the child alone, not lose it when the parent's
	// old contents go.
	tree = std::move(tree.sub.front());
	EXPECT_EQ("a_child 0:1 {a_grandchild}", dump(tree));
}

TEST(TreeBuilder, LargeBlocksKeepTheirOrder)
{
	for(bool binary: {false, true})
	{
		SCOPED_TRACE(binary ? "binary" : "text");
		Statement big("big");
		// Each sub-statement carries its index as its argument, so any loss or reordering shows in
		// the loop below.
		for(unsigned i=0; i<10000; ++i)
		{
			big.sub.emplace_back("s");
			big.sub.back().args.emplace_back(Value::INTEGER, std::to_string(i));
		}
		std::string data;
		{
			IO::Memory mem(data);
			Writer writer(mem);
			writer.set_binary(binary);
			writer.write(big);
		}
		std::vector<Statement> sts = parse_all(data);
		ASSERT_EQ(1u, sts.size());
		ASSERT_EQ(10000u, sts[0].sub.size());
		unsigned i = 0;
		// ASSERT stops at the first wrong entry rather than reporting thousands.
		for(const Statement &s: sts[0].sub)
			ASSERT_EQ(std::to_string(i++), s.args[0].text);
		EXPECT_EQ("9999", sts[0].sub.back().args[0].text);
		EXPECT_EQ(dump(big), dump(sts[0]));
	}
}

TEST(Text, Forms)
{
	// In place up to six characters, else behind a pointer.
	for(const char *s: {"", "a", "abcdef", "abcdefg", "a text of some length"})
	{
		SCOPED_TRACE(s);
		Text t(s);
		EXPECT_EQ(std::strlen(s), t.size());
		EXPECT_STREQ(s, t.c_str());
		Text copy = t;
		Text moved = std::move(copy);
		EXPECT_EQ(t, moved);
		EXPECT_EQ(std::string(s), static_cast<std::string>(moved));
		moved = "other";
		EXPECT_EQ("other", moved);
		moved = t;
		EXPECT_EQ(s, moved);
		// Self-assignment must leave the value unchanged in both forms.
		moved = moved;
		EXPECT_EQ(s, moved);
	}
	EXPECT_EQ("ab", Text("a")+"b");
	// compare(pos, len, str) works as in std::string: the first two characters of __bin equal __.
	EXPECT_EQ(0, Text("__bin").compare(0, 2, "__"));
}

TEST(Statement, BlocksAndArgumentsTakeWholeLists)
{
	Statement parent = parse_all("parent { first_child; };")[0];
	std::list<Statement> more;
	more.emplace_back("from_a_list");
	StatementList others;
	others.emplace_back("from_a_block");
	// splice takes both a std::list<Statement> and a StatementList and empties each source.
	parent.sub.splice(parent.sub.end(), more);
	parent.sub.splice(parent.sub.end(), others);
	EXPECT_TRUE(more.empty());
	EXPECT_TRUE(others.empty());
	// assign replaces the arguments wholesale with the list's two values.
	parent.args.assign({Value(Value::INTEGER, "1"), Value(Value::ENUM, "an_enum_value")});
	EXPECT_EQ("parent 0:1 4:an_enum_value {first_child; from_a_list; from_a_block}", dump(parent));
}
