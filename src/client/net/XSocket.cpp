#include "client/net/XSocket.h"

#include <exception>
#include <string>

#include "client/net/XNet.h"
#include "platform/runtime/Trace.h"

namespace quorvel::net {

using platform::net::Socket;
using platform::runtime::trace;

XSocket::XSocket(XNet& client) : _socket(Socket::create()), _client(client) {
  // Each handler keeps this object alive while it runs: the session may
  // replace its socket from inside a handler (a listener calling reset).
  auto on = [this](const char* type, void (XSocket::*handler)()) {
    mListeners += _socket->addEventListener(type, [this, handler](platform::display::Event&) {
      auto keep = shared_from_this();
      (this->*handler)();
    });
  };
  on(Socket::CONNECT, &XSocket::connectHandler);
  on(Socket::CLOSE, &XSocket::closeHandler);
  on(Socket::IO_ERROR, &XSocket::ioErrorHandler);
  on(Socket::SECURITY_ERROR, &XSocket::securityErrorHandler);
  on(Socket::SOCKET_DATA, &XSocket::socketDataHandler);
}

XSocket::~XSocket() {
  mListeners.clear();
  _socket->close();
}

void XSocket::connect() {
  if (_socket->connected()) return;
  trace("XSocket connecting ...");
  _socket->connect(_client.host(), _client.port());
}

void XSocket::close() {
  // A security error still held back is an event of this connection too.
  _timer.stop();
  try {
    _socket->close();
  } catch (...) {
    // Closing a socket that is not open is no error.
  }
}

bool XSocket::send(const std::vector<uint8_t>& bytes) {
  if (!_socket->connected()) {
    trace("socket send error: not connected");
    return false;
  }
  try {
    _socket->writeBytes(bytes.data(), bytes.size());
    _socket->flush();
  } catch (const std::exception& e) {
    trace(std::string("socket send error: ") + e.what());
    return false;
  }
  return true;
}

void XSocket::connectHandler() {
  trace("XSocket.connectHandler connectd!");
  _client.onConnect();
}

void XSocket::closeHandler() {
  trace("XSocket.closeHandler disconnected!");
  _client.onDisconnect();
}

void XSocket::ioErrorHandler() {
  trace("XSocket.ioErrorHandler " + _socket->lastError());
  _client.onError();
}

void XSocket::securityErrorHandler() {
  trace("XSocket.securityErrorHandler " + _socket->lastError());
  if (_timer.running()) return;
  _timer.startOnce(SecurityErrorDelayMs, [this] {
    auto keep = shared_from_this();
    _client.onError();
    trace("connect failed!");
  });
}

bool XSocket::take(std::vector<uint8_t>& out) {
  _socket->readAll(out);
  return !out.empty();
}

// The session takes the bytes when its share of this turn allows.
void XSocket::socketDataHandler() { _client.onSocketData(); }

}  // namespace quorvel::net
