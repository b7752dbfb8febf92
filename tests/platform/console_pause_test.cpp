// When the program waits for a key before it ends: only in a console window
// made for it alone.
#include <gtest/gtest.h>

#include "platform/console_pause.h"

namespace gascomp {
namespace {

TEST(ConsolePause, OnlyAConsoleOfItsOwnWaitsForAKey) {
  struct Row {
    const char* started;
    ConsoleFacts facts;
    bool waits;
  };
  const Row rows[] = {
      {"by a double-click: a new console, nothing redirected", {true, 1, true, true}, true},
      {"from a command prompt", {true, 2, true, true}, false},
      {"from a script in a console", {true, 3, true, true}, false},
      {"double-clicked, output redirected", {true, 1, false, true}, false},
      {"double-clicked, input redirected", {true, 1, true, false}, false},
      {"without a console (a service, a pipe)", {false, 0, false, false}, false},
      {"detached, no process list", {true, 0, true, true}, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(should_wait_for_key(row.facts), row.waits) << row.started;
  }
}

}  // namespace
}  // namespace gascomp
