// Arbitrary bytes as DCOMP.DAT through the program's own run, in process,
// in a scratch directory. Every run must end in one of the legal ways: a
// complete report of the exact size for its type in both outputs, or one of
// the two message lines with nothing written to the result file.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/run_driver.h"

namespace {

int scratch_dir = -1;
int home_dir = -1;
int console_fd = -1;
int error_fd = -1;
std::string scratch_path;

// The scratch directory goes when the fuzzer exits, so runs leave nothing in
// the temporary directory.
void remove_scratch() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_path, ignored);
}

std::string contents(int fd) {
  std::string text;
  char chunk[4096];
  for (off_t offset = 0;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

void reset(int fd) {
  if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) std::abort();
}

void fail(const char* why, const std::string& console) {
  std::fprintf(stderr, "illegal outcome: %s\nconsole: %s\n", why, console.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "gascomp-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  scratch_path = pattern;
  std::atexit(remove_scratch);
  scratch_dir = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY);
  home_dir = ::open(".", O_RDONLY | O_DIRECTORY);
  console_fd = ::memfd_create("console", 0);
  error_fd = ::memfd_create("errors", 0);
  if (scratch_dir < 0 || home_dir < 0 || console_fd < 0 || error_fd < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (::fchdir(scratch_dir) != 0) std::abort();
  ::unlink("RCOMP.RES");
  const int case_file = ::open("DCOMP.DAT", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (case_file < 0 || ::write(case_file, data, size) != static_cast<ssize_t>(size)) std::abort();
  ::close(case_file);
  reset(console_fd);
  reset(error_fd);

  gascomp::CaseData record;
  const gascomp::ExitStatus status = gascomp::run_case_with(record, {console_fd, error_fd});
  const std::string console = contents(console_fd);
  const int result = ::open("RCOMP.RES", O_RDONLY);
  const std::string file = result >= 0 ? contents(result) : "(absent)";
  if (result >= 0) ::close(result);
  if (::fchdir(home_dir) != 0) std::abort();

  const std::string errors = contents(error_fd);
  if (status == gascomp::ExitStatus::completed) {
    if (!errors.empty()) fail("standard error text after a completed run", console);
    const bool adiabatic = file.size() == 1644 && console.size() == 1575;
    const bool polytropic = file.size() == 2035 && console.size() == 2035;
    if (!adiabatic && !polytropic) fail("a report of the wrong size", console);
  } else if (status == gascomp::ExitStatus::case_rejected) {
    if (console != "   DATA FILE DOES NOT EXIST\r\n" &&
        console != "   ERROR MESSAGE IN THE DATA VALUE\r\n") {
      fail("a message other than the two", console);
    }
    if (!file.empty()) fail("a result file that is not empty", console);
    // One diagnostic line says why.
    if (errors.rfind("gascomp: DCOMP.DAT: ", 0) != 0 || errors.find('\n') != errors.size() - 1) {
      fail("a rejection without its one diagnostic line", console);
    }
  } else {
    fail("an unexpected exit status", console);
  }
  return 0;
}
