// Holds a file open the way a virus scanner, the search indexer or an
// editor showing it does: for reading, shared for reading, writing and
// deletion. For the tests of runs that replace the file meanwhile.
//
// Usage: file_holder NAME PATTERN MILLISECONDS
// Opens NAME, prints "held", waits until a file matching PATTERN exists,
// then keeps NAME open MILLISECONDS longer. Ends with 0; with 1 when NAME
// cannot be opened, 2 when nothing matched PATTERN within 10 s, 3 on a
// wrong command line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool exists(const char* pattern) {
  WIN32_FIND_DATAA found;
  const HANDLE search = ::FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  ::FindClose(search);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: file_holder NAME PATTERN MILLISECONDS\n");
    return 3;
  }
  const HANDLE held =
      ::CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "file_holder: cannot open %s: error %lu\n", argv[1], ::GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  int status = 2;
  for (int waited = 0; waited < 10000; waited += 5) {
    if (exists(argv[2])) {
      status = 0;
      break;
    }
    ::Sleep(5);
  }
  if (status == 0) ::Sleep(static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
  ::CloseHandle(held);
  return status;
}
