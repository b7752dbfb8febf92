#include "tests/app/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gascomp::testing {
namespace {

constexpr const char* kSetpriv = "/usr/bin/setpriv";

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gascomp-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  ::chmod(path_.c_str(), 0755);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A directory made unwritable by a test must be writable again to be removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ScratchDir::read(const std::string& name) const {
  return slurp(file(name));
}

bool ScratchDir::exists(const std::string& name) const {
  struct stat info;
  return ::lstat(file(name).c_str(), &info) == 0;
}

bool can_run_unprivileged() {
  return ::geteuid() != 0 || ::access(kSetpriv, X_OK) == 0;
}

RunResult run_gascomp(const std::string& dir, const RunOptions& options) {
  ScratchDir capture;
  ::chmod(capture.path().c_str(), 0777);
  const std::string out_path =
      options.stdout_path.empty() ? capture.file("stdout") : options.stdout_path;
  const std::string err_path = capture.file("stderr");
  const bool drop = options.unprivileged && ::geteuid() == 0;

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (drop) {
      ::execl(kSetpriv, kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
              GASCOMP_BINARY, static_cast<char*>(nullptr));
    } else {
      ::execl(GASCOMP_BINARY, GASCOMP_BINARY, static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult result;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  if (options.stdout_path.empty()) result.out = slurp(out_path);
  result.err = slurp(err_path);
  return result;
}

}  // namespace gascomp::testing
