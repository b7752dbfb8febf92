#pragma once

namespace gascomp {

// Whether descriptor `fd` is a terminal that a person watches (a console
// window on Windows), rather than a file, a pipe or the null device. False
// for a closed or invalid descriptor.
bool is_terminal(int fd);

// While it lives, a console window shows the program's UTF-8 text (°C,
// m³/h) as such: on Windows the console's output code page is UTF-8 and
// the one before is put back at the end; elsewhere terminals take UTF-8
// as they are, and nothing changes.
class Utf8Console {
 public:
  Utf8Console();
  ~Utf8Console();
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;

 private:
  unsigned previous_ = 0;  // the code page to put back; 0: none
};

}  // namespace gascomp
