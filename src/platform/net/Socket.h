#pragma once
// A TCP client socket on the main loop. Every operation returns at once; the
// outcome comes later as an event, while Runtime polls its io_context. No
// thread of ours is involved.
//
// Events (all without data): "connect" once the connection is established;
// "close" when the peer ends the connection or it breaks; "ioError" when a
// connection cannot be established; "securityError" when the system denies
// the connection; "socketData" whenever received bytes wait in the inbox.
// After our own close() no event comes any more, so a handler of "close" can
// be sure the other side (or the network) ended the connection.
//
// Reading pauses while received bytes wait in the inbox and goes on once
// readAll has taken them: a reader that takes its time holds the peer back
// (through the system's buffers) instead of growing our memory, and hears of
// the peer's close only after every byte that came before it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace platform::net {

class Socket : public platform::display::EventDispatcher,
               public std::enable_shared_from_this<Socket> {
 public:
  static constexpr const char* CONNECT = "connect";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* SECURITY_ERROR = "securityError";
  static constexpr const char* SOCKET_DATA = "socketData";
  // How long a connection may take before it counts as failed.
  static constexpr int64_t ConnectTimeoutMs = 20000;

  // Always made through create(): pending operations hold the socket alive.
  static std::shared_ptr<Socket> create();
  ~Socket() override;

  // Starts connecting; a socket that is open or connecting ignores the call.
  void connect(const std::string& host, int port);
  bool connected() const;
  // Cancels everything and ends the connection; safe to call at any time.
  void close();

  // Queues bytes for writing; throws std::runtime_error when not connected.
  void writeBytes(const uint8_t* data, size_t size);
  // Writing is done by the loop; flush only checks that the socket can write.
  void flush();

  size_t bytesAvailable() const { return mInbox.size(); }
  // Moves every received byte into out (replacing its contents); reading
  // goes on.
  void readAll(std::vector<uint8_t>& out);

  // The last error text, for the error events.
  const std::string& lastError() const { return mLastError; }

 private:
  Socket();
  struct Impl;
  void fail(const char* event, const std::string& error);
  void startRead();
  void startWrite();
  void onConnected();

  std::unique_ptr<Impl> mImpl;
  std::vector<uint8_t> mInbox;
  std::string mLastError;
};

}  // namespace platform::net
