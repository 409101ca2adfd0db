#include "tests/pack/pack_host.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/pack/pack_files.h"

namespace KovTest {

InFolder::InFolder(const std::string &dir)
{
	char buf[4096];
	previous = getcwd(buf, sizeof(buf)) ? buf : ".";
	EXPECT_EQ(chdir(dir.c_str()), 0);
}

InFolder::~InFolder()
{
	EXPECT_EQ(chdir(previous.c_str()), 0);
}

std::set<std::string> load_pack(Resources &res)
{
	std::set<std::string> skipped;
	Resources::Loader loader(res);
	for(const std::string &f: pack_files())
		for(const Kov::DataFile::Statement &st: read_statements(f))
		{
			// Layouts are built on a window, which these tests have none of;
			// the layout tests load them.
			if(st.keyword=="userinterface")
			{
				skipped.insert(st.keyword);
				continue;
			}
			try
			{
				loader.load_statement(st);
			}
			catch(const Kov::KeyError &e)
			{
				if(e.get_key()!=st.keyword)
					throw;
				skipped.insert(st.keyword);
			}
		}
	return skipped;
}

} // namespace KovTest
