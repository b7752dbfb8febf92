#pragma once

#include <string>

namespace gascomp {

// A name in the current directory that equals `name` but for the case of
// its ASCII letters ("dcomp.dat" for "DCOMP.DAT"); empty when there is none.
std::string find_name_in_other_case(const char* name);

}  // namespace gascomp
