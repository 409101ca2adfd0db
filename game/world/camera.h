// The view of a level: tilted forward, placed behind the open end of the play
// field so that the whole field, walls included, fills the window between
// optional side margins.
#ifndef GAME_WORLD_CAMERA_H_
#define GAME_WORLD_CAMERA_H_

#include "game/world/geometry.h"

class Camera
{
private:
	float width;
	float height;
	float tilt;
	float aspect;
	float left_margin;
	float right_margin;
	float distance;
	Vector3 position;
	Vector3 forward;

public:
	// Sizes and aspect must be finite and positive, and the fit finite;
	// anything else throws InvalidParameterValue.
	Camera(float width, float height, float tilt, float aspect);

	void set_size(float width, float height);
	void set_margins(float left, float right);
	void fit();

	// Loads the projection and the modelview matrices.
	void apply() const;
	// Undoes the view's tilt for something drawn facing the viewer.
	void apply_tilt() const;
	// The point of the floor seen at a normalised window position (-1 to 1,
	// y upwards).
	Vector3 unproject(float x, float y) const;

	float get_tilt() const { return tilt; }
	float get_aspect() const { return aspect; }
	float get_distance() const { return distance; }
	const Vector3 &get_position() const { return position; }
	const Vector3 &get_forward() const { return forward; }
	Vector3 get_up() const { return Vector3(0, -forward.z, forward.y); }
};

#endif
