#pragma once
// An in-process stand-in server on a free loopback port, on the current
// runtime's loop (manual or real clock), and what it received as tests read
// it: the requests in order with their fields.
#include <google/protobuf/message.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "peer/Peer.h"
#include "support/LoopTurns.h"

namespace peertest {

class PeerHarness {
 public:
  explicit PeerHarness(peer::PeerOptions options = {});
  explicit PeerHarness(const std::string& scenarioText);

  peer::Peer& peer() { return *mPeer; }
  int port() const { return mPeer->port(); }
  // The last messages received (as many as the peer keeps), oldest first.
  const std::deque<peer::ReceivedLog::Entry>& received() const { return mPeer->log().entries(); }

  // Turns the loop until the peer has received a T after the last one this
  // returned; null when none arrives within wallMs of real time.
  template <typename T>
  std::shared_ptr<const T> waitFor(int64_t wallMs = 10000) {
    return std::dynamic_pointer_cast<const T>(waitForClass(T::descriptor()->full_name(), wallMs));
  }
  std::shared_ptr<const google::protobuf::Message> waitForClass(const std::string& className,
                                                                int64_t wallMs = 10000);

 private:
  const peer::ReceivedLog::Entry* nextOf(const std::string& className) const;

  std::unique_ptr<peer::Peer> mPeer;
  // Per class, the sequence number of the last message waitFor returned.
  std::map<std::string, uint64_t> mSeen;
};

}  // namespace peertest
