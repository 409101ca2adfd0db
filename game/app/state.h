// A screen on the application's stack.  Only the top state is ticked; every
// state from the topmost opaque one up to the top is drawn.  A state ends
// itself by setting done, and the application deletes it at the end of the
// frame.
#ifndef GAME_APP_STATE_H_
#define GAME_APP_STATE_H_

class Kalvoro;

class State
{
protected:
	Kalvoro &app;
	bool done;
	bool opaque;

public:
	explicit State(Kalvoro &a): app(a), done(false), opaque(true) { }
	State(const State &) = delete;
	State &operator=(const State &) = delete;
	virtual ~State() { }

	// When the state becomes the top: pushed, or uncovered again.
	virtual void activate() { }
	// When another state is pushed over it.
	virtual void deactivate() { }
	virtual void tick() = 0;
	virtual void render() = 0;

	bool is_done() const { return done; }
	bool is_opaque() const { return opaque; }
};

#endif
