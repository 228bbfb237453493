#pragma once
// One connection of the session: the platform socket, its five events turned
// into the session's calls, and the delay that holds back a security error.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/net/Socket.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Timers.h"

namespace quorvel::net {

class XNet;

class XSocket : public std::enable_shared_from_this<XSocket> {
 public:
  static constexpr int64_t SecurityErrorDelayMs = 1000;

  explicit XSocket(XNet& client);
  ~XSocket();
  XSocket(const XSocket&) = delete;
  XSocket& operator=(const XSocket&) = delete;

  // Connects to the session's host and port unless already connected.
  void connect();
  // Ends the connection; never fails, and no event follows it.
  void close();
  // Writes the whole buffer; false (traced) when it could not, and the
  // bytes are lost.
  bool send(const std::vector<uint8_t>& bytes);
  // Moves the bytes received so far into out; false when there are none. The
  // socket reads no further until they are taken.
  bool take(std::vector<uint8_t>& out);
  bool connected() const { return _socket->connected(); }
  // The platform socket whose events this connection handles. Tests raise
  // events on it that a loopback socket never gives (a security error).
  platform::net::Socket& socket() { return *_socket; }

 private:
  void connectHandler();
  void closeHandler();
  void ioErrorHandler();
  void securityErrorHandler();
  void socketDataHandler();

  std::shared_ptr<platform::net::Socket> _socket;
  XNet& _client;
  platform::runtime::Timer _timer;
  platform::runtime::Scope mListeners;
};

}  // namespace quorvel::net
