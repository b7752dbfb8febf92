#pragma once

namespace gascomp {

// Whether descriptor `fd` is a terminal that a person watches (a console
// window on Windows), rather than a file, a pipe or the null device. False
// for a closed or invalid descriptor.
bool is_terminal(int fd);

}  // namespace gascomp
