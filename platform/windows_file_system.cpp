// FileSystem on the Windows API, through the C library's descriptors.
#define _CRT_RAND_S
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/windows_text.h"

namespace gascomp {
namespace {

HANDLE handle_of(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

int last_error() {
  return static_cast<int>(::GetLastError());
}

// Windows 10's rename with POSIX semantics (from version 1607, on NTFS):
// the name is replaced even while other programs hold the older file open,
// provided they share it for deletion (as other runs do). Defined here:
// mingw-w64's headers declare these only for some _WIN32_WINNT values, and
// FILE_RENAME_INFO without its Flags member.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;
constexpr DWORD kRenamePosixSemantics = 0x2;
struct RenameInfoEx {
  DWORD flags;
  HANDLE root_directory;
  DWORD file_name_length;  // in bytes, without the terminating NUL
  WCHAR file_name[1];
};
static_assert(offsetof(RenameInfoEx, root_directory) == offsetof(FILE_RENAME_INFO, RootDirectory) &&
              offsetof(RenameInfoEx, file_name) == offsetof(FILE_RENAME_INFO, FileName));

// The full NT name a rename by handle takes: C:\d\f is \??\C:\d\f,
// \\server\share\f is \??\UNC\server\share\f, and \\?\ and \\.\ names keep
// what follows the prefix.
int nt_name_of(const std::string& path, std::wstring& nt) {
  std::wstring wide;
  if (const int error = widen_utf8(path, wide)) return error;
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return last_error();
  std::wstring full(size, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0) return last_error();
  if (length >= size) return ERROR_FILENAME_EXCED_RANGE;
  full.resize(length);
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) {
    nt = L"\\??\\" + full.substr(4);
  } else if (full.starts_with(L"\\\\")) {
    nt = L"\\??\\UNC\\" + full.substr(2);
  } else {
    nt = L"\\??\\" + full;
  }
  return 0;
}

int rename_posix(const std::string& from, const std::string& to) {
  std::wstring source;
  std::wstring target;
  if (const int error = widen_utf8(from, source)) return error;
  if (const int error = nt_name_of(to, target)) return error;
  const std::size_t name_bytes = target.size() * sizeof(WCHAR);
  const std::size_t size = offsetof(RenameInfoEx, file_name) + name_bytes + sizeof(WCHAR);
  std::vector<std::uint64_t> buffer((size + 7) / 8);
  auto* const info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->root_directory = nullptr;
  info->file_name_length = static_cast<DWORD>(name_bytes);
  std::memcpy(reinterpret_cast<char*>(buffer.data()) + offsetof(RenameInfoEx, file_name),
              target.c_str(), name_bytes + sizeof(WCHAR));
  // The link itself is renamed, not what it points to, as MoveFileEx does.
  const HANDLE handle = ::CreateFileW(
      source.c_str(), DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  const bool renamed =
      ::SetFileInformationByHandle(handle, kFileRenameInfoEx, info, static_cast<DWORD>(size)) != 0;
  const int error = renamed ? 0 : last_error();
  ::CloseHandle(handle);
  return error;
}

// How Windows refuses an operation that the system or the file system
// lacks (the POSIX-semantics rename before Windows 10, on FAT and exFAT,
// on many network shares and under Wine).
bool unsupported(int error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED || error == ERROR_CALL_NOT_IMPLEMENTED;
}

// One rename over the older file, atomic on one volume either way.
// MoveFileEx refuses while anyone else has the older file open.
int replace_once(const std::string& from, const std::string& to) {
  const int error = rename_posix(from, to);
  if (!unsupported(error)) return error;
  std::wstring source;
  std::wstring target;
  if (const int bad = widen_utf8(from, source)) return bad;
  if (const int bad = widen_utf8(to, target)) return bad;
  return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                  : last_error();
}

// Other programs open files for a moment all the time (a virus scanner,
// the search indexer, another run in the same folder), and meanwhile a file
// may be neither replaced nor removed. Such refusals are tried again at
// growing intervals, for 2 s in all; any other error is final at once.
template <typename Operation>
int retried(Operation operation) {
  constexpr ULONGLONG kPatience = 2000;  // milliseconds
  const ULONGLONG start = ::GetTickCount64();
  DWORD pause = 5;
  for (;;) {
    const int error = operation();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION &&
        error != ERROR_LOCK_VIOLATION) {
      return error;
    }
    const ULONGLONG waited = ::GetTickCount64() - start;
    if (waited >= kPatience) return error;
    ::Sleep(static_cast<DWORD>(std::min<ULONGLONG>(pause, kPatience - waited)));
    pause = std::min<DWORD>(pause * 2, 250);
  }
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
  // Windows has no file-size limit to check. The room is allocated
  // without changing the file's length or position; an allocation below
  // the length would cut the file, so a file already as long is left alone.
  int reserve(int fd, std::uint64_t length) override {
    const HANDLE handle = handle_of(fd);
    if (handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(handle, &size)) return last_error();
    if (length <= static_cast<std::uint64_t>(size.QuadPart)) return 0;
    FILE_ALLOCATION_INFO room;
    room.AllocationSize.QuadPart = static_cast<LONGLONG>(length);
    if (::SetFileInformationByHandle(handle, FileAllocationInfo, &room, sizeof room)) return 0;
    const int error = last_error();
    return unsupported(error) ? 0 : error;
  }
  // The permission bits have no counterpart here: a new file is writable,
  // as the file it replaces was.
  int create_unique(std::string& path, unsigned, int& fd) override {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t suffix = path.size() - 6;
    for (int attempt = 0; attempt < 100; ++attempt) {
      for (std::size_t i = suffix; i < path.size(); ++i) {
        unsigned int random = 0;
        if (::rand_s(&random) != 0) return ERROR_GEN_FAILURE;
        path[i] = kLetters[random % (sizeof kLetters - 1)];
      }
      std::wstring wide;
      if (const int error = widen_utf8(path, wide)) return error;
      const HANDLE handle =
          ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        if (::GetLastError() == ERROR_FILE_EXISTS) continue;
        return last_error();
      }
      fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
      if (fd < 0) {
        const int error = last_error();
        ::CloseHandle(handle);
        ::DeleteFileW(wide.c_str());
        return error;
      }
      return 0;
    }
    return ERROR_FILE_EXISTS;
  }
  int rename(const std::string& from, const std::string& to) override {
    return retried([&] { return replace_once(from, to); });
  }
  int remove(const std::string& path) override {
    std::wstring wide;
    if (const int error = widen_utf8(path, wide)) return error;
    return retried([&] { return ::DeleteFileW(wide.c_str()) ? 0 : last_error(); });
  }
};

}  // namespace

FileSystem& system_file_system() {
  static WindowsFileSystem files;
  return files;
}

}  // namespace gascomp
