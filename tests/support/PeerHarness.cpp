#include "support/PeerHarness.h"

namespace peertest {

namespace {
peer::PeerOptions withScenario(const std::string& text) {
  peer::PeerOptions options;
  options.scenario = peer::Scenario::fromText(text);
  return options;
}
}  // namespace

PeerHarness::PeerHarness(peer::PeerOptions options)
    : mPeer(std::make_unique<peer::Peer>(std::move(options))) {}

PeerHarness::PeerHarness(const std::string& scenarioText)
    : PeerHarness(withScenario(scenarioText)) {}

const peer::ReceivedLog::Entry* PeerHarness::nextOf(const std::string& className) const {
  auto seen = mSeen.find(className);
  const uint64_t after = seen == mSeen.end() ? 0 : seen->second;
  for (const auto& e : received())
    if (e.seq > after && e.name() == className) return &e;
  return nullptr;
}

std::shared_ptr<const google::protobuf::Message> PeerHarness::waitForClass(
    const std::string& className, int64_t wallMs) {
  if (!turnUntil([&] { return nextOf(className) != nullptr; }, wallMs)) return nullptr;
  const auto* entry = nextOf(className);
  mSeen[className] = entry->seq;
  return entry->message;
}

}  // namespace peertest
