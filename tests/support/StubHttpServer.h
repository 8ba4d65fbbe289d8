#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

// A one-route HTTP server on 127.0.0.1 and a free port, run on its own thread
// for the life of a test: it answers GET `path` with a set status and body,
// optionally held back until the test releases it, and keeps what it was asked.
class StubHttpServer {
 public:
  StubHttpServer(const std::string& path, int status, std::string body, bool held = false)
      : status_(status), body_(std::move(body)), held_(held) {
    // The server writes to sockets the client may have closed; that must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    server_.Get(path, [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++requests_;
      last_ = req;
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
      res.status = status_;
      res.set_content(body_, "text/plain");
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~StubHttpServer() {
    Release();
    server_.stop();
    thread_.join();
  }
  StubHttpServer(const StubHttpServer&) = delete;
  StubHttpServer& operator=(const StubHttpServer&) = delete;

  // Lets held answers go out.
  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    released_.notify_all();
  }

  int port() const { return port_; }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Of the last request: its target (path and raw query), a decoded query value, a header ("(none)"
  // when it was not sent), the number of values.
  std::string target() {
    std::lock_guard lock(mutex_);
    return last_.target;
  }
  std::string param(const std::string& key) {
    std::lock_guard lock(mutex_);
    return last_.get_param_value(key);
  }
  std::string header(const std::string& name) {
    std::lock_guard lock(mutex_);
    return last_.has_header(name) ? last_.get_header_value(name) : "(none)";
  }
  size_t paramCount() {
    std::lock_guard lock(mutex_);
    return last_.params.size();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  int status_;
  std::string body_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_;
  int requests_ = 0;
  httplib::Request last_;
};
