/*
 * Swaps each engine-form mention of the path in an error text for the system form, and puts the
 * system form in front when neither form appears.
 */
#include "game/app/file_error.h"

std::string describe_file_error(const Kov::FS::Path &file, const std::string &what)
{
	const std::string &engine = file.str();
	std::string native = file.native();
	std::string text;
	bool named = false;
	std::string::size_type start = 0;
	// An empty path would match at every position without advancing.
	while(!engine.empty())
	{
		std::string::size_type found = what.find(engine, start);
		if(found==std::string::npos)
			break;
		text.append(what, start, found-start);
		text += native;
		start = found+engine.size();
		named = true;
	}
	text.append(what, start, std::string::npos);
	if(!named && text.find(native)==std::string::npos)
		text = native+": "+text;
	return text;
}
