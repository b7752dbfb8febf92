/*
 * Runs the built binary as a child process for the tests, in one of two ways. run_gascomp applies
 * its options between fork and exec, waits for the child, and returns the exit status with the
 * captured text. start_gascomp sends the output to /dev/null and returns the pid at once, leaving
 * the caller to signal and reap it. A child that fails before exec leaves through _exit: 126 marks
 * a failed open or chdir, 125 a failed setrlimit, 127 a failed exec.
 */
#include "tests/app/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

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
    // Opened before chdir, so a relative stdout_path is taken from the caller's directory, and
    // before setpriv, so the descriptors outlive the change of user.
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // An open that landed on its own target number must stay open: dup2 did nothing there, and
    // closing it would lose the stream.
    if (out > 2) ::close(out);
    if (err > 2) ::close(err);
    for (const int fd : options.closed)
      ::close(fd);
    if (options.file_size_limit >= 0) {
      const rlim_t limit = static_cast<rlim_t>(options.file_size_limit);
      const struct rlimit size_limit = {limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &size_limit) != 0) ::_exit(125);
    }
    if (options.open_file_limit >= 0) {
      // Counted from the standard three: nothing else inherited.
      for (int fd = 3; fd < 1024; ++fd)
        ::close(fd);
      // The limit is one above the highest descriptor number allowed: 5 leaves 3 and 4 for the
      // program to open.
      const rlim_t limit = static_cast<rlim_t>(options.open_file_limit);
      const struct rlimit file_limit = {limit, limit};
      if (::setrlimit(RLIMIT_NOFILE, &file_limit) != 0) ::_exit(125);
    }
    if (drop) {
      std::vector<const char*> argv = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                                       GASCOMP_BINARY};
      for (const std::string& argument : options.arguments)
        argv.push_back(argument.c_str());
      argv.push_back(nullptr);
      ::execv(kSetpriv, const_cast<char* const*>(argv.data()));
    } else {
      std::vector<const char*> argv = {GASCOMP_BINARY};
      for (const std::string& argument : options.arguments)
        argv.push_back(argument.c_str());
      argv.push_back(nullptr);
      ::execv(GASCOMP_BINARY, const_cast<char* const*>(argv.data()));
    }
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  RunResult result;
  // Death by a signal becomes a negative number, -9 for SIGKILL, so it cannot be mistaken for an
  // exit code of 0 to 255.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  if (options.stdout_path.empty()) result.out = slurp(out_path);
  result.err = slurp(err_path);
  return result;
}

int start_gascomp(const std::string& dir, const std::vector<std::string>& arguments) {
  // Built before fork, so the child allocates nothing before exec; callers may have other threads
  // running, as the concurrent-reader test does.
  std::vector<const char*> argv = {GASCOMP_BINARY};
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(GASCOMP_BINARY, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  return pid;
}

}  // namespace gascomp::testing
