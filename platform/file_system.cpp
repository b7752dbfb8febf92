/*
 * Pushes a whole buffer through a FileSystem, advancing past what each write took.
 */
#include "platform/file_system.h"

#include "platform/error_reason.h"

namespace gascomp {

int write_all(FileSystem& files, int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const WriteResult result = files.write(fd, data, size);
    if (result.error != 0) return result.error;
    // Without this, a write that takes nothing would loop forever.
    if (result.written == 0) return error_no_progress();
    data += result.written;
    size -= result.written;
  }
  return 0;
}

}  // namespace gascomp
