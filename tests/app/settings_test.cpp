/*
 * Tests Settings: defaults when no file exists, the exact text write and save produce, a
 * save-and-load round trip, clamping or rejecting of hand-edited values, the shadow-quality limit,
 * file errors that carry file and line, and access to members by name. written renders a Settings
 * into a string through Kov::IO::Memory. Expected files are built as default_lines, then any
 * control lines, then default_tail.
 */
#include <cstring>
#include <tuple>

#include <gtest/gtest.h>

#include "game/app/settings.h"
#include "kov/core/exception.h"
#include "kov/io/memory.h"
#include "tests/support/gl_test_context.h"

#include "app_folder.h"

using KovTest::error_of;

namespace {

// These 13 lines are the ones written before any control lines. default_tail holds the 6 written
// after them.
const char default_lines[] =
	"resolution 800 600;\n"
	"fullscreen false;\n"
	"vertex_buffers true;\n"
	"simple_models false;\n"
	"use_shaders true;\n"
	"glow true;\n"
	"reflection true;\n"
	"shadows true;\n"
	"shadow_quality 9;\n"
	"difficulty 1;\n"
	"explosions true;\n"
	"physics_quality 2;\n"
	"optimize_physics true;\n";

const char default_tail[] =
	"sensitivity 7;\n"
	"speed 6;\n"
	"music_enabled true;\n"
	"music_volume 100;\n"
	"sfx_enabled true;\n"
	"sfx_volume 100;\n";

std::string written(const Settings &settings)
{
	std::string out;
	Kov::IO::Memory mem(out);
	settings.write(mem);
	return out;
}

bool ends_with(const std::string &text, const std::string &end)
{
	// The size check comes first, so an end longer than the text gives false instead of an
	// out-of-range offset.
	return text.size()>=end.size() && text.compare(text.size()-end.size(), end.size(), end)==0;
}

class SettingsTest: public KovTest::AppFolderTest
{ };

} // namespace

TEST_F(SettingsTest, DefaultsWithoutFileAndSavedByteForByte)
{
	Settings settings;
	settings.load();
	EXPECT_TRUE(settings.controls.empty());
	EXPECT_EQ(std::string(default_lines)+default_tail, written(settings));

	// The folder and its parents do not exist yet.
	settings.save();
	// save must create the missing folder chain itself, or this read finds no file.
	EXPECT_EQ(std::string(default_lines)+default_tail, read_user_file("conf"));

	settings.controls["move_left"] = 16777376;
	settings.save();
	std::string example = std::string(default_lines)+"control \"move_left\" 16777376;\n"+default_tail;
	EXPECT_EQ(example, read_user_file("conf"));
	// 13 default lines, plus 1 control line, plus 6 tail lines gives 20 newlines.
	EXPECT_EQ(20, std::count(example.begin(), example.end(), '\n'));
}

TEST_F(SettingsTest, SavedFileLoadsBack)
{
	Settings settings;
	settings.width = 1024;
	settings.height = 768;
	settings.fullscreen = true;
	settings.glow = false;
	settings.shadow_quality = 10;
	settings.physics_quality = 4;
	settings.music_volume = 75;
	settings.controls["turbo"] = 16781313;
	settings.controls["flip_left"] = 16777306;
	settings.save();

	Settings loaded;
	loaded.load();
	// Comparing both rendered texts checks every field, controls included, after the save and
	// load.
	EXPECT_EQ(written(settings), written(loaded));
	// Controls come between "optimize_physics" and "sensitivity", by name.
	std::string text = read_user_file("conf");
	// Controls are sorted by name, so flip_left is written before turbo whatever order they were
	// set in.
	EXPECT_NE(std::string::npos,
	          text.find("optimize_physics true;\ncontrol \"flip_left\" 16777306;\ncontrol \"turbo\" 16781313;\nsensitivity"));
}

TEST_F(SettingsTest, HandEditedValues)
{
	struct Case
	{
		const char *text;
		std::string expected_diff;
	};
	// expected_diff lists the output lines that are absent from the defaults' file. An empty diff
	// means the value was refused and the default kept. Another number means it was clamped: for
	// example, shadow_quality 32 loads as 12. For repeated keys the last one wins. A resolution is
	// refused whole, so 319x600 keeps 800x600, while 320x240 is the smallest accepted.
	const Case cases[] = {
		{ "music_volume 50;", "music_volume 50;\n" },
		{ "speed 3; speed 4;", "speed 4;\n" },
		{ "control \"pause\" 1; control \"pause\" 2;", "control \"pause\" 2;\n" },
		// Values that would break the game are held in range.
		{ "resolution 0 0;", "" },
		{ "resolution 800 20000;", "" },
		{ "resolution 16384 16384;", "resolution 16384 16384;\n" },
		{ "resolution 1 1;", "" },
		{ "resolution 319 600;", "" },
		{ "resolution 640 239;", "" },
		{ "resolution 320 240;", "resolution 320 240;\n" },
		{ "music_volume 100000;", "" },
		{ "music_volume 101; sfx_volume 4294967295;", "" },
		{ "sfx_volume 0;", "sfx_volume 0;\n" },
		{ "shadow_quality 32;", "shadow_quality 12;\n" },
		{ "speed 4294967295;", "speed 20;\n" },
		{ "sensitivity 21;", "sensitivity 20;\n" },
		{ "difficulty 9;", "difficulty 3;\n" },
		{ "physics_quality 5;", "physics_quality 4;\n" },
	};
	std::string defaults = written(Settings());
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.text);
		write_user_file("conf", c.text);
		Settings settings;
		settings.load();
		std::string text = written(settings);
		// The lines that differ from the defaults' file.
		std::string diff;
		std::istringstream in(text);
		// A line counts as changed only if it appears nowhere in the defaults' text, newline
		// included.
		for(std::string line; std::getline(in, line);)
			if(defaults.find(line+"\n")==std::string::npos)
				diff += line+"\n";
		EXPECT_EQ(c.expected_diff, diff);
	}
}

TEST_F(SettingsTest, ShadowQualityWithinLargestTexture)
{
	Settings settings;
	settings.shadow_quality = 12;
	// A largest texture of 2048 lowers quality 12 to 11. The later, larger limit of 8192 does not
	// raise it back.
	settings.limit_shadow_quality(2048);
	EXPECT_EQ(11u, settings.shadow_quality);
	settings.limit_shadow_quality(8192);
	EXPECT_EQ(11u, settings.shadow_quality);
}

TEST_F(SettingsTest, FileErrorsNameFileAndLine)
{
	// Text, the place the message starts with, the end of the message.
	const std::tuple<const char *, const char *, const char *> cases[] = {
		{ "glow true;\nresolution 800;", "conf:2:", "conf:2: Wrong number of arguments" },
		{ "glow true;\n\nvolume 3;", "conf:3:", "conf:3: Unknown keyword (volume)" },
		{ "glow 1;", "conf:1:", ":\nType mismatch" },
		{ "glow true", "conf", "conf: Unexcepted end of input" },
	};
	for(const auto &c: cases)
	{
		SCOPED_TRACE(std::get<0>(c));
		write_user_file("conf", std::get<0>(c));
		Settings settings;
		std::string error = error_of<Kov::Exception>([&] { settings.load(); });
		std::string folder = user_dir()+"/";
		// Only the prefix is compared, because the text between prefix and end comes from the
		// parser.
		EXPECT_EQ(folder+std::get<1>(c), error.substr(0, folder.size()+strlen(std::get<1>(c))));
		EXPECT_TRUE(ends_with(error, std::get<2>(c))) << error;
	}
}

TEST_F(SettingsTest, NamedHoldersWriteTheMembers)
{
	// get returns a holder whose value<T *>() points at the member itself, so writing through it
	// changes settings directly.
	Settings settings;
	*settings.get("glow").value<bool *>() = false;
	*settings.get("music_volume").value<unsigned *>() = 30;
	EXPECT_FALSE(settings.glow);
	EXPECT_EQ(30u, settings.music_volume);
	// Asking for the wrong pointer type throws InvalidState.
	EXPECT_EQ("Type mismatch", error_of<Kov::InvalidState>([&] { settings.get("speed").value<bool *>(); }));
	// Multi-argument keywords (resolution, control), names in the wrong case and non-settings are
	// all unknown to get.
	for(const char *name: { "resolution", "control", "Glow", "file" })
		EXPECT_EQ(std::string("Unknown setting (")+name+")",
		          error_of<Kov::KeyError>([&] { settings.get(name); }));
}
