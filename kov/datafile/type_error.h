// The error for statement arguments that do not fit their keyword (count or
// type) and for collection items of the wrong type.
#ifndef KOV_DATAFILE_TYPE_ERROR_H_
#define KOV_DATAFILE_TYPE_ERROR_H_

#include <string>

#include "kov/core/exception.h"

namespace Kov {
namespace DataFile {

class TypeError: public Exception
{
public:
	explicit TypeError(const std::string &m): Exception(m) { }
	~TypeError() throw() override { }
};

} // namespace DataFile
} // namespace Kov

#endif
