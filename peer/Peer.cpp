/*
 * Accepts connections on the current Runtime's loop, keeps a PeerConnection for each and gathers
 * the messages they report in one log. The accept handler starts its connection and then arms the
 * next accept, so closing the acceptor in stop() ends the chain. An ended connection stays in
 * mConnections until a later accept sweeps it out and moves its secrets to mEndedSecrets.
 */
#include "peer/Peer.h"

#include <algorithm>

#include "peer/PeerConnection.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace peer {

using asio::ip::tcp;

Peer::Peer(PeerOptions options)
    : mOptions(std::move(options)),
      mAcceptor(platform::runtime::Runtime::current().io()),
      mLog(mOptions.keepReceived, mOptions.keepReceivedBytes) {
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"),
                               static_cast<uint16_t>(mOptions.port));
  mAcceptor.open(endpoint.protocol());
  mAcceptor.set_option(tcp::acceptor::reuse_address(true));
  mAcceptor.bind(endpoint);
  // Read back from the socket, since port 0 lets the system choose one.
  mPort = mAcceptor.local_endpoint().port();
  // A bound port that does not listen refuses every connection.
  if (mOptions.refuse) return;
  mAcceptor.listen();
  accept();
}

Peer::~Peer() {
  // Disarmed before stop(), so that the closes it causes, and handlers that complete later, no
  // longer reach this object.
  mScope.clear();
  stop();
}

void Peer::accept() {
  mAcceptor.async_accept(mScope.guard([this](const asio::error_code& ec, tcp::socket socket) {
    // An accept may already have succeeded when stop() closes the acceptor, so the error code
    // alone is not enough.
    if (ec || !mAcceptor.is_open()) return;
    ++mAccepted;
    platform::runtime::trace("peer: connection accepted");
    auto observer = mScope.guard(
        [this, connection = mAccepted](const google::protobuf::Message& m, size_t bytes) {
          mLog.add(connection, m, bytes);
        });
    auto onClosed = mScope.guard([this] { ++mClosed; });
    auto connection =
        std::make_shared<PeerConnection>(std::move(socket), mOptions, observer, onClosed);
    // Secrets are saved before the erase below drops the connections holding them; an empty one
    // was not sent.
    for (auto& c : mConnections)
      if (!c->open())
        for (const auto* secret : {&c->secrets().challenge, &c->secrets().serverKey})
          if (!secret->empty()) mEndedSecrets.push_back(*secret);
    std::erase_if(mConnections, [](const auto& c) { return !c->open(); });
    // Kept for tests of the trace; a long run keeps only the recent ones.
    if (mEndedSecrets.size() > 1000)
      mEndedSecrets.erase(mEndedSecrets.begin(), mEndedSecrets.end() - 1000);
    mConnections.push_back(connection);
    connection->start();
    accept();
  }));
}

void Peer::stop() {
  asio::error_code ignored;
  mAcceptor.close(ignored);
  for (auto& c : mConnections) c->close();
}

void Peer::kickAll(int code) {
  // The loop runs over a copy, so nothing a kick sets off can change the list under it.
  auto connections = mConnections;
  for (auto& c : connections)
    if (c->open()) c->kick(code);
}

size_t Peer::openConnections() const {
  return static_cast<size_t>(std::count_if(mConnections.begin(), mConnections.end(),
                                           [](const auto& c) { return c->open(); }));
}

std::vector<std::string> Peer::secretsSent() const {
  std::vector<std::string> out = mEndedSecrets;
  auto add = [&out](const std::shared_ptr<PeerConnection>& c) {
    if (!c->secrets().challenge.empty()) out.push_back(c->secrets().challenge);
    if (!c->secrets().serverKey.empty()) out.push_back(c->secrets().serverKey);
  };
  for (const auto& c : mConnections) add(c);
  return out;
}

}  // namespace peer
