// A fresh folder under the system's temporary folder, removed with its
// contents when the test ends.
#ifndef KOV_TESTS_IO_TEMP_DIR_H_
#define KOV_TESTS_IO_TEMP_DIR_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class TempDir
{
private:
	std::string path;

public:
	TempDir(): TempDir(std::filesystem::temp_directory_path().string()) { }
	explicit TempDir(const std::string &parent)
	{
		std::string tmpl = parent+"/kov-test-XXXXXX";
		if(!mkdtemp(&tmpl[0]))
			throw std::runtime_error("mkdtemp failed");
		path = tmpl;
	}
	~TempDir()
	{
		std::error_code ec;
		std::filesystem::remove_all(path, ec);
	}
	TempDir(const TempDir &) = delete;
	TempDir &operator=(const TempDir &) = delete;

	std::string operator/(const std::string &name) const { return path+"/"+name; }
	const std::string &str() const { return path; }

	// Direct file access, bypassing the engine's streams and their locks.
	void write(const std::string &name, const std::string &content) const
	{
		std::ofstream out(*this/name, std::ios::binary);
		out << content;
	}
	std::string read(const std::string &name) const
	{
		std::ifstream in(*this/name, std::ios::binary);
		std::ostringstream ss;
		ss << in.rdbuf();
		return ss.str();
	}
};

#endif
