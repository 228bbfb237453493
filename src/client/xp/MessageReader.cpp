// Reading under the message contract (see MessageContract.h).
#include <cstring>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>

#include "client/xp/MessageContract.h"

namespace quorvel::xp {
namespace {
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::UnknownFieldSet;
using google::protobuf::io::CodedInputStream;

constexpr uint32_t kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : mIn(data, static_cast<int>(size)) {
    // The payload is bounded by its frame; lift protobuf's own total limit.
    mIn.SetTotalBytesLimit(INT32_MAX);
    mIn.PushLimit(static_cast<int>(size));
  }

  void readAll(Message& msg) { readFields(msg, 0); }

 private:
  [[noreturn]] static void fail(const std::string& what) {
    throw DecodeError("Bad data format: " + what + ".");
  }
  [[noreturn]] static void truncated(const Message& msg, const std::string& what) {
    fail(what + " of " + msg.GetDescriptor()->name() + " ends early");
  }

  // Bytes left before the end of the current message or packed run.
  int left() const { return mIn.BytesUntilLimit(); }

  uint32_t varint32(const Message& msg) {
    uint32_t v;
    if (!mIn.ReadVarint32(&v)) truncated(msg, "a varint");
    return v;
  }
  uint64_t varint64(const Message& msg) {
    uint64_t v;
    if (!mIn.ReadVarint64(&v)) truncated(msg, "a varint");
    return v;
  }
  uint32_t fixed32(const Message& msg) {
    uint32_t v;
    if (!mIn.ReadLittleEndian32(&v)) truncated(msg, "a fixed 32-bit value");
    return v;
  }
  uint64_t fixed64(const Message& msg) {
    uint64_t v;
    if (!mIn.ReadLittleEndian64(&v)) truncated(msg, "a fixed 64-bit value");
    return v;
  }
  // The length of a length-delimited value, checked against what is left.
  // Read in full 64 bits: cut to 32, a length of 2^32 would pass as 0.
  int length(const Message& msg) {
    uint64_t n = varint64(msg);
    if (n > static_cast<uint64_t>(left())) truncated(msg, "a length-delimited value");
    return static_cast<int>(n);
  }
  std::string bytes(const Message& msg) {
    int n = length(msg);
    std::string s;
    if (!mIn.ReadString(&s, n)) truncated(msg, "a length-delimited value");
    return s;
  }
  static float toFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

  void readFields(Message& msg, int depth) {
    const Descriptor* d = msg.GetDescriptor();
    const Reflection* r = msg.GetReflection();
    // Which non-repeated fields were read, by field index: a bit mask for the
    // usual small class, a list beyond 64 fields.
    uint64_t seenMask = 0;
    std::vector<bool> seenList;
    if (d->field_count() > 64) seenList.resize(static_cast<size_t>(d->field_count()));
    while (left() > 0) {
      uint32_t tag = mIn.ReadTagNoLastTag();
      int number = static_cast<int>(tag >> 3);
      uint32_t wireType = tag & 7;
      // Field numbers start at 1. A zero one, whatever its wire type, would
      // otherwise be kept as an unknown field and sent on as a bad tag.
      if (number == 0) fail("invalid tag in " + d->name());
      const FieldDescriptor* fd = d->FindFieldByNumber(number);
      if (!fd) {
        readUnknown(msg, r, number, wireType);
      } else if (fd->is_repeated()) {
        readRepeated(msg, r, fd, wireType, depth);
      } else {
        int index = fd->index();
        bool seen;
        if (seenList.empty()) {
          seen = (seenMask >> index) & 1;
          seenMask |= uint64_t{1} << index;
        } else {
          seen = seenList[static_cast<size_t>(index)];
          seenList[static_cast<size_t>(index)] = true;
        }
        if (seen) fail(d->name() + "." + fd->name() + " cannot be set twice");
        readSingle(msg, r, fd, depth);
      }
    }
  }

  void readUnknown(Message& msg, const Reflection* r, int number, uint32_t wireType) {
    UnknownFieldSet* unknown = r->MutableUnknownFields(&msg);
    switch (wireType) {
      case kVarint:
        unknown->AddVarint(number, varint64(msg));
        return;
      case kFixed64:
        unknown->AddFixed64(number, fixed64(msg));
        return;
      case kLengthDelimited:
        unknown->AddLengthDelimited(number, bytes(msg));
        return;
      case kFixed32:
        unknown->AddFixed32(number, fixed32(msg));
        return;
      default:
        fail("unsupported wire type " + std::to_string(wireType) + " in " + msg.GetDescriptor()->name());
    }
  }

  // A known field is read as its declared type, whatever the tag's wire type.
  void readSingle(Message& msg, const Reflection* r, const FieldDescriptor* fd, int depth) {
    switch (fd->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&msg, fd, static_cast<int32_t>(varint32(msg)));
        return;
      case FieldDescriptor::CPPTYPE_ENUM:
        r->SetEnumValue(&msg, fd, static_cast<int32_t>(varint32(msg)));
        return;
      case FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&msg, fd, static_cast<int64_t>(varint64(msg)));
        return;
      case FieldDescriptor::CPPTYPE_FLOAT:
        r->SetFloat(&msg, fd, toFloat(fixed32(msg)));
        return;
      case FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&msg, fd, bytes(msg));
        return;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        readNested(msg, *r->MutableMessage(&msg, fd), depth);
        return;
      default:
        fail("unsupported field type of " + fd->full_name());
    }
  }

  void readNumber(Message& msg, const Reflection* r, const FieldDescriptor* fd) {
    switch (fd->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        r->AddInt32(&msg, fd, static_cast<int32_t>(varint32(msg)));
        return;
      case FieldDescriptor::CPPTYPE_ENUM:
        r->AddEnumValue(&msg, fd, static_cast<int32_t>(varint32(msg)));
        return;
      case FieldDescriptor::CPPTYPE_INT64:
        r->AddInt64(&msg, fd, static_cast<int64_t>(varint64(msg)));
        return;
      case FieldDescriptor::CPPTYPE_FLOAT:
        r->AddFloat(&msg, fd, toFloat(fixed32(msg)));
        return;
      default:
        fail("unsupported field type of " + fd->full_name());
    }
  }

  void readRepeated(Message& msg, const Reflection* r, const FieldDescriptor* fd, uint32_t wireType,
                    int depth) {
    switch (fd->cpp_type()) {
      case FieldDescriptor::CPPTYPE_STRING:
        r->AddString(&msg, fd, bytes(msg));
        return;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        readNested(msg, *r->AddMessage(&msg, fd), depth);
        return;
      default:
        break;
    }
    if (wireType != kLengthDelimited) {
      readNumber(msg, r, fd);
      return;
    }
    // A packed run: values until its length is used up, ending exactly there.
    int n = length(msg);
    auto limit = mIn.PushLimit(n);
    while (left() > 0) readNumber(msg, r, fd);
    mIn.PopLimit(limit);
  }

  void readNested(Message& parent, Message& sub, int depth) {
    if (depth + 1 > kMaxNestingDepth) fail("messages nested too deep in " + parent.GetDescriptor()->name());
    int n = length(parent);
    auto limit = mIn.PushLimit(n);
    readFields(sub, depth + 1);
    mIn.PopLimit(limit);
  }

  CodedInputStream mIn;
};

}  // namespace

void readMessage(const uint8_t* data, size_t size, google::protobuf::Message& msg) {
  if (size > static_cast<size_t>(INT32_MAX)) throw DecodeError("Bad data format: payload too large.");
  Reader reader(size ? data : nullptr, size);
  reader.readAll(msg);
}

}  // namespace quorvel::xp
