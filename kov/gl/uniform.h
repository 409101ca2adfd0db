// Values for a program's uniform variables, one class per shape, each
// knowing the call that uploads it.
#ifndef KOV_GL_UNIFORM_H_
#define KOV_GL_UNIFORM_H_

namespace Kov {
namespace GL {

class Uniform
{
protected:
	Uniform() { }
public:
	virtual ~Uniform() { }
	Uniform(const Uniform &) = delete;
	Uniform &operator=(const Uniform &) = delete;

	// Uploads to the location of the program that is current.
	virtual void apply(int) const = 0;
};

class Uniform1i: public Uniform
{
private:
	int value;

public:
	explicit Uniform1i(int v): value(v) { }
	void apply(int) const override;
};

class Uniform1f: public Uniform
{
private:
	float value;

public:
	explicit Uniform1f(float v): value(v) { }
	void apply(int) const override;
};

class Uniform2f: public Uniform
{
private:
	float value[2];

public:
	Uniform2f(float x, float y): value{ x, y } { }
	void apply(int) const override;
};

class Uniform3f: public Uniform
{
private:
	float value[3];

public:
	Uniform3f(float x, float y, float z): value{ x, y, z } { }
	void apply(int) const override;
};

class Uniform4f: public Uniform
{
private:
	float value[4];

public:
	Uniform4f(float x, float y, float z, float w): value{ x, y, z, w } { }
	void apply(int) const override;
};

} // namespace GL
} // namespace Kov

#endif
