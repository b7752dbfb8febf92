/*
 * Turns errno values into strerror's text; lack of progress counts as EIO.
 */
#include <cerrno>
#include <cstring>

#include "platform/error_reason.h"

namespace gascomp {

std::string error_reason(int error_number) {
  return std::strerror(error_number);
}

int error_no_progress() {
  return EIO;
}

}  // namespace gascomp
