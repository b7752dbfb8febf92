#include <windows.h>

#include <string>

#include "platform/directory.h"
#include "platform/windows_text.h"

namespace gascomp {

// File names here are not case-sensitive: "dcomp.dat" opens as DCOMP.DAT.
std::string find_name_in_other_case(const char*) {
  return {};
}

// The name is UTF-8.
EntryKind entry_kind(const char* name) {
  std::wstring wide;
  if (widen_utf8(name, wide) != 0) return EntryKind::none;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::none;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::directory;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::other;
  return EntryKind::file;
}

}  // namespace gascomp
