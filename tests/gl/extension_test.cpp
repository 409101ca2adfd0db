/*
 * Tests the version and extension checks, first against the real test context and then with texts
 * supplied by FakeContextStrings. query_gl_version() parses the version text and loads the entry
 * points of each core version group it reaches. has_extension() splits the extension list and
 * loads the groups of the listed extensions. The need_* calls throw UnsupportedExtension with a
 * fixed message when the demand is not met.
 */
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/gl_test_context.h"
#include "kov/core/render_context.h"
#include "kov/gl/entry_points.h"
#include "kov/gl/extension.h"

using namespace Kov::GL;

namespace {

// Stands in for a context with the given version and extension list.
class ExtensionFakeContextTest: public testing::Test
{
protected:
	KovTest::FakeContextStrings strings{ nullptr, nullptr };

	void fake(const char *version, const char *extensions) { strings.set(version, extensions); }
};

std::string unsupported_message(void (*check)())
{
	return KovTest::error_of<UnsupportedExtension>(check);
}

} // namespace


TEST(ExtensionTest, VersionParsesFromContext)
{
	const char *text = reinterpret_cast<const char *>(glGetString(GL_VERSION));
	ASSERT_NE(text, nullptr);
	const Version &v = query_gl_version();
	// The expected text runs to the first '.' or space plus two characters, which suits a
	// one-digit minor: in "4.5 (Compatibility Profile)" the span is 1, giving "4.5".
	EXPECT_EQ(std::to_string(v.major)+"."+std::to_string(v.minor), std::string(text, std::strcspn(text, ". ")+2));
	EXPECT_NO_THROW(need_gl_version(1, 3));
	EXPECT_NE(Kov::GL::glActiveTexture, nullptr);
}

TEST(ExtensionTest, ListedExtensionPresentAndMadeUpOneMissing)
{
	EXPECT_TRUE(has_extension("GL_ARB_vertex_buffer_object"));
	EXPECT_NO_THROW(need_extension("GL_ARB_vertex_buffer_object"));
	EXPECT_NE(Kov::GL::glGenBuffersARB, nullptr);
	EXPECT_EQ(unsupported_message([]{ need_extension("GL_KOV_made_up"); }), "GL_KOV_made_up is not supported");
	EXPECT_THROW(need_extension("GL_KOV_made_up"), UnsupportedExtension);
}

TEST(ExtensionTest, NoCurrentContextIsVersionZero)
{
	// The context is restored before any check. The last check shows the version is read again
	// once a context is current.
	KovTest::release_context();
	Version v = query_gl_version();
	std::string message = unsupported_message([]{ need_gl_version(1, 0); });
	KovTest::restore_context();

	EXPECT_EQ(v.major, 0);
	EXPECT_EQ(v.minor, 0);
	EXPECT_EQ(message, "OpenGL 1.0 is not supported");
	EXPECT_GE(query_gl_version().major, 1);
}

// A context made where a freed one was is another context: what was read in
// the freed one is not its version.
TEST_F(ExtensionFakeContextTest, NewContextAtAFreedOnesAddressReadsItsOwnVersion)
{
	// Reusing one optional slot places the second RenderContext at the first one's address. The
	// ASSERT confirms this before the version check relies on it.
	std::optional<Kov::RenderContext> slot;
	fake("1.4", "");
	slot.emplace().make_current();
	EXPECT_EQ(query_gl_version().minor, 4);
	const void *freed = &*slot;
	slot.reset();

	strings.as_other_context("1.5", "");
	slot.emplace().make_current();
	ASSERT_EQ(&*slot, freed);
	EXPECT_EQ(query_gl_version().minor, 5);
	slot.reset();
	KovTest::restore_context();
}

TEST_F(ExtensionFakeContextTest, VersionTextsAndTheGroupsTheyLoad)
{
	struct Case
	{
		const char *text;
		unsigned major, minor;
		bool v12, v13;
	};
	const Case cases[] =
	{
		{ "1.4.0 - Build 7.14", 1, 4, true, true },
		{ "1.2.1", 1, 2, true, false },
		{ "1.1.0", 1, 1, false, false },
		{ "2.0 Mesa", 2, 0, true, true },
		{ "4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5, true, true }
	};
	for(const Case &c: cases)
	{
		SCOPED_TRACE(c.text);
		fake(c.text, "");
		// Clearing both pointers first means the checks see only what this parse loaded: 1.2
		// brings glDrawRangeElements, 1.3 adds glActiveTexture, and later versions have both.
		Kov::GL::glDrawRangeElements = nullptr;
		Kov::GL::glActiveTexture = nullptr;
		const Version &v = query_gl_version();
		EXPECT_EQ(v.major, c.major);
		EXPECT_EQ(v.minor, c.minor);
		EXPECT_EQ(Kov::GL::glDrawRangeElements!=nullptr, c.v12);
		EXPECT_EQ(Kov::GL::glActiveTexture!=nullptr, c.v13);
	}
	query_gl_version();
}

TEST_F(ExtensionFakeContextTest, VersionDemands)
{
	fake("1.2", "");
	EXPECT_NO_THROW(need_gl_version(1, 2));
	EXPECT_NO_THROW(need_gl_version(1, 1));
	EXPECT_EQ(unsupported_message([]{ need_gl_version(1, 3); }), "OpenGL 1.3 is not supported");
	EXPECT_THROW(need_gl_version(2, 0), UnsupportedExtension);

	fake("2.0", "");
	EXPECT_NO_THROW(need_gl_version(1, 3));
	EXPECT_THROW(need_gl_version(2, 1), UnsupportedExtension);
}

TEST_F(ExtensionFakeContextTest, ExtensionListSplitting)
{
	// Spaces, tabs, CR and LF all separate names. Matching is by whole, case-sensitive name, so a
	// prefix or an empty name never matches.
	fake("1.1", "  GL_ARB_shader_objects\t\tGL_EXT_x \r\nGL_y  ");
	EXPECT_TRUE(has_extension("GL_ARB_shader_objects"));
	EXPECT_TRUE(has_extension("GL_EXT_x"));
	EXPECT_TRUE(has_extension("GL_y"));
	EXPECT_FALSE(has_extension(""));
	EXPECT_FALSE(has_extension("GL_ARB_shader"));
	EXPECT_FALSE(has_extension("gl_arb_shader_objects"));
}

TEST_F(ExtensionFakeContextTest, FirstTestLoadsListedGroups)
{
	Kov::GL::glCreateProgramObjectARB = nullptr;
	Kov::GL::glGenFramebuffersEXT = nullptr;
	Kov::GL::glBindAttribLocationARB = nullptr;
	// The first check loads the entry points of every listed extension, even though it asks for an
	// unlisted name, while glBindAttribLocationARB stays null.
	fake("1.1", "GL_ARB_shader_objects GL_EXT_framebuffer_object");
	EXPECT_FALSE(has_extension("GL_KOV_unlisted"));
	EXPECT_NE(Kov::GL::glCreateProgramObjectARB, nullptr);
	EXPECT_NE(Kov::GL::glGenFramebuffersEXT, nullptr);
	EXPECT_EQ(Kov::GL::glBindAttribLocationARB, nullptr);
}

TEST_F(ExtensionFakeContextTest, UnreadableListMeansNoExtensions)
{
	fake("1.1", nullptr);
	EXPECT_FALSE(has_extension("GL_ARB_vertex_buffer_object"));
	EXPECT_THROW(need_extension("GL_ARB_vertex_buffer_object"), UnsupportedExtension);
}
