/*
 * Searches the current directory for a name spelled in other letter case; empty means none, or an
 * unreadable directory.
 */
#include <dirent.h>
#include <strings.h>

#include <cstring>

#include "platform/directory.h"

namespace gascomp {

std::string find_name_in_other_case(const char* name) {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return {};
  std::string found;
  while (const struct dirent* entry = ::readdir(directory)) {
    if (::strcasecmp(entry->d_name, name) == 0 && std::strcmp(entry->d_name, name) != 0) {
      // Copied, since closedir invalidates the entry.
      found = entry->d_name;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

}  // namespace gascomp
