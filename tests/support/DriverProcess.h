#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The tandory binary started with pipes on its standard input and output, for
// talking to it line by line as the automation driver's client does. Its
// standard error goes to a file (none by default); fault tests also run it as
// another user (so that file modes hold for it when the tests run as root) and
// kill it at any moment from another thread while the test waits for a reply.
class DriverProcess {
 public:
  struct Options {
    std::vector<std::string> args;  // after the binary's name
    std::string stderrFile = "/dev/null";
    std::optional<uid_t> user;  // the user and group to run as
    // The largest file it may write (RLIMIT_FSIZE), as a full disk would stop it; none by default.
    std::optional<rlim_t> fileSizeLimit = std::nullopt;
  };

  explicit DriverProcess(std::vector<std::string> args)
      : DriverProcess(Options{std::move(args), "/dev/null", std::nullopt}) {}
  explicit DriverProcess(const Options& options) {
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
      if (options.fileSizeLimit) {
        // A write past the limit then fails with EFBIG instead of ending the process.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
      }
      execv(TANDORY_BINARY, argv.data());
      _exit(127);
    }
    if (err >= 0) close(err);
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }

  ~DriverProcess() {
    CloseInput();
    if (out_) fclose(out_);
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  DriverProcess(const DriverProcess&) = delete;
  DriverProcess& operator=(const DriverProcess&) = delete;

  bool started() const { return pid_ > 0 && in_ && out_; }
  pid_t pid() const { return pid_; }

  // Sends one line and reads the reply line; null when the process gave none (it died).
  nlohmann::json Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
    std::string reply;
    int c;
    while ((c = std::fgetc(out_)) != EOF && c != '\n') reply.push_back(static_cast<char>(c));
    if (c != '\n' || reply.empty()) return nullptr;
    return nlohmann::json::parse(reply, nullptr, false);
  }
  nlohmann::json Send(const char* line) { return Send(std::string(line)); }
  nlohmann::json Send(const nlohmann::json& command) { return Send(command.dump()); }

  void CloseInput() {
    if (in_) fclose(std::exchange(in_, nullptr));
  }

  // SIGKILL now; safe from another thread until Wait() has returned.
  void Kill() const {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }

  // Ends its input and waits for it to end; the exit code, or -1 when it was killed or could not be waited for.
  int Wait() {
    CloseInput();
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

// Runs the binary to its end with no input; the exit code and what it printed on stdout.
inline std::pair<int, std::string> RunTandory(const std::string& args) {
  std::string command = std::string(TANDORY_BINARY) + " " + args + " 2>/dev/null </dev/null";
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
