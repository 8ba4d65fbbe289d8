#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

// A cpp-httplib server on 127.0.0.1 and a free port, run on its own thread for
// the life of a test, with the routes the client tests need:
//   /event/switch   200 {"store_review": true}
//   /missing        404 "missing"
//   /moved          302 to /event/switch, body "moved"
//   /size?n=N       200 with N bytes, Content-Length declared
//   /chunked?n=N    200 with N bytes, chunked (no length known up front)
//   /echo?v=V       200 with the decoded query value V
//   /agent          200 with the request's User-Agent header ("(none)" without one)
//   /hang           answers only once ReleaseHanging() is called
class LocalHttpServer {
 public:
  LocalHttpServer() {
    // The server writes to sockets the client may have closed; that must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    server_.Get("/event/switch", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{\"store_review\": true}", "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("missing", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/event/switch", 302);
      res.set_content("moved", "text/plain");
    });
    server_.Get("/size", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
    });
    server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.get_param_value("n"));
      res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<std::size_t>(16, total - offset), 'y');
        return sink.write(piece.data(), piece.size());
      });
    });
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("v"), "text/plain");
    });
    server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.has_header("User-Agent") ? req.get_header_value("User-Agent") : "(none)", "text/plain");
    });
    server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++hangingCalls_;
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
      res.set_content("late", "text/plain");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  ~LocalHttpServer() {
    ReleaseHanging();
    server_.stop();
    thread_.join();
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(port_) + target; }
  int port() const { return port_; }
  bool running() const { return port_ > 0 && server_.is_running(); }

  // How many times /hang has been entered.
  int hangingCalls() {
    std::lock_guard lock(mutex_);
    return hangingCalls_;
  }

  void ReleaseHanging() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable changed_;
  int hangingCalls_ = 0;
  bool released_ = false;
};
