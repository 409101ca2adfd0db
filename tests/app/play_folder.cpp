/*
 * Provides the working folder and helpers for tests that play. SetUp copies the data pack's
 * interface files into data, and start_app builds a PlayKalvoro from a command line and starts it.
 * run_until then steps its frames until a condition holds, the stack empties, or a frame or time
 * limit runs out.
 */
#include "play_folder.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace KovTest {

namespace {

std::string pack_dir()
{
	return KOV_TEST_DATA_DIR "/../../data";
}

// One frame, then a pause at a frame rate a screen would show; the busy
// loop's thousands of frames a second tell a test nothing more.
void frame(PlayKalvoro &app)
{
	app.tick();
	std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace

void PlayFolderTest::SetUp()
{
	AppFolderTest::SetUp();
	fs::create_directory("data");
	copy_pack(false);
}

void PlayFolderTest::copy_pack(bool game_types)
{
	for(const fs::directory_entry &e: fs::directory_iterator(pack_dir()+"/data"))
	{
		const std::string name = e.path().filename().string();
		// The pack's own levels would only slow the loading down.
		if(name=="60_levels.data" || name=="70_series.data")
			continue;
		// Files named 0 to 3, plus fonts and skin, make up the interface part; game_types selects
		// the other part, so the two calls copy disjoint sets.
		const bool user_interface = (name[0]>='0' && name[0]<='3') || name=="fonts" || name=="skin";
		if(user_interface!=game_types)
			fs::copy(e.path(), "data/"+name, fs::copy_options::recursive|fs::copy_options::skip_existing);
	}
	if(game_types)
		fs::copy_file(pack_dir()+"/kalvoro.data", "kalvoro.data", fs::copy_options::skip_existing);
}

std::unique_ptr<PlayKalvoro> PlayFolderTest::start_app(std::initializer_list<std::string> words,
                                                       std::function<State *(Kalvoro &)> first)
{
	std::vector<std::string> args{ "kalvoro" };
	args.insert(args.end(), words);
	std::vector<char *> argv;
	for(std::string &a: args)
		argv.push_back(&a[0]);
	argv.push_back(nullptr);

	// size()-1 leaves the terminating null out of the count.
	std::unique_ptr<PlayKalvoro> app(new PlayKalvoro(argv.size()-1, argv.data()));
	app->first = first;
	app->start();
	return app;
}

bool PlayFolderTest::run_until(PlayKalvoro &app, const std::function<bool()> &condition, unsigned max_frames)
{
	for(unsigned i = 0; i<max_frames; ++i)
	{
		// Checked before each frame, so a condition already true costs no frame.
		if(condition())
			return true;
		if(app.get_states().empty())
			return false;
		frame(app);
	}
	// Checked once more after the last frame, which may have satisfied it.
	return condition();
}

bool PlayFolderTest::run_until(PlayKalvoro &app, const std::function<bool()> &condition, std::chrono::seconds limit)
{
	const auto end = std::chrono::steady_clock::now()+limit;
	while(!condition())
	{
		if(app.get_states().empty())
			return false;
		// Past the deadline the condition gets one last check instead of another frame.
		if(std::chrono::steady_clock::now()>end)
			return condition();
		frame(app);
	}
	return true;
}

} // namespace KovTest
