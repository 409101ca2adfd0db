// A working folder holding the bundled data pack without its levels and
// series, for tests that play: the real layouts, styles and fonts, and on
// request its types, with levels the test writes itself.  The application it starts is the
// game's own, with the test choosing its first screen.
#ifndef KOV_TESTS_APP_PLAY_FOLDER_H_
#define KOV_TESTS_APP_PLAY_FOLDER_H_

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/app/kalvoro.h"

#include "app_folder.h"

namespace KovTest {

// How long a test waits for the application's timers to get it somewhere.
// The timers wait seconds at most; a run goes well long before this.
const std::chrono::seconds patience(120);

class PlayKalvoro: public Kalvoro
{
public:
	// Null: the game's own first screen.
	std::function<State *(Kalvoro &)> first;

	using Kalvoro::Kalvoro;
	using Kalvoro::tick;

protected:
	State *create_first_state() override { return first ? first(*this) : Kalvoro::create_first_state(); }
};

class PlayFolderTest: public AppFolderTest
{
protected:
	// Copies the pack's fonts, skin, styles and layouts.
	void SetUp() override;
	// With game_types, the rest of the pack too: its types, backgrounds,
	// meshes, textures and sounds.
	static void copy_pack(bool game_types);

	// Started, with a window of 800 x 600 unless the settings file says
	// otherwise; words are the command line after the program's name.
	std::unique_ptr<PlayKalvoro> start_app(std::initializer_list<std::string> words = {},
	                                       std::function<State *(Kalvoro &)> first = nullptr);
	// Frames until the condition holds or the stack empties; false when
	// max_frames ran out first.
	static bool run_until(PlayKalvoro &, const std::function<bool()> &, unsigned max_frames = 100000);
	// The same with a limit in time, for waits on the application's timers:
	// those go by the clock, and on a loaded machine a frame count says
	// nothing about the time passed.
	static bool run_until(PlayKalvoro &, const std::function<bool()> &, std::chrono::seconds limit);
};

} // namespace KovTest

#endif
