#define _GNU_SOURCE /* mkostemp */
/* The floor for a whole run: reads DCOMP.DAT, writes the same console
   records one write each and the same result file in one block, with the
   report bytes built in (minimal_report.h, made by whole_run.sh). The
   result file is replaced as gascomp replaces it (a new file beside it
   with the old one's permissions, renamed over it), or, built with
   -DIN_PLACE, overwritten in place and cut. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "minimal_report.h"

int main(void) {
  char buffer[16384];
  int in = open("DCOMP.DAT", O_RDONLY);
  if (in < 0) return 1;
  while (read(in, buffer, sizeof buffer) > 0) {
  }
  int out = open("RCOMP.RES", O_WRONLY | O_CREAT, 0666);
  if (out < 0) return 1;
  unsigned start = 0;
  for (unsigned n = 0; n + 1 < sizeof console_bytes; ++n) {
    if (console_bytes[n] == '\n') {
      if (write(1, console_bytes + start, n + 1 - start) < 0) return 1;
      start = n + 1;
    }
  }
#ifdef IN_PLACE
  if (write(out, file_bytes, sizeof file_bytes - 1) < 0) return 1;
  if (ftruncate(out, sizeof file_bytes - 1) != 0) return 1;
#else
  struct stat info;
  if (fstat(out, &info) != 0 || lstat("RCOMP.RES", &info) != 0) return 1;
  char name[] = ".RCOMP.RES.XXXXXX";
  int replacement = mkostemp(name, O_CLOEXEC);
  if (replacement < 0 || fchmod(replacement, info.st_mode & 07777) != 0) return 1;
  if (write(replacement, file_bytes, sizeof file_bytes - 1) < 0) return 1;
  if (close(replacement) != 0 || rename(name, "RCOMP.RES") != 0) return 1;
#endif
  close(out);
  close(in);
  return 0;
}
