#pragma once
// A field named by a path from a message class, as a scenario writes it:
// "intParam", "user.type", "list[2].id" (an element of a repeated field by its
// index). Resolved against the class once, when the scenario loads; reads and
// writes go through protobuf's reflection. Whole numbers of every width, texts
// and nested messages can be read and written; other kinds are refused.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace peer {

class FieldPath {
 public:
  enum class Kind { Integer, Text, Message };
  enum class Leaf {
    Single,    // the path ends at one value: a field, or an element by its index
    Repeated,  // the path ends at a whole repeated field
  };

  // Throws std::runtime_error saying why when the class has no such field.
  static FieldPath parse(const google::protobuf::Descriptor* root, const std::string& text,
                         Leaf leaf = Leaf::Single);

  const std::string& text() const { return mText; }
  Kind kind() const { return mKind; }
  const google::protobuf::FieldDescriptor* field() const { return mSteps.back().field; }
  // Whether a value read from source can be written here.
  bool canTake(const FieldPath& source) const;

  // The value as text (numbers in decimal); none when an element named by its
  // index is missing. Messages have no text.
  std::optional<std::string> textOf(const google::protobuf::Message& m) const;
  std::optional<int64_t> integerOf(const google::protobuf::Message& m) const;
  // False when an element named by its index is missing or the value does not fit.
  bool setInteger(google::protobuf::Message& m, int64_t value) const;
  // Copies source's value in from into this field of to; false as above.
  bool copy(const google::protobuf::Message& from, const FieldPath& source,
            google::protobuf::Message& to) const;
  // The repeated field's container (Leaf::Repeated), or null when an element on the way is missing.
  google::protobuf::Message* owner(google::protobuf::Message& m) const;

 private:
  struct Step {
    const google::protobuf::FieldDescriptor* field;
    int index;  // -1: not an element
  };
  const google::protobuf::Message* reach(const google::protobuf::Message& m) const;
  google::protobuf::Message* reach(google::protobuf::Message& m) const;

  std::string mText;
  std::vector<Step> mSteps;
  Kind mKind = Kind::Integer;
};

}  // namespace peer
