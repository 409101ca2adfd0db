// One use's values for a program's uniforms, by location, sent all at once
// after the program is bound.
#ifndef KOV_GL_PROGRAM_DATA_H_
#define KOV_GL_PROGRAM_DATA_H_

#include <map>
#include <memory>
#include <string>

#include "kov/datafile/loader.h"

#include "kov/gl/uniform.h"

namespace Kov {
namespace GL {

class Program;

class ProgramData
{
public:
	// Uniform names are looked up in the program, which is linked already.
	class Loader: public DataFile::Loader
	{
	private:
		ProgramData &data;
		const Program &program;

	public:
		Loader(ProgramData &, const Program &);

	private:
		int location(const std::string &) const;
		void uniform1i(const std::string &n, int v) { data.uniform1i(location(n), v); }
		void uniform1f(const std::string &n, float v) { data.uniform1f(location(n), v); }
		void uniform2f(const std::string &n, float x, float y) { data.uniform2f(location(n), x, y); }
		void uniform3f(const std::string &n, float x, float y, float z) { data.uniform3f(location(n), x, y, z); }
		void uniform4f(const std::string &n, float x, float y, float z, float w)
		{
			data.uniform4f(location(n), x, y, z, w);
		}
	};

private:
	std::map<int, std::unique_ptr<Uniform>> data;

public:
	// Needs GL_ARB_shader_objects.
	ProgramData();
	ProgramData(const ProgramData &) = delete;
	ProgramData &operator=(const ProgramData &) = delete;

	// Takes the value over; a negative location (a name the program does not
	// use) drops it.
	void uniform(int, Uniform *);
	void uniform1i(int l, int v) { uniform(l, new Uniform1i(v)); }
	void uniform1f(int l, float v) { uniform(l, new Uniform1f(v)); }
	void uniform2f(int l, float x, float y) { uniform(l, new Uniform2f(x, y)); }
	void uniform3f(int l, float x, float y, float z) { uniform(l, new Uniform3f(x, y, z)); }
	void uniform4f(int l, float x, float y, float z, float w) { uniform(l, new Uniform4f(x, y, z, w)); }
	void uniform2fv(int l, const float *v) { uniform2f(l, v[0], v[1]); }
	void uniform3fv(int l, const float *v) { uniform3f(l, v[0], v[1], v[2]); }
	void uniform4fv(int l, const float *v) { uniform4f(l, v[0], v[1], v[2], v[3]); }

	unsigned size() const { return data.size(); }

	// Sends every value, in location order, to the program that is bound.
	void apply() const;
};

} // namespace GL
} // namespace Kov

#endif
