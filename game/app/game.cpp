#include "game/app/game.h"

#include "game/app/award_screen.h"
#include "game/app/file_error.h"
#include "game/app/kalvoro.h"
#include "game/world/background.h"
#include "game/world/ball.h"
#include "game/world/ball_type.h"
#include "game/world/level.h"
#include "game/world/paddle.h"
#include "game/world/paddle_type.h"
#include "game/world/random.h"
#include "game/world/series.h"
#include "game/world/splash_text.h"
#include "game/world/world.h"
#include "kov/core/time.h"
#include "kov/gl/font.h"
#include "kov/gl/immediate.h"
#include "kov/gl/matrix.h"
#include "kov/gl/state.h"
#include "kov/gl/texture.h"
#include "kov/gltk/label.h"
#include "kov/gltk/panel.h"
#include "kov/gltk/root.h"
#include "kov/gltk/style.h"
#include "kov/gltk/user_interface.h"
#include "kov/strings/format.h"
#include "kov/strings/lexical_cast.h"

using namespace Kov;

namespace {

// Milliseconds per world step, by physics quality.
const unsigned tick_intervals[] = { 20, 14, 10, 7, 5 };
const unsigned n_tick_intervals = sizeof(tick_intervals)/sizeof(tick_intervals[0]);

// A frame takes at most this many steps; a backlog is worked off over
// several frames.
const unsigned max_steps = 5;

/* The steps of one frame stop once they have run this long: a level whose
steps are slow then plays slower than real time, one step a frame, rather
than freezing to catch up, and the time it fell behind is given up. */
const Time::TimeDelta max_stepping = Time::msec*50;

// In slow motion one step stands for this many steps of real time.
const unsigned slow_motion_factor = 25;

// How long a failure's message stays before the game ends.
const unsigned failure_seconds = 6;

} // namespace

Game::Game(Kalvoro &a, const Series *s, const std::string &b):
	State(a),
	series(s),
	level_index(0),
	score(0),
	lives(0),
	phase(PLAYING),
	ui_root(nullptr),
	last_steps(0),
	board(b),
	slow_motion(false)
{
	init_hud();
}

Game::Game(Kalvoro &a, const Level &level, const std::string &b):
	Game(a, nullptr, b)
{
	start_level(level);
}

Game::Game(Kalvoro &a, const Series &s, const std::string &b):
	Game(a, &s, b)
{
	start_level(series->get_level(0));
}

template <typename F> void Game::start_first_level(const F &first)
{
	try
	{
		start_level(first());
	}
	catch(const std::exception &e)
	{
		fail("The level could not start", e.what());
	}
}

Game *Game::start(Kalvoro &a, const Level &level, const std::string &b)
{
	std::unique_ptr<Game> game(new Game(a, nullptr, b));
	game->start_first_level([&level]() -> const Level & { return level; });
	return game.release();
}

Game *Game::start(Kalvoro &a, const Series &s, const std::string &b)
{
	std::unique_ptr<Game> game(new Game(a, &s, b));
	game->start_first_level([&s]() -> const Level & { return s.get_level(0); });
	return game.release();
}

// The splash text goes before the world; the world takes its objects along.
Game::~Game() = default;

Time::TimeDelta Game::step_length(unsigned quality)
{
	return Time::msec*tick_intervals[std::min(quality, n_tick_intervals-1)];
}

int Game::start_lives(unsigned difficulty)
{
	// 7, 5, 3 and 1; a harder setting still gets one life.
	return difficulty<3 ? 7-2*static_cast<int>(difficulty) : 1;
}

void Game::init_hud()
{
	Settings &settings = app.get_settings();
	score = 0;
	lives = start_lives(settings.difficulty);

	GLtk::UserInterface &ui = *app.get_resources().get<GLtk::UserInterface>("game");
	ui_root = &ui.get_root();
	lbl_score = &ui.get_widget<GLtk::Label>("lbl_score");
	lbl_level = &ui.get_widget<GLtk::Label>("lbl_level");
	lbl_lives = &ui.get_widget<GLtk::Label>("lbl_lives");
	lbl_framerate = &ui.get_widget<GLtk::Label>("lbl_framerate");
	lbl_tickperf = &ui.get_widget<GLtk::Label>("lbl_tickperf");
	lbl_objects = &ui.get_widget<GLtk::Label>("lbl_objects");
	lbl_contacts = &ui.get_widget<GLtk::Label>("lbl_contacts");
	pnl_message = &ui.get_widget<GLtk::Panel>("pnl_message");
	lbl_message_title = &ui.get_widget<GLtk::Label>("lbl_message_title");
	lbl_message = &ui.get_widget<GLtk::Label>("lbl_message");

	lbl_score->set_text(lexical_cast(score));
	update_lives();

	Controls &controls = app.get_controls();
	controls.pause.signal_press.connect(sigc::mem_fun(*this, &Game::toggle_pause));
	controls.slow_motion.signal_press.connect(sigc::mem_fun(*this, &Game::toggle_slow_motion));
	controls.back.signal_press.connect(sigc::mem_fun(*this, &Game::leave));

	tick_interval = step_length(settings.physics_quality);
	slow_motion = false;
	last_steps = 0;
	splash.reset();

	ui.get_widget<GLtk::Panel>("pnl_perfdata").set_visible(app.get_debug());
}

void Game::start_level(const Level &level)
{
	Resources &resources = app.get_resources();
	world.reset(level.create_world(app));

	Paddle *paddle = new Paddle(*world, *resources.get<PaddleType>("normal paddle"));
	(void)paddle;
	Ball *ball = new Ball(*world, *resources.get<BallType>("normal ball"));
	world->attach_ball(ball);

	// From the game's own generator, so that a seeded game is the same game.
	std::list<std::string> backgrounds = resources.get_names<Background>();
	if(!backgrounds.empty())
	{
		auto i = backgrounds.begin();
		std::advance(i, Random::draw()%backgrounds.size());
		world->set_background(*resources.get<Background>(*i));
	}

	world->signal_score.connect(sigc::mem_fun(*this, &Game::add_score));
	world->signal_ball_lost.connect(sigc::mem_fun(*this, &Game::ball_lost));
	world->signal_level_cleared.connect(sigc::mem_fun(*this, &Game::level_cleared));
	world->signal_extra_life.connect(sigc::mem_fun(*this, &Game::extra_life));

	const std::string &title = level.get_title();
	if(series)
	{
		unsigned n = series->get_levels().size();
		if(!title.empty())
			lbl_level->set_text_cut(title, (FormatString(" (%d of %d)") % (level_index + 1) % n).str());
		else
			lbl_level->set_text((FormatString("Level %d of %d") % (level_index+1) % n).str());
	}
	else
		lbl_level->set_text_cut(title.empty() ? std::string("Single level") : title);

	set_phase(PLAYING);
}

void Game::set_phase(Phase p)
{
	phase = p;
	step_time = Time::monotonic_now();
}

void Game::activate()
{
	if(phase!=AWARDS)
		return;

	// The award screen showed the points as earned; the score takes them
	// through the difficulty rule.
	World::AwardMap awards = world->get_awards();
	for(const auto &award: awards)
		add_score(award.second);
	next_level();
}

void Game::tick()
{
	Time::TimeStamp now = Time::monotonic_now();

	if(phase!=PLAYING)
	{
		if(splash)
			splash->tick(now-step_time);
		step_time = now;
		return;
	}

	// The count of steps per frame moves by at most one from frame to frame,
	// up while the simulation lags, down while it runs ahead.
	unsigned n = 0;
	while(n<max_steps)
	{
		if(n>0 && Time::monotonic_now()-now>=max_stepping)
		{
			if(step_time<now)
				step_time = now;
			break;
		}
		bool allowed = (step_time<now ? n<=last_steps : n+1<last_steps);
		if(!allowed)
			break;
		try
		{
			world->tick(tick_interval);
		}
		catch(const std::exception &e)
		{
			// The world may be left halfway through its step: it is not
			// stepped again.
			fail("The level could not go on", e.what());
			break;
		}
		step_time += (slow_motion ? tick_interval*slow_motion_factor : tick_interval);
		++n;
		if(phase!=PLAYING)
			break;
	}
	last_steps = n;

	update_performance();
}

void Game::update_performance()
{
	const Debug::Profiler &profiler = app.get_profiler();
	double frame = profiler.get_scope("frame").avg_time/Time::usec;
	double tick = profiler.get_scope("tick").avg_time/Time::usec;
	double collide = profiler.get_scope("collide").avg_time/Time::usec;
	double step = profiler.get_scope("step").avg_time/Time::usec;
	double render = profiler.get_scope("render").avg_time/Time::usec;

	// Before the first frame is timed nothing has a share.
	double share = (tick+render>0 ? tick/(tick+render) : 0);
	double collide_pct = 0;
	double step_pct = 0;
	if(collide+step>0)
	{
		collide_pct = 100*collide/(collide+step)*share;
		step_pct = 100*step/(collide+step)*share;
	}
	double render_pct = (tick+render>0 ? 100*render/(tick+render) : 0);

	lbl_framerate->set_text((FormatString("Frametime: %s") % Time::TimeDelta(static_cast<std::int64_t>(frame))).str());
	lbl_tickperf->set_text((FormatString("Coll/Step/Rend: %2.0f%%/%2.0f%%/%2.0f%%") % collide_pct % step_pct % render_pct).str());
	lbl_objects->set_text((FormatString("Objects: %d") % world->get_object_count()).str());
	lbl_contacts->set_text((FormatString("Contacts: %d") % world->get_contact_count()).str());
}

void Game::add_score(unsigned points)
{
	unsigned difficulty = app.get_settings().difficulty;
	score += (points*(difficulty+3)+3)/4;
	lbl_score->set_text(lexical_cast(score));
}

void Game::update_lives()
{
	lbl_lives->set_text((FormatString("Lives: %d") % lives).str());
}

void Game::extra_life()
{
	++lives;
	update_lives();
}

bool Game::ball_lost()
{
	--lives;
	update_lives();
	if(!lives)
	{
		set_phase(GAME_OVER);
		show_splash("GAME OVER", 1.0f, 0.2f, 0.0f);
		after(Time::sec * 4, &Game::end_game);
	}
	return lives!=0;
}

void Game::level_cleared()
{
	set_phase(CLEARED);
	show_splash("CLEAR!", 0.7f, 0.8f, 1.0f);
	if(!world->get_awards().empty())
		after(Time::sec * 2, &Game::show_awards);
	else
		after(Time::sec * 2, &Game::next_level);
}

void Game::toggle_pause()
{
	if(phase==PLAYING)
	{
		set_phase(PAUSED);
		show_splash("PAUSED", 1, 1, 1);
	}
	else if(phase==PAUSED)
	{
		// The world goes on from now: paused time is not made up.
		set_phase(PLAYING);
		splash.reset();
	}
}

void Game::toggle_slow_motion()
{
	if(app.get_debug())
		slow_motion = !slow_motion;
}

void Game::leave()
{
	done = true;
}

bool Game::show_awards()
{
	set_phase(AWARDS);
	splash.reset();
	app.push_state(new AwardScreen(app, score, world->get_awards()));
	return false;
}

bool Game::next_level()
{
	if(series && level_index+1<series->get_levels().size())
	{
		++level_index;
		splash.reset();
		world.reset();
		try
		{
			start_level(series->get_level(level_index));
		}
		catch(const std::exception &e)
		{
			fail("The next level could not start", e.what());
		}
	}
	else
		end_game();
	return false;
}

bool Game::end_game()
{
	if(!board.empty())
	{
		HighScores &high_scores = app.get_high_scores();
		try
		{
			high_scores.add(board, score, (series ? level_index+1 : 0), "Player");
		}
		catch(const std::exception &e)
		{
			// The game is over either way; the player learns why the score
			// is missing from the table.
			fail("The score could not be saved", describe_file_error(high_scores.get_filename(), e.what()));
			return false;
		}
	}
	done = true;
	return false;
}

void Game::after(const Time::TimeDelta &delay, bool (Game::*slot)())
{
	pending.push_back(app.add_timer(delay).connect(sigc::mem_fun(*this, slot)));
}

void Game::fail(const std::string &title, const std::string &message)
{
	set_phase(FAILED);
	splash.reset();
	lbl_message_title->set_text(title);
	lbl_message->set_text(message);
	// A level cleared, or a game over, in the step that failed has its next
	// level, awards or end waiting: only the way back may follow a failure.
	for(sigc::connection &c : pending)
		c.disconnect();
	pending.clear();
	after(Time::sec * failure_seconds, &Game::leave_failed);
}

bool Game::leave_failed()
{
	done = true;
	return false;
}

const GL::Font &Game::get_splash_font() const
{
	const GLtk::Resources &ui_resources = app.get_resources().get_ui_resources();
	return ui_resources.get<GLtk::Style>("splash")->get_font();
}

void Game::show_splash(const std::string &text, float r, float g, float b)
{
	splash.reset(new SplashText(text, get_splash_font()));
	splash->set_color(r, g, b, 1.0f);
}

void Game::render()
{
	// A level that failed to start has no world.
	if(world)
		world->render();

	const GLtk::Geometry &geom = ui_root->get_geometry();
	GL::matrix_mode(GL_PROJECTION);
	GL::load_identity();
	GL::ortho_bottomleft(geom.w, geom.h);
	GL::matrix_mode(GL_MODELVIEW);
	GL::load_identity();
	GL::disable(GL_DEPTH_TEST);

	ui_root->render();

	if(phase!=PLAYING)
	{
		GL::Texture::unbind();
		GL::Immediate imm(GL::COLOR4UB_VERTEX2);
		imm.color(0.0f, 0.0f, 0.0f, 0.5f);
		imm.begin(GL::QUADS);
		imm.vertex(0, 0);
		imm.vertex(geom.w, 0);
		imm.vertex(geom.w, geom.h);
		imm.vertex(0, geom.h);
		imm.end();

		if(splash)
		{
			GL::push_matrix();
			GL::translate(geom.w/2, geom.h/2, 0);
			GL::scale_uniform(2*get_splash_font().get_default_size());
			splash->render();
			GL::pop_matrix();
		}
		// Over the darkened picture, whether or not the layout shows it.
		if(phase==FAILED)
			pnl_message->render();
		glColor4f(1, 1, 1, 1);
	}

	GL::Texture::unbind();
	GL::enable(GL_DEPTH_TEST);
}
