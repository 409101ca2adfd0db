/*
 * Tests how VertexArray lays out the vertices its builders add, how it fills and shares vertex
 * buffers, and which client arrays apply turns on. Data is kept as floats; a colour of four bytes
 * is packed into a single float's bytes, which color_bytes reads back out. Components a vertex
 * does not set are filled in with defaults.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/core/exception.h"
#include "kov/gl/vertex_array.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/vertex_buffer_object.h"

using namespace Kov::GL;

namespace {

// Copies the four bytes of one float slot out, so a packed byte colour can be compared.
std::vector<unsigned char> color_bytes(float slot)
{
	std::vector<unsigned char> bytes(4);
	std::memcpy(bytes.data(), &slot, 4);
	return bytes;
}

const VertexFormat TEXCOORD4_VERTEX2 = static_cast<VertexFormat>(0xB1);
const VertexFormat COLOR4F_VERTEX2 = static_cast<VertexFormat>(0xF1);
const VertexFormat NORMAL3_VERTEX2 = static_cast<VertexFormat>(0x61);
const VertexFormat NORMAL3_VERTEX3 = static_cast<VertexFormat>(0x62);

// Each call makes a builder, adds one vertex, and drops the builder, which ends the change;
// VertexBufferStates relies on this end to refill the buffer.
void add_vertex(VertexArray &array, float x, float y)
{
	array.modify()->vertex(x, y);
}

} // namespace


TEST(VertexArrayTest, InterleavesComponentsInNamedOrder)
{
	VertexArray array(COLOR4UB_TEXCOORD2_VERTEX2);
	// Five floats: one packed colour, two texture coordinates and two vertex coordinates.
	EXPECT_EQ(array.get_stride(), 5u);
	{
		std::shared_ptr<VertexArrayBuilder> b = array.modify();
		b->vertex(1, 2);
		// Out-of-range components are clamped before they become bytes.
		b->color(1.0f, 0.5f, -0.5f, 2.0f);
		b->texcoord(0.25f, 0.75f);
		b->vertex(3, 4);
	}
	const std::vector<float> &d = array.get_data();
	ASSERT_EQ(d.size(), 10u);
	EXPECT_EQ(array.size(), 2u);
	// The first vertex gets the default colour, opaque white, and texture coordinates of 0.
	EXPECT_EQ(color_bytes(d[0]), (std::vector<unsigned char>{ 255, 255, 255, 255 }));
	EXPECT_EQ(std::vector<float>(d.begin()+1, d.begin()+5), (std::vector<float>{ 0, 0, 1, 2 }));
	// 0.5*255 = 127.5 is stored as 127, -0.5 as 0 and 2.0 as 255.
	EXPECT_EQ(color_bytes(d[5]), (std::vector<unsigned char>{ 255, 127, 0, 255 }));
	EXPECT_EQ(std::vector<float>(d.begin()+6, d.end()), (std::vector<float>{ 0.25f, 0.75f, 3, 4 }));
}

TEST(VertexArrayTest, ShortComponentsAreFilledIn)
{
	struct Case
	{
		VertexFormat format;
		std::vector<float> expected;
	};
	const Case cases[] =
	{
		{ VERTEX3, { 5, 6, 0 } },
		{ VERTEX4, { 5, 6, 0, 1 } },
		{ TEXCOORD4_VERTEX2, { 7, 8, 0, 1, 5, 6 } },
		{ COLOR4F_VERTEX2, { 1, 1, 1, 1, 5, 6 } },
		{ NORMAL3_VERTEX2, { 0, 0, 1, 5, 6 } }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.format);
		VertexArray array(c.format);
		std::shared_ptr<VertexArrayBuilder> b = array.modify();
		if(c.format==TEXCOORD4_VERTEX2)
			b->texcoord(7, 8);
		b->vertex(5, 6);
		EXPECT_EQ(array.get_data(), c.expected);
	}
}

TEST(VertexArrayTest, NodataHasNoVerticesAndCannotBeApplied)
{
	VertexArray array(NODATA);
	add_vertex(array, 1, 2);
	EXPECT_EQ(array.get_stride(), 0u);
	EXPECT_EQ(array.size(), 0u);
	try
	{
		array.apply();
		ADD_FAILURE() << "no exception";
	}
	catch(const Kov::InvalidState &e)
	{
		EXPECT_STREQ(e.what(), "Trying to apply a vertex apply of format NODATA");
	}
}

TEST(VertexArrayTest, ResetKeepsBufferAndChangesFormat)
{
	VertexArray array(VERTEX2);
	add_vertex(array, 1, 2);
	// The return value is the new stride, 3 normal plus 3 vertex floats.
	EXPECT_EQ(array.reset(NORMAL3_VERTEX3), 6u);
	EXPECT_TRUE(array.get_data().empty());
	EXPECT_EQ(array.get_format(), NORMAL3_VERTEX3);
}

TEST(VertexArrayTest, VertexBufferStates)
{
	VertexArray array(VERTEX2);
	add_vertex(array, 1, 2);

	array.use_vertex_buffer();
	VertexBufferObject *own = array.get_vertex_buffer();
	ASSERT_NE(own, nullptr);
	array.use_vertex_buffer();
	EXPECT_EQ(array.get_vertex_buffer(), own);
	// Giving the array the buffer it owns must neither delete nor disown it.
	array.use_vertex_buffer(own);
	EXPECT_EQ(array.get_vertex_buffer(), own);

	GLint bound = -1;
	glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
	// Filling the buffer leaves no array buffer bound.
	EXPECT_EQ(bound, 0);

	GLint size = 0;
	own->bind();
	Kov::GL::glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
	VertexBufferObject::unbind();
	// One VERTEX2 vertex is two floats, or 8 bytes.
	EXPECT_EQ(size, 8);

	// A builder's end refills the buffer.
	add_vertex(array, 3, 4);
	own->bind();
	Kov::GL::glGetBufferParameterivARB(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &size);
	VertexBufferObject::unbind();
	EXPECT_EQ(size, 16);

	VertexBufferObject foreign;
	array.use_vertex_buffer(&foreign);
	EXPECT_EQ(array.get_vertex_buffer(), &foreign);
	array.use_vertex_buffer(nullptr);
	EXPECT_EQ(array.get_vertex_buffer(), nullptr);
	// Giving up a buffer the array does not own leaves it alive.
	EXPECT_TRUE(Kov::GL::glIsBufferARB(foreign.get_id()));
}

TEST(VertexArrayTest, SharedBufferGivenAgainIsRefilled)
{
	VertexArray first(VERTEX2);
	add_vertex(first, 1, 2);
	add_vertex(first, 3, 4);
	VertexArray second(VERTEX2);
	add_vertex(second, 5, 6);

	VertexBufferObject shared;
	first.use_vertex_buffer(&shared);
	second.use_vertex_buffer(&shared);
	// second filled the shared buffer last; giving it to first again must refill it with first's
	// data.
	first.use_vertex_buffer(&shared);

	float contents[4] = { };
	shared.bind();
	Kov::GL::glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, sizeof(contents), contents);
	VertexBufferObject::unbind();
	EXPECT_EQ(std::vector<float>(contents, contents+4), (std::vector<float>{ 1, 2, 3, 4 }));
}

TEST(VertexArrayTest, ApplySwitchesClientArrays)
{
	VertexArray colored(COLOR4UB_TEXCOORD2_VERTEX2);
	add_vertex(colored, 0, 0);
	colored.apply();
	EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
	EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
	EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
	EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
	GLint size = 0, type = 0, stride = 0;
	glGetIntegerv(GL_COLOR_ARRAY_SIZE, &size);
	glGetIntegerv(GL_COLOR_ARRAY_TYPE, &type);
	glGetIntegerv(GL_COLOR_ARRAY_STRIDE, &stride);
	EXPECT_EQ(size, 4);
	EXPECT_EQ(type, GL_UNSIGNED_BYTE);
	// Five floats of 4 bytes each make 20.
	EXPECT_EQ(stride, 20);

	VertexArray plain(NORMAL3_VERTEX3);
	add_vertex(plain, 0, 0);
	// Arrays the new format lacks, left on by colored, must be turned off.
	plain.apply();
	EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
	EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
	EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
	EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}
