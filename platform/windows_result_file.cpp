// The result file on Windows: opened in place (shared, so other programs
// can read it), replaced through a new file and MoveFileEx.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <utility>

#include "platform/result_file.h"
#include "platform/windows_text.h"

namespace gascomp {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int descriptor_of(HANDLE handle, int flags) {
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (fd < 0) ::CloseHandle(handle);
  return fd;
}

}  // namespace

ResultFile ResultFile::open(const char* name, FileSystem& files) {
  ResultFile file(files);
  // The name is UTF-8.
  std::wstring wide;
  if (const int error = widen_utf8(name, wide)) {
    file.open_error_ = error;
    return file;
  }
  // Created when absent, never cut here. A file marked read-only is never
  // opened for writing, whatever rights the user has.
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  const bool read_only =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  HANDLE handle = read_only ? INVALID_HANDLE_VALUE
                            : ::CreateFileW(wide.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    file.fd_ = descriptor_of(handle, _O_WRONLY);
  } else {
    // A read-only file is accepted for reading and fails at its first
    // write, with the reason kept from here.
    file.open_error_ = read_only ? ERROR_ACCESS_DENIED : static_cast<int>(::GetLastError());
    if (file.open_error_ != ERROR_ACCESS_DENIED) return file;
    handle = ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return file;
    file.fd_ = descriptor_of(handle, _O_RDONLY);
  }
  if (file.fd_ < 0) return file;
  file.regular_ = ::GetFileType(handle) == FILE_TYPE_DISK;
  if (file.regular_ && file.writable()) file.plan_replacement(name);
  return file;
}

bool ResultFile::is_regular(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_DISK;
}

// The new file goes beside the name itself; the name is what is replaced.
void ResultFile::plan_replacement(const char* name) {
  std::string target = name;
  const std::size_t slash = target.find_last_of("/\\");
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  new_file_pattern_ = target.substr(0, base) + "." + target.substr(base) + ".XXXXXX";
  target_ = std::move(target);
  replace_ = true;
}

// A new file has its creator as owner here; nothing to keep.
void ResultFile::keep_owner(int) const {}

}  // namespace gascomp
