#pragma once
// The server side of one client connection: frames, cipher and checksum as
// the client uses them, the handshake in its order (Version, Challenge,
// Response checked, KeyExchange with the server's own key, OnlineMsg, the
// login request), then the scenario: its answers and its pushes.
#include <google/protobuf/message.h>

#include <array>
#include <asio/ip/tcp.hpp>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/ISecurity.h"
#include "client/net/PacketBuffer.h"
#include "peer/PeerOptions.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Timers.h"

namespace peer {

class PeerConnection : public std::enable_shared_from_this<PeerConnection> {
 public:
  // Every message read, with its size as it travelled.
  using Observer = std::function<void(const google::protobuf::Message&, size_t bytes)>;
  // Key material of the handshake, for tests that look for it where it must not be.
  struct Secrets {
    std::string challenge;
    std::string serverKey;
  };
  // Where the session is: what the client may send next.
  enum class Stage { Version, Response, ClientKey, Login, Playing, Refused };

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
  Stage stage() const { return mStage; }
  const Secrets& secrets() const { return mSecrets; }

 private:
  void read();
  // Handles the buffered frames, a slice at a time; reads again once none is left.
  void drain();
  void onFrame(const quorvel::net::PacketBuffer::Frame& frame);
  void onMessage(const google::protobuf::Message& message, size_t bytes);
  void onResponse(const google::protobuf::Message& message);
  void onClientKey(const google::protobuf::Message& message);
  void onLogin();
  void answer(const google::protobuf::Message& request);
  void sendBatch(const Batch& batch, const google::protobuf::Message* request);
  void startPush(const Push& push, std::shared_ptr<const google::protobuf::Message> request);
  void pushStep(const Push* push, std::shared_ptr<const google::protobuf::Message> request,
                int sent);
  // Runs fn on this connection after ms on the runtime's timers, unless it has ended.
  void after(int64_t ms, std::function<void(PeerConnection&)> fn);
  void broken(const std::string& why);
  void writeNext();

  asio::ip::tcp::socket mSocket;
  const PeerOptions& mOptions;
  Observer mObserver;
  std::function<void()> mOnClosed;
  bool mOpen = true;
  bool mCloseWhenWritten = false;
  Stage mStage = Stage::Version;
  std::array<uint8_t, 65536> mReadBuffer{};
  quorvel::net::PacketBuffer mBuffer;
  quorvel::net::Adler32 mChecksum;
  std::unique_ptr<quorvel::net::ISecurity> mInKey;
  std::unique_ptr<quorvel::net::ISecurity> mOutKey;
  Secrets mSecrets;
  std::vector<uint8_t> mPayload;
  std::vector<uint8_t> mOutbox;
  std::vector<uint8_t> mWriting;
  bool mWritingNow = false;
  // How often each rule of the scenario has matched on this connection.
  std::vector<size_t> mRuleHits;
  // Pushes and slices still to come; cancelled when the connection ends.
  platform::runtime::Scope mTimers;
};

}  // namespace peer
