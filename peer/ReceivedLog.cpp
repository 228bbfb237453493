/*
 * Keeps copies of the newest messages within a count and a byte limit, dropping the oldest to make
 * room.
 */
#include "peer/ReceivedLog.h"

namespace peer {

void ReceivedLog::add(size_t connection, const google::protobuf::Message& message, size_t bytes) {
  ++mTotal;
  // Counted above but not kept: no amount of dropping would make it fit.
  if (mMaxCount == 0 || bytes > mMaxBytes) return;
  // With a limit of 100 bytes, entries of 60 and 30 and a new 50, the 60 goes and 80 remain.
  while (!mEntries.empty() && (mEntries.size() >= mMaxCount || mBytes + bytes > mMaxBytes)) {
    mBytes -= mEntries.front().bytes;
    mEntries.pop_front();
  }
  std::shared_ptr<google::protobuf::Message> copy(message.New());
  copy->CopyFrom(message);
  mEntries.push_back({mTotal, connection, bytes, std::move(copy)});
  mBytes += bytes;
}

std::vector<std::string> ReceivedLog::names() const {
  std::vector<std::string> out;
  out.reserve(mEntries.size());
  for (const auto& e : mEntries) out.push_back(e.name());
  return out;
}

std::shared_ptr<const google::protobuf::Message> ReceivedLog::last(
    const std::string& className) const {
  for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
    if (it->name() == className) return it->message;
  return nullptr;
}

}  // namespace peer
