#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown by a driver command to refuse it: the driver answers
// {"ok":false,"error":what()} and goes on with the next line. The message is
// one line that says what was wrong ("wait: \"seconds\" must be a number").
class DriverError : public std::runtime_error {
 public:
  explicit DriverError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
