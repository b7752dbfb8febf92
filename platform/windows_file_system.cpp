// FileSystem on the Windows API, through the C library's descriptors.
#define _CRT_RAND_S
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include "platform/file_system.h"

namespace gascomp {
namespace {

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

int last_error() {
  return static_cast<int>(::GetLastError());
}

class WindowsFileSystem final : public FileSystem {
 public:
  WriteResult write(int fd, const char* data, std::size_t size) override {
    const HANDLE handle = handle_of(fd);
    if (handle == INVALID_HANDLE_VALUE) return {0, ERROR_INVALID_HANDLE};
    const DWORD asked = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(handle, data, asked, &written, nullptr)) return {0, last_error()};
    return {written, 0};
  }
  int close(int fd) override {
    if (::_close(fd) == 0) return 0;
    return _doserrno != 0 ? static_cast<int>(_doserrno) : ERROR_INVALID_HANDLE;
  }
  int truncate(int fd, std::uint64_t length) override {
    const HANDLE handle = handle_of(fd);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    if (!::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle)) {
      return last_error();
    }
    return 0;
  }
  // The permission bits have no counterpart here: a new file is writable,
  // as the file it replaces was.
  int create_unique(std::string& path, unsigned, int& fd) override {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t suffix = path.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
      for (std::size_t i = suffix; i < path.size(); ++i) {
        unsigned int random = 0;
        if (::rand_s(&random) != 0) return ERROR_GEN_FAILURE;
        path[i] = kLetters[random % (sizeof kLetters - 1)];
      }
      const HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_EXISTS) continue;
        return last_error();
      }
      fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
      if (fd < 0) {
        const int error = last_error();
        ::CloseHandle(handle);
        ::DeleteFileA(path.c_str());
        return error;
      }
      return 0;
    }
    return ERROR_FILE_EXISTS;
  }
  // One rename over the older file, atomic on one volume.
  int rename(const std::string& from, const std::string& to) override {
    return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : last_error();
  }
  int remove(const std::string& path) override {
    return ::DeleteFileA(path.c_str()) ? 0 : last_error();
  }
};

}  // namespace

FileSystem& system_file_system() {
  static WindowsFileSystem files;
  return files;
}

}  // namespace gascomp
