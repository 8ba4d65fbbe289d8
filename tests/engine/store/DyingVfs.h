#pragma once

// A file layer for SQLite that forwards to the real one and kills the process
// at a chosen call that changes a file (write, truncate, sync). A write chosen
// to die writes only the first half of its bytes first, so the file holds a
// torn page as after a kill in the middle of the system call. Counting starts
// when DieAt() is called, so a test can kill a flush at each of its steps in
// turn. For forked children of crash tests only: the process never returns
// from the chosen call.
class DyingVfs {
 public:
  // Makes the layer SQLite's default for every connection opened afterwards.
  static void Install();
  // Restarts the count; the process dies at the call'th changing call from now. 0 never dies.
  static void DieAt(int call);
  // Changing calls since the last DieAt().
  static int calls();
};
