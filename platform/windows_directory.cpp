#include "platform/directory.h"

namespace gascomp {

// File names here are not case-sensitive: "dcomp.dat" opens as DCOMP.DAT.
std::string find_name_in_other_case(const char*) {
  return {};
}

}  // namespace gascomp
