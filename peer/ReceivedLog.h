#pragma once
// What the server received, oldest first, for tests to read: only the last
// messages, bounded both in number and in bytes (as they travelled), so that
// a long run or a flood costs no more memory than a short one.
#include <google/protobuf/message.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace peer {

class ReceivedLog {
 public:
  struct Entry {
    uint64_t seq;       // 1 for the first message received, kept or not
    size_t connection;  // 1 for the first connection accepted
    size_t bytes;
    std::shared_ptr<const google::protobuf::Message> message;
    const std::string& name() const { return message->GetDescriptor()->full_name(); }
  };

  ReceivedLog(size_t maxCount, size_t maxBytes) : mMaxCount(maxCount), mMaxBytes(maxBytes) {}

  void add(size_t connection, const google::protobuf::Message& message, size_t bytes);
  const std::deque<Entry>& entries() const { return mEntries; }
  // Every message received, the dropped ones included.
  uint64_t total() const { return mTotal; }
  std::vector<std::string> names() const;
  // The last kept message of this class, or null.
  std::shared_ptr<const google::protobuf::Message> last(const std::string& className) const;

 private:
  size_t mMaxCount;
  size_t mMaxBytes;
  size_t mBytes = 0;
  uint64_t mTotal = 0;
  std::deque<Entry> mEntries;
};

}  // namespace peer
