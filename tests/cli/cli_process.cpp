/*
 * Starts the built binary in a child process and returns its exit status and captured output.
 * run_cli points the child's streams at files in a scratch directory, waits for it to end, and
 * then reads the files back through file_bytes. With files instead of pipes, a long output cannot
 * block the child while the parent waits.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gascomp::testing {

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CliRun run_cli(const std::string& dir, const std::vector<std::string>& args,
               const std::string& stdout_path) {
  ScratchDir capture;
  const std::string out_path = stdout_path.empty() ? capture.file("stdout") : stdout_path;
  const std::string err_path = capture.file("stderr");
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(GASCOMP_BINARY));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(GASCOMP_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  CliRun run;
  // A child ended by a signal gives the negated signal number: signal 11 becomes -11, which no
  // normal exit status can equal.
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  if (stdout_path.empty()) run.out = file_bytes(out_path);
  run.err = file_bytes(err_path);
  return run;
}

}  // namespace gascomp::testing
