#pragma once
// The stand-in game server on 127.0.0.1, on the current Runtime's loop (the
// same loop as a client in the same process), never on a thread of its own.
#include <google/protobuf/message.h>
#include <asio/ip/tcp.hpp>

#include <memory>
#include <string>
#include <vector>

#include "peer/PeerOptions.h"
#include "peer/ReceivedLog.h"
#include "platform/runtime/Scope.h"

namespace peer {

class PeerConnection;

class Peer {
 public:
  // Binds at once; throws std::system_error when the port cannot be had.
  explicit Peer(PeerOptions options);
  ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  int port() const { return mPort; }
  // Ends every connection and stops accepting.
  void stop();
  // Sends a kick with this code on every open connection and ends them.
  void kickAll(int code);

  size_t accepted() const { return mAccepted; }
  size_t closed() const { return mClosed; }
  size_t openConnections() const;
  // The last messages received (see PeerOptions::keepReceived), oldest first.
  const ReceivedLog& log() const { return mLog; }
  // Their full class names, in order of arrival.
  std::vector<std::string> received() const { return mLog.names(); }
  // The challenges and server keys sent so far, oldest first.
  std::vector<std::string> secretsSent() const;
  // The last kept message of this class, or null.
  std::shared_ptr<const google::protobuf::Message> last(const std::string& className) const {
    return mLog.last(className);
  }

 private:
  void accept();

  PeerOptions mOptions;
  asio::ip::tcp::acceptor mAcceptor;
  int mPort = 0;
  std::vector<std::shared_ptr<PeerConnection>> mConnections;
  std::vector<std::string> mEndedSecrets;
  size_t mAccepted = 0;
  size_t mClosed = 0;
  ReceivedLog mLog;
  platform::runtime::Scope mScope;  // disarms the accept and connection callbacks
};

}  // namespace peer
