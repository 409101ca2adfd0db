// A shared, loadable model: the meshes of its levels of detail, its textures
// and material, and the named passes it draws in.
#ifndef KOV_GL_OBJECT_H_
#define KOV_GL_OBJECT_H_

#include <list>
#include <map>
#include <string>
#include <vector>

#include "kov/datafile/loader.h"

#include "kov/gl/object_pass.h"
#include "kov/gl/renderable.h"

namespace Kov {

namespace DataFile {
class Collection;
}

namespace GL {

class Material;
class Mesh;
class ObjectInstance;
class Texture;

class Object: public Renderable
{
public:
	class Loader;

protected:
	std::vector<const Mesh *> meshes;
	std::vector<const Texture *> textures;
	const Texture *main_texture;
	std::map<PassTag, ObjectPass> passes;
	const Material *material;
	ObjectPass *normal_pass;

public:
	Object();
	virtual ~Object();
	Object(const Object &) = delete;
	Object &operator=(const Object &) = delete;

	bool has_pass(const PassTag &t) const override { return passes.count(t); }
	void render(const PassTag &) const override;
	virtual void render_instance(const ObjectInstance &, const PassTag &) const;
	void render_instances(const std::list<const ObjectInstance *> &, const PassTag &) const;

	// Throws KeyError "Unknown pass".
	const ObjectPass &get_pass(const PassTag &) const;
	unsigned get_mesh_count() const { return meshes.size(); }
	const Mesh *get_mesh(unsigned i) const { return meshes[i]; }
	const std::vector<const Texture *> &get_textures() const { return textures; }
	const Texture *get_main_texture() const { return main_texture; }
	const Material *get_material() const { return material; }

protected:
	void prepare_pass(const ObjectPass &) const;
	void finish_pass(const ObjectPass &) const;

private:
	void draw_instance(const ObjectInstance &, const ObjectPass &) const;
	// The mesh of the level, or of the nearest filled level below it.
	const Mesh &get_lod_mesh(unsigned) const;
};

class Object::Loader: public DataFile::Loader
{
private:
	Object &object;
	DataFile::Collection &coll;
	// The sampler uniform of each texture, in texture unit order.
	std::vector<std::string> texture_names;

public:
	Loader(Object &, DataFile::Collection &);
	Object &get_object() const { return object; }
	DataFile::Collection &get_collection() const { return coll; }

	// Gives every sampler named for a texture the number of its unit, in every
	// pass with a shader.
	void finish() override;

private:
	void mesh(const std::string &);
	void lod_mesh(unsigned, const std::string &);
	void texture(const std::string &);
	void shader_texture(const std::string &);
	void shader(const std::string &);
	void pass(const std::string &);
	void material_inline();
};

} // namespace GL
} // namespace Kov

#endif
