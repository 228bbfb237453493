#pragma once
// A tiny HTTP server of a test's own on loopback, on the current runtime's
// io_context (so the loop that drives the client drives it too). Each route
// answers with a status and a body, or holds the connection without a word.
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace testsupport {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool silent = false;  // accept, read the request, never answer
  };

  LoopbackHttpServer()
      : mAcceptor(platform::runtime::Runtime::current().io(),
                  asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    accept();
  }
  ~LoopbackHttpServer() {
    asio::error_code ec;
    mAcceptor.close(ec);
    for (auto& c : mConnections) c->socket.close(ec);
  }

  void route(const std::string& path, Reply reply) { mRoutes[path] = std::move(reply); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mAcceptor.local_endpoint().port()) + path;
  }
  // The paths asked for, in order.
  const std::vector<std::string>& requests() const { return mRequests; }

 private:
  struct Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    asio::ip::tcp::socket socket;
    asio::streambuf in;
    std::string out;
  };

  void accept() {
    auto c = std::make_shared<Connection>(platform::runtime::Runtime::current().io());
    mAcceptor.async_accept(c->socket, [this, c](const asio::error_code& ec) {
      if (ec) return;
      mConnections.push_back(c);
      asio::async_read_until(c->socket, c->in, "\r\n\r\n",
                             [this, c](const asio::error_code& e, size_t) { onRequest(c, e); });
      accept();
    });
  }

  void onRequest(const std::shared_ptr<Connection>& c, const asio::error_code& ec) {
    if (ec) return;
    std::istream lines(&c->in);
    std::string method, path;
    lines >> method >> path;
    mRequests.push_back(path);
    auto it = mRoutes.find(path);
    Reply reply = it == mRoutes.end() ? Reply{404, "not here", false} : it->second;
    if (reply.silent) return;
    c->out = "HTTP/1.1 " + std::to_string(reply.status) +
             " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
             "\r\nConnection: close\r\n\r\n" + reply.body;
    asio::async_write(c->socket, asio::buffer(c->out), [c](const asio::error_code&, size_t) {
      asio::error_code ignored;
      c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    });
  }

  asio::ip::tcp::acceptor mAcceptor;
  std::map<std::string, Reply> mRoutes;
  std::vector<std::string> mRequests;
  std::vector<std::shared_ptr<Connection>> mConnections;
};

// Turns the current runtime's loop until pred holds, for at most wallMs of
// real time, without moving a manual clock.
inline bool turnLoopUntil(const std::function<bool()>& pred, int64_t wallMs = 10000) {
  auto& runtime = platform::runtime::Runtime::current();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wallMs);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    runtime.runOnce();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return pred();
}

}  // namespace testsupport
