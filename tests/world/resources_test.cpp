/*
 * Exercises Resources on a temporary folder: the order in which load_directory reads a folder's
 * .data files, the noise textures it makes and the images it reads by name, and how texture,
 * shader and sound items come out when shaders or sound are unavailable. It also checks how
 * ui_resources blocks gather into their own collection. Each test gets a fresh TempDir and
 * Resources from the fixture. load_error writes its text to test.data and loads that one file, so
 * a test can call it more than once against the same Resources and see duplicates.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "game/world/resources.h"
#include "kov/al/buffer.h"
#include "kov/gl/extension.h"
#include "kov/gl/material.h"
#include "kov/gl/program.h"
#include "kov/gl/texture_2d.h"
#include "kov/gl/volume_texture.h"
#include "tests/al/ogg_fixture.h"
#include "tests/io/temp_dir.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/test_images.h"

using KovTest::error_of;

namespace {

class ResourcesTest: public ::testing::Test
{
protected:
	TempDir dir;
	Resources resources;

	void SetUp() override
	{
		// The shared context is current for every test of this program.
		KovTest::reset_view();
	}

	// Returns the message error_of gives for the load, which is "(nothing thrown)" when the file
	// loads.
	std::string load_error(const std::string &text)
	{
		dir.write("test.data", text);
		return error_of<Kov::Exception>([&] { resources.load_file(dir/"test.data"); });
	}
};

} // namespace

TEST_F(ResourcesTest, FolderFilesLoadInByteOrderOfTheirNames)
{
	// Every file names the same item: the second file loaded fails.
	std::filesystem::create_directory(dir/"data");
	// Byte order puts 10.data, 9.data, B.data, a.data; x.DATA and x.data.bak are never loaded, or
	// the last load below would meet a second m.
	for(const char *name: { "a.data", "B.data", "9.data", "10.data", "x.DATA", "x.data.bak" })
		dir.write(std::string("data/")+name, "material \"m\" { };");
	// Each round removes the first name left, so the error moves on: 10 loads before 9, then 9
	// before B, then B before a.
	for(const char *expected: { "9.data", "B.data", "a.data" })
	{
		Resources fresh;
		std::string error = error_of<Kov::Exception>([&] { fresh.load_directory(dir/"data"); });
		EXPECT_EQ(dir/"data/"+expected+":1:\nDuplicate key in collection (m)", error);
		EXPECT_EQ(dir/"data", fresh.get_path().native());
		// The first of the order goes, so the next pair is compared.
		std::list<std::string> left;
		for(const auto &e: std::filesystem::directory_iterator(dir/"data"))
			if(e.path().extension()==".data")
				left.push_back(e.path().filename());
		left.sort();
		std::filesystem::remove(dir/"data/"+left.front());
	}
	// Only a.data is left, so this load succeeds.
	Resources last;
	last.load_directory(dir/"data");
	EXPECT_EQ(std::list<std::string>{ "m" }, last.get_names<Kov::GL::Material>());
}

TEST_F(ResourcesTest, NoiseTexturesAreGeneratedAndKept)
{
	// The folder holds no files, yet the noise names still resolve: they are generated, not read.
	resources.load_directory(dir.str());
	using Kov::GL::Texture;
	for(const char *name: { "noise3d", "noise3d_big" })
		EXPECT_NE(nullptr, dynamic_cast<Kov::GL::VolumeTexture *>(resources.get<Texture>(name))) << name;
	for(const char *name: { "noise", "noise2", "noise.png", "noise3" })
		EXPECT_NE(nullptr, dynamic_cast<Kov::GL::Texture2D *>(resources.get<Texture>(name))) << name;
	// The same name gives the same object each time, and each noise name its own one.
	EXPECT_EQ(resources.get<Texture>("noise"), resources.get<Texture>("noise"));
	EXPECT_NE(resources.get<Texture>("noise"), resources.get<Texture>("noise2"));

	// Any other name is an image file of the folder, also in a sub-folder.
	std::string image = KovTest::write_image("noisy.png", 2, 2, GL_RGB, std::vector<unsigned char>(12, 200));
	std::filesystem::create_directory(dir/"sub");
	std::filesystem::copy_file(image, dir/"sub/noisy.png");
	auto *noisy = dynamic_cast<Kov::GL::Texture2D *>(resources.get<Texture>("sub/noisy.png"));
	ASSERT_NE(nullptr, noisy);
	EXPECT_EQ(2u, noisy->get_width());
	// A failed lookup throws and leaves no entry behind.
	EXPECT_THROW(resources.get<Texture>("missing.png"), Kov::Exception);
	EXPECT_FALSE(resources.contains("missing.png"));
}

TEST_F(ResourcesTest, TextureItemsAreGeneralTextures)
{
	EXPECT_EQ("(nothing thrown)", load_error("texture \"t\" { storage RGB 1 1 0; raw_data \"abc\"; };"));
	EXPECT_NE(nullptr, resources.get<Kov::GL::Texture>("t"));
	// The texture keyword stores a general Texture, so a lookup as Texture2D fails.
	EXPECT_EQ("Type mismatch on item 't'", error_of<Kov::Exception>([&] { resources.get<Kov::GL::Texture2D>("t"); }));
}

TEST_F(ResourcesTest, ShadersWithoutSupportAreEmptyEntries)
{
	{
		// Within this scope the context reports version 1.1 and no extensions, so shader items
		// load as null entries instead of failing.
		KovTest::FakeContextStrings strings("1.1", "");
		EXPECT_EQ("(nothing thrown)", load_error("shader \"s\" { vertex_shader \"void main() { }\"; };"));
		EXPECT_TRUE(resources.contains("s"));
		EXPECT_EQ(nullptr, resources.get<Kov::GL::Program>("s"));
		std::filesystem::create_directory(dir/"loose");
		dir.write("loose/p.shader", "vertex_shader \"void main() { }\";");
		resources.load_directory(dir/"loose");
		EXPECT_EQ(nullptr, resources.get<Kov::GL::Program>("p.shader"));
		EXPECT_TRUE(resources.contains("p.shader"));
	}
	// Once the fake strings are gone, the null entry still holds the name s.
	EXPECT_EQ(dir/"test.data:1:\nDuplicate key in collection (s)", load_error("shader \"s\" { };"));
}

TEST_F(ResourcesTest, SoundsFromTheFolderOrSilent)
{
	KovTest::NullOutput output;
	dir.write("beep.ogg", KovTest::encode_ogg(1, 22050, 2205));
	resources.load_directory(dir.str());
	EXPECT_NE(nullptr, resources.get<Kov::AL::Buffer>("beep.ogg"));
	// Read on demand, then declared: a duplicate.
	EXPECT_EQ(dir/"test.data:1:\nDuplicate key in collection (beep.ogg)", load_error("sound \"beep.ogg\" { };"));

	Resources silent;
	// A silent Resources keeps null buffers for both declared and folder sounds, and data that is
	// not even ogg throws nothing.
	silent.set_silent(true);
	silent.load_directory(dir.str());
	dir.write("test.data", "sound \"a\" { sound_data \"not even ogg\"; };");
	silent.load_file(dir/"test.data");
	EXPECT_EQ(nullptr, silent.get<Kov::AL::Buffer>("a"));
	EXPECT_EQ(nullptr, silent.get<Kov::AL::Buffer>("beep.ogg"));
}

TEST_F(ResourcesTest, UiResourceBlocksAddUp)
{
	dir.write("a.data", "ui_resources { texture \"t1\" { storage RGB 1 1 0; raw_data \"abc\"; }; };");
	dir.write("b.data", "ui_resources { texture \"t2\" { storage RGB 1 1 0; raw_data \"abc\"; }; };");
	resources.load_directory(dir.str());
	Kov::GLtk::Resources &ui = resources.get_ui_resources();
	// The blocks of both files land in the one ui collection, whose path is the folder, and none
	// of their items show in the main one.
	EXPECT_EQ((std::list<std::string>{ "t1", "t2" }), ui.get_names<Kov::GL::Texture2D>());
	EXPECT_EQ(dir.str(), ui.get_path().native());
	EXPECT_FALSE(resources.contains("t1"));
}
