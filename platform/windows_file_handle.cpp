#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

#include "platform/file_handle.h"
#include "platform/windows_text.h"

namespace gascomp {

void FileHandle::reset(int fd) {
  if (fd_ >= 0) ::_close(fd_);
  fd_ = fd;
}

ReadResult read_some(int fd, unsigned char* into, std::size_t most) {
  const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return {0, ERROR_INVALID_HANDLE};
  DWORD got = 0;
  const DWORD asked = most > 0x10000000 ? 0x10000000 : static_cast<DWORD>(most);
  if (::ReadFile(handle, into, asked, &got, nullptr)) return {got, 0};
  const DWORD error = ::GetLastError();
  // A pipe whose writer has gone is the end of the data.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, 0};
  return {0, static_cast<int>(error)};
}

// Read in binary, shared with other programs for reading, writing and
// deleting, as the case file may be open in an editor. A directory is
// refused by the system itself (access denied). The name is UTF-8.
FileHandle open_for_reading(const char* name, int& error) {
  std::wstring wide;
  error = widen_utf8(name, wide);
  if (error != 0) return FileHandle();
  const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(::GetLastError());
    return FileHandle();
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    error = static_cast<int>(::GetLastError());
    ::CloseHandle(handle);
    return FileHandle();
  }
  return FileHandle(fd);
}

}  // namespace gascomp
