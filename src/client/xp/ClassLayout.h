#pragma once
// What the contract's reader and writer need to know of a message class,
// gathered once from its descriptor: for each field number the value kind and
// whether it repeats, the required fields (numbers with their default
// encoding), and how deep the class can nest. Built on first use and
// kept for the run; like the messages, used on the one thread only.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvel::xp {

class ClassLayout {
 public:
  // The value kinds that stock parsing reads exactly as the contract does;
  // Other is every kind it reads differently (enums, which stock proto2 keeps
  // as unknown fields when the value has no name) or that the schema lacks.
  enum class Kind : uint8_t { Varint, Fixed32, LengthDelimited, Message, Other };

  struct Field {
    const google::protobuf::FieldDescriptor* descriptor = nullptr;
    Kind kind = Kind::Other;
    bool repeated = false;
    // Bit of the field in a mask of fields read once; -1 beyond 64 of them.
    int seenBit = -1;
    const ClassLayout* message = nullptr;  // the nested class, for Kind::Message
  };

  // A required field. A number is written with its current value even when
  // never set, and unset that value is its default, so its encoding is known
  // in advance; a text, bytes, 64-bit integer or message cannot be written
  // without a value.
  struct Required {
    int number;
    bool isNumber;
    std::string unsetEncoding;  // tag and default value, for numbers
  };

  // Levels of nested messages below this class, at most; kUnbounded when the
  // class can hold itself.
  static constexpr int kUnbounded = 1 << 30;

  static const ClassLayout& of(const google::protobuf::Descriptor* d);
  // The layout of the message's class. Cheaper than asking the message for
  // its descriptor, which costs a once-only check with thread-local state on
  // every call: a generated class is known by its C++ type after the first.
  static const ClassLayout& of(const google::protobuf::Message& msg);

  // What a one-byte tag (field numbers 1 to 15) means for this class, so
  // that the reader's check of the bytes needs one look-up per field.
  enum class TagOp : uint8_t {
    Unknown,    // a number that the class does not know
    Irregular,  // a known field under a wire type that is not its kind's, or number 0
    Varint,
    Fixed32,
    LengthDelimited,
    Message,
    PackedVarint,   // a packed run of a repeated varint field
    PackedFixed32,  // a packed run of a repeated float field
  };
  struct TagAction {
    TagOp op = TagOp::Unknown;
    bool repeated = false;
    int8_t seenBit = -1;
  };
  const TagAction& tagAction(uint8_t tag) const { return mTags[tag & 0x7F]; }

  // The field of that number, or null when the class does not know it.
  const Field* field(uint32_t number) const {
    if (number < mDense.size()) return mDense[number].descriptor ? &mDense[number] : nullptr;
    auto it = mSparse.find(number);
    return it == mSparse.end() ? nullptr : &it->second;
  }
  // In ascending field number.
  const std::vector<Required>& required() const { return mRequired; }
  int maxDepth() const { return mMaxDepth; }

 private:
  explicit ClassLayout(const google::protobuf::Descriptor* d);
  void link(
      std::unordered_map<const google::protobuf::Descriptor*, std::unique_ptr<ClassLayout>>& all);
  int depthBelow(std::vector<const ClassLayout*>& path) const;

  std::array<TagAction, 128> mTags{};
  std::vector<Field> mDense;  // by field number, for the usual small numbers
  std::unordered_map<uint32_t, Field> mSparse;
  std::vector<Required> mRequired;
  int mMaxDepth = 0;
};

// A class's fields in ascending number (`type`, 1, first), as the wire and
// the trace's text order them; built once per class.
const std::vector<const google::protobuf::FieldDescriptor*>& fieldsByNumber(
    const google::protobuf::Descriptor* d);

// The kinds of required field that a new message carries as their zero
// (and the trace shows when unset); other required fields must be set.
bool isZeroFilledKind(const google::protobuf::FieldDescriptor* fd);

// Reads one varint from [p, end); false when it is cut short or longer than
// ten bytes.
inline bool readVarint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
  if (p < end && *p < 0x80) {  // the usual one-byte tag or value
    v = *p++;
    return true;
  }
  v = 0;
  for (int shift = 0; shift < 70 && p < end; shift += 7) {
    const uint8_t b = *p++;
    v |= uint64_t{b & 0x7Fu} << shift;
    if (b < 0x80) return true;
  }
  return false;
}

}  // namespace quorvel::xp
