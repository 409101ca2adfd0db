/*
 * Tests the score store against a "score" file in the folder AppFolderTest provides, written and
 * read back with write_user_file and read_user_file. The cases cover loading boards of entries
 * (each board sorted best first, with repeated entries dropped) and saving with the boards in name
 * order. They also check that add first takes in what another HighScores instance wrote, and that
 * a faulty file gives an error naming the file and line.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "game/app/high_scores.h"
#include "kov/core/exception.h"
#include "kov/core/time.h"
#include "tests/support/gl_test_context.h"

#include "app_folder.h"

using KovTest::error_of;

namespace {

class HighScoresTest: public KovTest::AppFolderTest
{ };

// score/levels/name/time of each entry, best first.
std::vector<std::string> listing(const ScoreBoard &board)
{
	// Entries go in the board's own iteration order, so comparing with an expected vector checks
	// the order too; the time goes in as its raw count.
	std::vector<std::string> result;
	for(const ScoreBoard::Entry &e: board.get_entries())
		result.push_back(std::to_string(e.score)+"/"+std::to_string(e.levels)+"/"+e.name+"/"+
		                 std::to_string(e.time.raw()));
	return result;
}

// Beginner lists its scores out of order and holds Cid's entry twice, so loading must sort and
// drop the repeat. The boards come s: before l:, so the saved text shows whether save reorders
// them by name.
const char two_boards[] =
	"board \"s:Beginner\"\n"
	"{\n"
	"\tentry 900 3 \"Ann\" 200;\n"
	"\tentry 1200 5 \"Bob\" 300;\n"
	"\tentry 900 2 \"Cid\" 100;\n"
	"\tentry 900 2 \"Cid\" 100;\n"
	"};\n"
	"board \"l:first\"\n"
	"{\n"
	"\tentry 50 0 \"Player\" 7;\n"
	"};\n";

} // namespace

TEST_F(HighScoresTest, NoFileNoBoards)
{
	HighScores scores;
	scores.load();
	EXPECT_TRUE(scores.get_boards().empty());
	// With no file there is no board, and asking for one throws KeyError instead of creating it.
	EXPECT_EQ("Unknown board (l:first)", error_of<Kov::KeyError>([&] { scores.get_board("l:first"); }));
}

TEST_F(HighScoresTest, LoadsOrdersAndSavesBestFirst)
{
	write_user_file("score", two_boards);
	HighScores scores;
	scores.load();
	// The same score and time are one entry; equal scores, earlier first.
	EXPECT_EQ((std::vector<std::string>{ "1200/5/Bob/300", "900/2/Cid/100", "900/3/Ann/200" }),
	          listing(scores.get_board("s:Beginner")));

	// Boards come out by name, so l:first precedes s:Beginner although the file listed it second,
	// and the dropped duplicate is not written back.
	scores.save();
	EXPECT_EQ("board \"l:first\"\n"
	          "{\n"
	          "\tentry 50 0 \"Player\" 7;\n"
	          "};\n"
	          "board \"s:Beginner\"\n"
	          "{\n"
	          "\tentry 1200 5 \"Bob\" 300;\n"
	          "\tentry 900 2 \"Cid\" 100;\n"
	          "\tentry 900 3 \"Ann\" 200;\n"
	          "};\n",
	          read_user_file("score"));
}

TEST_F(HighScoresTest, AddMergesWhatAnotherCopyWrote)
{
	HighScores scores;
	unsigned changes = 0;
	// Counts how often add reports a change, to check one signal per add.
	scores.signal_changed.connect([&] { ++changes; });
	// Without a folder yet: it is made with its parents.
	scores.add("l:first", 10, 0, "Player");
	EXPECT_EQ(1u, changes);

	// Another copy of the game enters a score meanwhile.
	{
		HighScores other;
		other.load();
		other.add("l:first", 30, 0, "Player");
		// reread below finds these, so other's add writes the file each time.
		other.add("a", 5, 2, "Player");
	}

	Kov::Time::TimeStamp before = Kov::Time::now();
	// scores never reloaded, so this add must read the file first to keep other's 30 and board a.
	// The new entry's time has to fall between before and after.
	scores.add("l:first", 20, 0, "Player");
	Kov::Time::TimeStamp after = Kov::Time::now();
	EXPECT_EQ(2u, changes);

	HighScores reread;
	reread.load();
	ASSERT_EQ(2u, reread.get_boards().size());
	EXPECT_EQ("a", reread.get_boards().begin()->first);
	const auto &entries = reread.get_board("l:first").get_entries();
	ASSERT_EQ(3u, entries.size());
	std::vector<unsigned> order;
	for(const auto &e: entries)
		order.push_back(e.score);
	// 30 from other, 20 just added and 10 from the first add, merged and sorted best first.
	EXPECT_EQ((std::vector<unsigned>{ 30, 20, 10 }), order);
	const ScoreBoard::Entry &mine = *std::next(entries.begin());
	EXPECT_EQ("Player", mine.name);
	EXPECT_LE(before.raw(), mine.time.raw());
	EXPECT_GE(after.raw(), mine.time.raw());
	// Memory and disk agree, each entry once.
	EXPECT_EQ(listing(reread.get_board("l:first")), listing(scores.get_board("l:first")));
}

TEST_F(HighScoresTest, FaultyFile)
{
	// The text and the end of the message, which starts with the file's name.
	const KovTest::LoadErrorCases cases = {
		{ "board \"a\" { entry 1 0 \"P\"; };", "score:1: Wrong number of arguments" },
		{ "board \"a\" { entry -1 0 \"P\" 5; };", "score:1:\nInvalid value" },
		{ "board \"a\";\nlevel \"b\";", "score:2: Unknown keyword (level)" },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(c.first);
		write_user_file("score", c.first);
		HighScores scores;
		std::string name = scores.get_filename().native();
		std::string error = error_of<Kov::Exception>([&] { scores.load(); });
		// A result of 0 means the message starts with the file's path.
		EXPECT_EQ(0u, error.find(name)) << error;
		// rfind lands at size minus the length only when the text ends the message: for a
		// 40-character error and a 10-character suffix it must return 30.
		EXPECT_EQ(error.size()-strlen(c.second), error.rfind(c.second)) << error;

		// An entry on a faulty file is lost and the file stays as it was.
		unsigned changes = 0;
		scores.signal_changed.connect([&] { ++changes; });
		// add loads first, so the faulty file makes it throw before any change is signalled or the
		// file rewritten.
		EXPECT_THROW(scores.add("a", 1, 0, "Player"), Kov::Exception);
		EXPECT_EQ(0u, changes);
		EXPECT_EQ(c.first, read_user_file("score"));
	}
}
