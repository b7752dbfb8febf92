/* Starts two programs many times each, in turns, in one directory, with
   standard output sent to /dev/null, and prints the best mean wall time
   per run of each and their ratio.
   Usage: spawn_timer DIR RUNS NAME_A PROG_A NAME_B PROG_B [TARGET] */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Mean seconds per run of `runs` runs of `program`. */
static double time_runs(const char* program, int runs, posix_spawn_file_actions_t* actions) {
  char* argv[] = {(char*)program, NULL};
  const double start = now();
  for (int n = 0; n < runs; ++n) {
    pid_t pid;
    if (posix_spawn(&pid, program, actions, NULL, argv, environ) != 0) {
      perror(program);
      exit(1);
    }
    int status;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fprintf(stderr, "%s failed\n", program);
      exit(1);
    }
  }
  return (now() - start) / runs;
}

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    fprintf(stderr, "usage: %s DIR RUNS NAME_A PROG_A NAME_B PROG_B [TARGET]\n", argv[0]);
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    perror(argv[1]);
    return 1;
  }
  const int runs = atoi(argv[2]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  double best_a = 1e9, best_b = 1e9;
  for (int round = 0; round < 10; ++round) {
    const double a = time_runs(argv[4], runs / 10 + 1, &actions);
    const double b = time_runs(argv[6], runs / 10 + 1, &actions);
    if (a < best_a) best_a = a;
    if (b < best_b) best_b = b;
  }
  printf("  %-24s %.3f ms per run\n", argv[3], best_a * 1e3);
  printf("  %-24s %.3f ms per run\n", argv[5], best_b * 1e3);
  if (argc == 8) {
    printf("  ratio                    %.3f (target <= %s)\n", best_a / best_b, argv[7]);
  } else {
    printf("  ratio                    %.3f\n", best_a / best_b);
  }
  return 0;
}
