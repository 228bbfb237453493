/*
 * Drives one TCP connection through asio on the current runtime's io_context and reports its
 * progress as events. connect resolves the host if needed and opens the connection; onConnected
 * then starts reading, and later reads and writes chain from their own completion handlers. Each
 * handler remembers the generation it was started under, and close raises that number, so late
 * completions return without touching the state. Failures go through fail, which closes before it
 * dispatches. The handlers take no lock, so calls belong on the thread that runs the loop.
 */
#include "platform/net/Socket.h"

#include <array>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <stdexcept>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

namespace platform::net {

using asio::ip::tcp;

// At most one read and one write are outstanding, tracked by reading and writing. Received bytes
// pass from readBuffer to the socket's mInbox, and bytes to send from outbox to inFlight.
struct Socket::Impl {
  explicit Impl(asio::io_context& io) : socket(io), resolver(io) {}
  enum class State { Idle, Connecting, Connected, Closed };
  tcp::socket socket;
  tcp::resolver resolver;
  State state = State::Idle;
  // Bumped by every close: a completion of an earlier operation is stale.
  uint64_t generation = 0;
  bool writing = false;
  bool reading = false;
  std::vector<uint8_t> outbox;    // queued, not yet handed to the system
  std::vector<uint8_t> inFlight;  // being written
  std::array<uint8_t, 65536> readBuffer{};
  platform::runtime::Timer connectTimer;
};

// The constructor is private, which rules out std::make_shared. A shared_ptr must own the socket,
// because connect, startRead and startWrite call shared_from_this.
std::shared_ptr<Socket> Socket::create() { return std::shared_ptr<Socket>(new Socket()); }

Socket::Socket() : mImpl(std::make_unique<Impl>(platform::runtime::Runtime::current().io())) {}

Socket::~Socket() {
  // Quiet teardown: no events from a socket that is going away.
  removeEventListeners();
  close();
}

bool Socket::connected() const { return mImpl->state == Impl::State::Connected; }

void Socket::connect(const std::string& host, int port) {
  if (mImpl->state == Impl::State::Connecting || mImpl->state == Impl::State::Connected) return;
  auto& impl = *mImpl;
  impl.state = Impl::State::Connecting;
  impl.outbox.clear();
  mInbox.clear();
  const uint64_t gen = impl.generation;
  // The timer and the posted port error hold the socket weakly, so neither prolongs its life; the
  // network operations hold it strongly until they complete.
  std::weak_ptr<Socket> weak = weak_from_this();

  if (port < 0 || port > 65535) {
    // Reported like a refused connection, on the next turn of the loop.
    asio::post(impl.socket.get_executor(), [weak, gen] {
      auto self = weak.lock();
      if (self && self->mImpl->generation == gen) self->fail(IO_ERROR, "invalid port");
    });
    return;
  }

  // One time limit covers name resolution and connecting together, since it starts before either.
  impl.connectTimer.startOnce(ConnectTimeoutMs, [weak, gen] {
    auto self = weak.lock();
    if (self && self->mImpl->generation == gen && self->mImpl->state == Impl::State::Connecting)
      self->fail(IO_ERROR, "connection timed out");
  });

  auto onConnect = [self = shared_from_this(), gen](const asio::error_code& ec, const auto&) {
    // After connect, close and connect again, the first attempt carries generation 0 and the
    // second 1, so the first one's late result is dropped here.
    if (self->mImpl->generation != gen) return;
    if (ec) {
      self->fail(ec == asio::error::access_denied ? SECURITY_ERROR : IO_ERROR, ec.message());
      return;
    }
    self->onConnected();
  };

  asio::error_code ec;
  // A numeric address parses without error and skips the resolver; any other text is looked up as
  // a name.
  auto address = asio::ip::make_address(host, ec);
  if (!ec) {
    std::array<tcp::endpoint, 1> endpoints{tcp::endpoint(address, static_cast<uint16_t>(port))};
    asio::async_connect(impl.socket, endpoints, onConnect);
    return;
  }
  impl.resolver.async_resolve(
      host, std::to_string(port),
      [self = shared_from_this(), gen, onConnect](const asio::error_code& rec,
                                                  tcp::resolver::results_type results) {
        if (self->mImpl->generation != gen) return;
        if (rec) {
          self->fail(IO_ERROR, rec.message());
          return;
        }
        // Tries the resolved endpoints in turn until one accepts, then reports through the same
        // onConnect as a numeric address.
        asio::async_connect(self->mImpl->socket, results, onConnect);
      });
}

void Socket::onConnected() {
  mImpl->connectTimer.stop();
  mImpl->state = Impl::State::Connected;
  asio::error_code ignored;
  mImpl->socket.set_option(tcp::no_delay(true), ignored);
  startRead();
  if (!mImpl->outbox.empty()) startWrite();
  // Dispatched last: a listener may write or close at once, and finds the state already Connected.
  dispatchEventWith(CONNECT);
}

void Socket::close() {
  auto& impl = *mImpl;
  // Raised before the cancellations, whose handlers still run later with an error and must find
  // themselves stale. An idle socket stays Idle; any other state becomes Closed, from which
  // connect may start again.
  ++impl.generation;
  impl.connectTimer.stop();
  impl.resolver.cancel();
  asio::error_code ignored;
  impl.socket.shutdown(tcp::socket::shutdown_both, ignored);
  impl.socket.close(ignored);
  impl.state = impl.state == Impl::State::Idle ? Impl::State::Idle : Impl::State::Closed;
  impl.writing = false;
  impl.reading = false;
  impl.outbox.clear();
  impl.inFlight.clear();
  mInbox.clear();
}

void Socket::fail(const char* event, const std::string& error) {
  // Ends the connection first, so that a listener sees a closed socket.
  mLastError = error;
  close();
  dispatchEventWith(event);
}

void Socket::startRead() {
  // A read already under way makes this a no-op, so readAll can call it at any time without
  // starting a second read into readBuffer.
  if (mImpl->reading || mImpl->state != Impl::State::Connected) return;
  mImpl->reading = true;
  const uint64_t gen = mImpl->generation;
  mImpl->socket.async_read_some(
      asio::buffer(mImpl->readBuffer),
      [self = shared_from_this(), gen](const asio::error_code& ec, size_t n) {
        if (self->mImpl->generation != gen) return;
        self->mImpl->reading = false;
        if (ec) {
          // The peer ended the connection, or the network broke it.
          self->fail(CLOSE, ec.message());
          return;
        }
        self->mInbox.insert(self->mInbox.end(), self->mImpl->readBuffer.begin(),
                            self->mImpl->readBuffer.begin() + static_cast<std::ptrdiff_t>(n));
        // The next read waits for readAll.
        if (self->mInbox.empty())
          self->startRead();
        else
          self->dispatchEventWith(SOCKET_DATA);
      });
}

void Socket::writeBytes(const uint8_t* data, size_t size) {
  if (mImpl->state != Impl::State::Connected) throw std::runtime_error("socket is not connected");
  mImpl->outbox.insert(mImpl->outbox.end(), data, data + size);
  if (!mImpl->writing) startWrite();
}

void Socket::flush() {
  if (mImpl->state != Impl::State::Connected) throw std::runtime_error("socket is not connected");
}

void Socket::startWrite() {
  auto& impl = *mImpl;
  if (impl.outbox.empty()) return;
  // The buffer being sent must not change until the write completes, so new bytes gather in outbox
  // meanwhile. If 5 and then 7 bytes are queued during a write, the next write sends all 12 in
  // order.
  impl.inFlight.swap(impl.outbox);
  impl.outbox.clear();
  impl.writing = true;
  const uint64_t gen = impl.generation;
  asio::async_write(impl.socket, asio::buffer(impl.inFlight),
                    [self = shared_from_this(), gen](const asio::error_code& ec, size_t) {
                      if (self->mImpl->generation != gen) return;
                      self->mImpl->writing = false;
                      self->mImpl->inFlight.clear();
                      if (ec) {
                        self->fail(CLOSE, ec.message());
                        return;
                      }
                      self->startWrite();
                    });
}

void Socket::readAll(std::vector<uint8_t>& out) {
  out.clear();
  // Swapping hands over the bytes without copying and leaves the inbox empty, with the caller's
  // old capacity to reuse.
  out.swap(mInbox);
  startRead();
}

}  // namespace platform::net
