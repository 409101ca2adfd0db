// Each application test runs in a fresh working folder of its own, with the
// per-user folder inside it, not yet made (as on a fresh account).
#ifndef KOV_TESTS_APP_APP_FOLDER_H_
#define KOV_TESTS_APP_APP_FOLDER_H_

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/io/temp_dir.h"

namespace KovTest {

class AppFolderTest: public ::testing::Test
{
protected:
	TempDir dir;
	std::filesystem::path old_cwd;
	std::string old_xdg;
	bool had_xdg = false;

	void SetUp() override
	{
		old_cwd = std::filesystem::current_path();
		std::filesystem::current_path(dir.str());
		if(const char *x = std::getenv("XDG_DATA_HOME"))
		{
			had_xdg = true;
			old_xdg = x;
		}
		setenv("XDG_DATA_HOME", (dir/"user/share").c_str(), 1);
	}

	void TearDown() override
	{
		std::filesystem::current_path(old_cwd);
		if(had_xdg)
			setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
		else
			unsetenv("XDG_DATA_HOME");
	}

	// The game's per-user folder.
	std::string user_dir() const { return dir/"user/share/kalvoro"; }

	void write_user_file(const std::string &name, const std::string &content) const
	{
		std::filesystem::create_directories(user_dir());
		dir.write("user/share/kalvoro/"+name, content);
	}

	std::string read_user_file(const std::string &name) const { return dir.read("user/share/kalvoro/"+name); }
};

} // namespace KovTest

#endif
