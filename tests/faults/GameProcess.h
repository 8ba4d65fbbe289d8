#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The tandory binary under the driver, for fault tests: its standard error goes
// to a file the test reads, it can run as another user (so that file modes hold
// for it when the tests run as root), and it can be killed at any moment from
// another thread while the test waits for a reply.
class GameProcess {
 public:
  struct Options {
    std::vector<std::string> args;  // after the binary's name
    std::string stderrFile = "/dev/null";
    std::optional<uid_t> user;  // the user and group to run as
  };

  explicit GameProcess(const Options& options) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      return;
    }
    std::vector<std::string> args = options.args;
    args.insert(args.begin(), TANDORY_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int err = open(options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      if (err >= 0) dup2(err, 2);
      if (options.user && (setgid(*options.user) != 0 || setuid(*options.user) != 0)) _exit(126);
      execv(TANDORY_BINARY, argv.data());
      _exit(127);
    }
    if (err >= 0) close(err);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }

  ~GameProcess() {
    if (in_) fclose(in_);
    if (out_) fclose(out_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0 && in_ && out_; }

  // Sends one command and reads its reply; null when the process gave none (it died).
  nlohmann::json Send(const nlohmann::json& command) {
    std::fputs((command.dump() + "\n").c_str(), in_);
    std::fflush(in_);
    std::string reply;
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') reply.push_back(static_cast<char>(c));
    if (c != '\n' || reply.empty()) return nullptr;
    return nlohmann::json::parse(reply, nullptr, false);
  }
  nlohmann::json Send(const char* line) { return Send(nlohmann::json::parse(line)); }

  // SIGKILL now; safe from another thread until Wait() has returned.
  void Kill() const {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }

  // The exit code, or -1 when the process was killed or could not be waited for.
  int Wait() {
    if (in_) fclose(std::exchange(in_, nullptr));
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  bool waited_ = false;
};
