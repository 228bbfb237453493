/*
 * Answers each HTTP connection through one chain of asynchronous steps on the current Runtime's io
 * context. accept takes a socket and starts reading the request head, answer turns that head into
 * a whole reply in memory and sends it, and drop closes the socket and forgets the connection.
 * mConnections lists the connections still open so that the destructor can close them; the pending
 * handlers hold them too.
 */
#include "peer/WebFiles.h"

#include <algorithm>
#include <asio/buffers_iterator.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace peer {

using asio::ip::tcp;

struct WebFiles::Connection {
  explicit Connection(asio::io_context& io) : socket(io), in(MaxRequestBytes) {}
  tcp::socket socket;
  asio::streambuf in;
  // The reply being sent. asio::buffer only points at it, so it has to stay unchanged until
  // async_write is done.
  std::string out;
};

WebFiles::WebFiles(std::filesystem::path folder)
    : mFolder(std::move(folder)), mAcceptor(platform::runtime::Runtime::current().io()) {
  const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), 0);
  mAcceptor.open(endpoint.protocol());
  mAcceptor.bind(endpoint);
  // Port 0 lets the system choose, so the real number is known only after bind.
  mPort = mAcceptor.local_endpoint().port();
  mAcceptor.listen();
  accept();
}

WebFiles::~WebFiles() {
  asio::error_code ignored;
  mAcceptor.close(ignored);
  for (auto& c : mConnections) c->socket.close(ignored);
}

std::string WebFiles::fileName(std::string_view target) {
  // "/a.txt" gives "a.txt"; "/" is too short, "/.x" starts with a dot, and "/a/b" and "/a?b" fail
  // the character test below, so all four give an empty name.
  if (target.size() < 2 || target[0] != '/' || target[1] == '.') return {};
  const std::string_view name = target.substr(1);
  for (char ch : name) {
    const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                       (ch >= '0' && ch <= '9') || ch == '.' || ch == '_' || ch == '-';
    if (!plain) return {};
  }
  return std::string(name);
}

void WebFiles::accept() {
  mAcceptor.async_accept(mScope.guard([this](const asio::error_code& ec, tcp::socket socket) {
    if (ec || !mAcceptor.is_open()) return;
    auto c = std::make_shared<Connection>(platform::runtime::Runtime::current().io());
    c->socket = std::move(socket);
    mConnections.push_back(c);
    asio::async_read_until(
        c->socket, c->in, "\r\n\r\n", mScope.guard([this, c](const asio::error_code& e, size_t) {
          if (e) return drop(c);
          std::string head(asio::buffers_begin(c->in.data()), asio::buffers_end(c->in.data()));
          answer(c, head);
        }));
    // One async_accept takes one socket, so the next one is started here.
    accept();
  }));
}

void WebFiles::answer(const std::shared_ptr<Connection>& c, std::string_view requestHead) {
  std::istringstream line{std::string(requestHead.substr(0, requestHead.find("\r\n")))};
  std::string method, target;
  line >> method >> target;
  const std::string name = method == "GET" ? fileName(target) : std::string();
  std::string body;
  bool found = false;
  if (!name.empty()) {
    std::ifstream file(mFolder / name, std::ios::binary);
    if (file) {
      body.assign(std::istreambuf_iterator<char>(file), {});
      found = true;
    }
  }
  platform::runtime::trace("peer: web " + method + " " + target + (found ? " 200" : " 404"));
  if (!found) body = "not here";
  c->out = std::string("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  asio::async_write(c->socket, asio::buffer(c->out),
                    mScope.guard([this, c](const asio::error_code&, size_t) { drop(c); }));
}

void WebFiles::drop(const std::shared_ptr<Connection>& c) {
  asio::error_code ignored;
  c->socket.shutdown(tcp::socket::shutdown_both, ignored);
  c->socket.close(ignored);
  // Takes c out by pointer comparison; the calling handler's own copy keeps the object alive until
  // it returns.
  std::erase(mConnections, c);
}

}  // namespace peer
