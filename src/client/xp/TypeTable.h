#pragma once
// The protocol's table of type ids: id to message class, and full class name
// to id. Filled once from the schema, in the order of its packages and of the
// classes within them; where two classes share an id the later registration
// holds the id, so 0x650210 decodes as xp.req.MoveItems (xp.req.GemMount is
// registered first).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <google/protobuf/message.h>

namespace quorvel::xp {

class TypeTable {
 public:
  static const TypeTable& instance();

  // The id of a full class name ("xp.data.User"); none for any other name.
  std::optional<int32_t> idOf(const std::string& fullName) const;
  // The default instance of the class that decodes the id, or null.
  const google::protobuf::Message* prototypeOf(int32_t id) const;
  // A new, empty message of the class that decodes the id, or null.
  std::unique_ptr<google::protobuf::Message> create(int32_t id) const;

  size_t registrationCount() const { return mRegistrations; }
  size_t idCount() const { return mClasses.size(); }
  const std::unordered_map<std::string, int32_t>& names() const { return mNames; }

 private:
  TypeTable();
  void registerClass(const google::protobuf::Descriptor* d);

  std::unordered_map<int32_t, const google::protobuf::Message*> mClasses;
  std::unordered_map<std::string, int32_t> mNames;
  size_t mRegistrations = 0;
};

}  // namespace quorvel::xp
