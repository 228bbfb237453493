#pragma once
// The server side of one client connection: frames, cipher and checksum as
// the client uses them, the handshake (Version, Challenge, Response check,
// KeyExchange with the server's own key, OnlineMsg) and the scenario.
#include <asio/ip/tcp.hpp>
#include <google/protobuf/message.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/ISecurity.h"
#include "client/net/PacketBuffer.h"
#include "peer/PeerOptions.h"

namespace peer {

class PeerConnection : public std::enable_shared_from_this<PeerConnection> {
 public:
  using Observer = std::function<void(const google::protobuf::Message&)>;
  // Key material of the handshake, for tests that look for it where it must not be.
  struct Secrets {
    std::string challenge;
    std::string serverKey;
  };

  PeerConnection(asio::ip::tcp::socket socket, const PeerOptions& options, Observer onMessage,
                 std::function<void()> onClosed);
  ~PeerConnection();

  void start();
  // Frames and sends a message (enciphered once the server's key is sent).
  void send(const google::protobuf::Message& message);
  // Sends a kick with this code, then ends the connection once it is written.
  void kick(int code);
  // Ends the connection at once (after what is already queued when graceful).
  void close(bool graceful = false);
  bool open() const { return mOpen; }
  const Secrets& secrets() const { return mSecrets; }

 private:
  void read();
  void onBytes(const uint8_t* data, size_t size);
  void onMessage(const google::protobuf::Message& message);
  void writeNext();

  asio::ip::tcp::socket mSocket;
  const PeerOptions& mOptions;
  Observer mObserver;
  std::function<void()> mOnClosed;
  bool mOpen = true;
  bool mCloseWhenWritten = false;
  std::array<uint8_t, 65536> mReadBuffer{};
  quorvel::net::PacketBuffer mBuffer;
  quorvel::net::Adler32 mChecksum;
  std::unique_ptr<quorvel::net::ISecurity> mInKey;
  std::unique_ptr<quorvel::net::ISecurity> mOutKey;
  Secrets mSecrets;
  std::vector<uint8_t> mOutbox;
  std::vector<uint8_t> mWriting;
  bool mWritingNow = false;
};

}  // namespace peer
