#pragma once
// The client's side of the wire under a test's control, on the current
// runtime's loop: frames, cipher and checksum as the client makes them, for
// sending what a well-behaved client never would, in any order, or a flood.
// Waiting turns the loop, so that a server in the same process answers.
#include <google/protobuf/message.h>

#include <asio/ip/tcp.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/ISecurity.h"
#include "client/net/PacketBuffer.h"
#include "xp/xNet.pb.h"

namespace peertest {

class PeerClient {
 public:
  // Connects to 127.0.0.1:port at once.
  explicit PeerClient(int port);

  // A frame of the message: deflated when shorter, enciphered once our key is
  // sent. Framing our own key exchange sets that key for the frames after it.
  std::vector<uint8_t> frame(const google::protobuf::Message& message);
  void send(const google::protobuf::Message& message) { sendBytes(frame(message)); }
  // Writes every byte, turning the loop while the socket is full.
  void sendBytes(const std::vector<uint8_t>& bytes);
  // Writes what the socket takes now, without turning the loop; the count written.
  size_t sendSome(const uint8_t* data, size_t size);

  // The next message from the server, turning the loop until one arrives;
  // null when the connection ends first or wallMs of real time pass. The
  // server's key exchange sets the key for what follows it.
  std::shared_ptr<google::protobuf::Message> next(int64_t wallMs = 5000);
  template <typename T>
  std::shared_ptr<T> nextAs(int64_t wallMs = 5000) {
    return std::dynamic_pointer_cast<T>(next(wallMs));
  }
  // Turns the loop until the server ends the connection (what it sent before is kept).
  bool waitClosed(int64_t wallMs = 5000);
  bool closed() const { return mClosed; }
  // The online message of the last handshake (null before one).
  const std::shared_ptr<xp::xNet::OnlineMsg>& online() const { return mOnline; }

  // The handshake as the client makes it, up to the online message: true once it arrived.
  bool handshake(const std::string& account = "lord", const std::string& passwordBytes = "");
  // The handshake, then the login request sent: true once online.
  bool login(const std::string& account = "lord", const std::string& passwordBytes = "");

 private:
  void readAvailable();

  asio::ip::tcp::socket mSocket;
  quorvel::net::PacketBuffer mBuffer;
  quorvel::net::Adler32 mChecksum;
  std::unique_ptr<quorvel::net::ISecurity> mInKey;
  std::unique_ptr<quorvel::net::ISecurity> mOutKey;
  std::deque<std::shared_ptr<google::protobuf::Message>> mInbox;
  std::string mUserId;
  std::shared_ptr<xp::xNet::OnlineMsg> mOnline;
  bool mClosed = false;
};

}  // namespace peertest
