#pragma once

#include <string>
#include <vector>

namespace engine {

// How a driver command is written and what it does, as the driver's "help"
// and `play --help` show it. Each form is one way to write the command: JSON
// with capitals for the values, [...] around fields that may be left out, and
// `widget` for "path":P or "name":N[,"under":U].
struct CommandUsage {
  std::vector<std::string> forms;
  std::string meaning;  // a few words: what it does and what it answers
};

}  // namespace engine
