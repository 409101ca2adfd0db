// The look of the play field's surroundings: a texture, an optional shader
// program with its uniform values, and the strength of the floor's
// reflection.
#ifndef GAME_WORLD_BACKGROUND_H_
#define GAME_WORLD_BACKGROUND_H_

#include <memory>

#include "kov/datafile/collection.h"
#include "kov/gl/program.h"
#include "kov/gl/program_data.h"
#include "kov/gl/texture.h"

class Background
{
public:
	class Loader;

private:
	const Kov::GL::Program *shader = nullptr;
	std::unique_ptr<Kov::GL::ProgramData> shader_data;
	const Kov::GL::Texture *texture = nullptr;
	float reflect = 0;

public:
	const Kov::GL::Program *get_shader() const { return shader; }
	const Kov::GL::ProgramData *get_shader_data() const { return shader_data.get(); }
	const Kov::GL::Texture *get_texture() const { return texture; }
	float get_reflect() const { return reflect; }

	// Binds the texture on the current unit and, when allowed and there is
	// one, the program with its values; otherwise the program binding stays
	// as it was.
	void bind(bool use_shader) const;
};

class Background::Loader: public Kov::DataFile::Loader
{
private:
	Background &background;
	Kov::DataFile::Collection &coll;

public:
	Loader(Background &, Kov::DataFile::Collection &);
	Background &get_object() const { return background; }
	Kov::DataFile::Collection &get_collection() const { return coll; }

	// Makes the shader data, so that "reflect" may come after "shader".  A
	// background without a texture could never be drawn, and is refused.
	void finish() override;
};

#endif
