// A file-system path kept in one normalised form, components joined by
// backslashes, so that paths from data files, system folders and literals
// compare and print alike.
#ifndef KOV_FS_PATH_H_
#define KOV_FS_PATH_H_

#include <cstddef>
#include <iterator>
#include <string>

namespace Kov {
namespace FS {

class Path
{
public:
	class Iterator
	{
	public:
		using iterator_category = std::bidirectional_iterator_tag;
		using value_type = std::string;
		using difference_type = std::ptrdiff_t;
		using pointer = const std::string *;
		using reference = std::string;

	private:
		const std::string *path;
		std::string::size_type start;
		std::string::size_type end;

		friend class Path;

		Iterator(const std::string &, bool at_end);

	public:
		Iterator &operator++();
		Iterator operator++(int);
		Iterator &operator--();
		Iterator operator--(int);
		std::string operator*() const;
		bool operator==(const Iterator &i) const { return start==i.start && end==i.end; }
		bool operator!=(const Iterator &i) const { return !(*this==i); }
	};

	typedef Iterator iterator;
	typedef Iterator const_iterator;

private:
	std::string path;

public:
	Path() { }
	Path(const std::string &);
	Path(const char *);

	const std::string &str() const { return path; }
	const char *c_str() const { return path.c_str(); }
	// The form the operating system takes, with forward slashes.  Every path
	// handed to a system call goes through here.
	std::string native() const;

	unsigned size() const;
	bool empty() const { return path.empty(); }
	Iterator begin() const { return Iterator(path, false); }
	Iterator end() const { return Iterator(path, true); }
	// Negative indices count from the end; out of range gives "".
	std::string operator[](int) const;

	bool is_absolute() const;
	Path subpath(unsigned start, unsigned count) const;

	Path &operator/=(const Path &);

private:
	void init(const std::string &);
	void add_component(const std::string &);
};

Path operator/(const Path &, const Path &);
// Paths compare ignoring ASCII case.
bool operator==(const Path &, const Path &);
bool operator!=(const Path &, const Path &);

} // namespace FS
} // namespace Kov

#endif
