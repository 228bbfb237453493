#pragma once
// What a listener of a wire message receives: the decimal type id as the
// event's type, the decoded message and the local time of its decoding. It
// neither bubbles nor can be cancelled.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <google/protobuf/message.h>

namespace quorvel::xp {

class ProtoEvent {
 public:
  ProtoEvent(std::string type, std::shared_ptr<const google::protobuf::Message> message,
             int64_t receiveTime)
      : mType(std::move(type)), mMessage(std::move(message)), mReceiveTime(receiveTime) {}
  // The type written out only when a listener asks for it.
  ProtoEvent(int32_t typeId, std::shared_ptr<const google::protobuf::Message> message,
             int64_t receiveTime)
      : mTypeId(typeId), mMessage(std::move(message)), mReceiveTime(receiveTime) {}

  // The type id in decimal ("6619236" for xp.data.User).
  const std::string& type() const {
    if (mType.empty()) mType = std::to_string(mTypeId);
    return mType;
  }
  const google::protobuf::Message& message() const { return *mMessage; }
  // The message itself, for a listener that keeps it beyond the call.
  const std::shared_ptr<const google::protobuf::Message>& messagePtr() const { return mMessage; }
  // The message as class T, or null when it is of another class (a listener
  // of xp.req.GemMount receives xp.req.MoveItems, which shares its id).
  template <typename T>
  const T* messageAs() const {
    // Generated classes are final: the class is the C++ type, and comparing
    // types is cheaper than asking for the descriptor.
    static_assert(std::is_final_v<T>);
    const google::protobuf::Message& m = *mMessage;
    return typeid(m) == typeid(T) ? static_cast<const T*>(&m) : nullptr;
  }
  // Milliseconds since the epoch on the local clock when it was decoded.
  int64_t receiveTime() const { return mReceiveTime; }

 private:
  mutable std::string mType;
  int32_t mTypeId = 0;
  std::shared_ptr<const google::protobuf::Message> mMessage;
  int64_t mReceiveTime;
};

}  // namespace quorvel::xp
