#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Turns a host name into numeric addresses ("127.0.0.1", "::1"); an empty list
// when the name has none. It may block for as long as the system resolver
// takes: HttpClient only ever calls it off the frame thread, and may have
// stopped waiting for the answer by the time it comes. Each lookup's thread
// holds its own copy, so whatever a resolver captures must outlive its client.
using NameResolver = std::function<std::vector<std::string>(const std::string& host)>;

// The system's resolver (getaddrinfo: /etc/hosts, then DNS).
std::vector<std::string> ResolveWithSystem(const std::string& host);

}  // namespace engine
