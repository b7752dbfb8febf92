/*
 * Answers questions about file names through POSIX directory and stat calls, keeping no state
 * between calls.
 */
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/directory.h"

namespace gascomp {

std::string find_name_in_other_case(const char* name) {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return {};
  std::string found;
  while (const struct dirent* entry = ::readdir(directory)) {
    // The exact spelling is skipped; among several others, the first that readdir returns wins.
    if (::strcasecmp(entry->d_name, name) == 0 && std::strcmp(entry->d_name, name) != 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

EntryKind entry_kind(const char* name) {
  struct stat status;
  if (::stat(name, &status) != 0) {
    struct stat link;
    // stat follows links and so fails on a dangling one, which lstat still finds.
    return ::lstat(name, &link) == 0 ? EntryKind::other : EntryKind::none;
  }
  if (S_ISREG(status.st_mode)) return EntryKind::file;
  if (S_ISDIR(status.st_mode)) return EntryKind::directory;
  return EntryKind::other;
}

}  // namespace gascomp
