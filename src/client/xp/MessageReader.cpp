// Reading under the message contract (see MessageContract.h).
#include <cstring>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/unknown_field_set.h>

#include "client/xp/ClassLayout.h"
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
  // Like protobuf, a length takes at most five bytes.
  int length(const Message& msg) {
    const int at = mIn.CurrentPosition();
    uint64_t n = varint64(msg);
    if (mIn.CurrentPosition() - at > 5)
      fail("an overlong length in " + msg.GetDescriptor()->name());
    if (n > static_cast<uint64_t>(left())) truncated(msg, "a length-delimited value");
    return static_cast<int>(n);
  }
  // A text or bytes value, its length checked against the bound before a
  // byte of it is copied.
  std::string bytes(const Message& msg, const FieldDescriptor* fd) {
    int n = length(msg);
    if (static_cast<size_t>(n) > kMaxFieldBytes)
      fail(msg.GetDescriptor()->name() + "." + fd->name() + " of " + std::to_string(n) +
           " bytes is longer than " + std::to_string(kMaxFieldBytes));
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
      // A tag in more than five bytes, or beyond 32 bits, is refused as
      // protobuf refuses it; read by its low bits it would name another field.
      const int at = mIn.CurrentPosition();
      uint64_t rawTag = varint64(msg);
      if (mIn.CurrentPosition() - at > 5 || rawTag > UINT32_MAX)
        fail("invalid tag in " + d->name());
      const auto tag = static_cast<uint32_t>(rawTag);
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

  // Counted before anything is kept, so that a message never holds more than
  // the bound.
  void keepUnknown(const Message& msg, size_t valueBytes) {
    if (++mUnknownFields > kMaxUnknownFields)
      fail("more than " + std::to_string(kMaxUnknownFields) + " unknown fields in " +
           msg.GetDescriptor()->name());
    mUnknownBytes += valueBytes;
    if (mUnknownBytes > kMaxUnknownFieldBytes)
      fail("unknown fields beyond " + std::to_string(kMaxUnknownFieldBytes) + " bytes in " +
           msg.GetDescriptor()->name());
  }

  void readUnknown(Message& msg, const Reflection* r, int number, uint32_t wireType) {
    UnknownFieldSet* unknown = r->MutableUnknownFields(&msg);
    switch (wireType) {
      case kVarint: {
        uint64_t v = varint64(msg);
        keepUnknown(msg, sizeof v);
        unknown->AddVarint(number, v);
        return;
      }
      case kFixed64: {
        uint64_t v = fixed64(msg);
        keepUnknown(msg, sizeof v);
        unknown->AddFixed64(number, v);
        return;
      }
      case kLengthDelimited: {
        int n = length(msg);
        keepUnknown(msg, static_cast<size_t>(n));
        std::string s;
        if (!mIn.ReadString(&s, n)) truncated(msg, "a length-delimited value");
        unknown->AddLengthDelimited(number, s);
        return;
      }
      case kFixed32: {
        uint32_t v = fixed32(msg);
        keepUnknown(msg, sizeof v);
        unknown->AddFixed32(number, v);
        return;
      }
      default:
        fail("unsupported wire type " + std::to_string(wireType) + " in " +
             msg.GetDescriptor()->name());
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
        r->SetString(&msg, fd, bytes(msg, fd));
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

  // Checked before each element is added, so that a field never holds more
  // than the bound.
  static void roomForOneMore(const Message& msg, const Reflection* r, const FieldDescriptor* fd) {
    if (static_cast<size_t>(r->FieldSize(msg, fd)) >= kMaxRepeatedElements)
      fail("more than " + std::to_string(kMaxRepeatedElements) + " elements in " +
           msg.GetDescriptor()->name() + "." + fd->name());
  }

  void readRepeated(Message& msg, const Reflection* r, const FieldDescriptor* fd, uint32_t wireType,
                    int depth) {
    switch (fd->cpp_type()) {
      case FieldDescriptor::CPPTYPE_STRING:
        roomForOneMore(msg, r, fd);
        r->AddString(&msg, fd, bytes(msg, fd));
        return;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        roomForOneMore(msg, r, fd);
        readNested(msg, *r->AddMessage(&msg, fd), depth);
        return;
      default:
        break;
    }
    if (wireType != kLengthDelimited) {
      roomForOneMore(msg, r, fd);
      readNumber(msg, r, fd);
      return;
    }
    // A packed run: values until its length is used up, ending exactly there.
    int n = length(msg);
    auto limit = mIn.PushLimit(n);
    while (left() > 0) {
      roomForOneMore(msg, r, fd);
      readNumber(msg, r, fd);
    }
    mIn.PopLimit(limit);
  }

  void readNested(Message& parent, Message& sub, int depth) {
    if (depth + 1 > kMaxNestingDepth)
      fail("messages nested too deep in " + parent.GetDescriptor()->name());
    int n = length(parent);
    auto limit = mIn.PushLimit(n);
    readFields(sub, depth + 1);
    mIn.PopLimit(limit);
  }

  CodedInputStream mIn;
  size_t mUnknownFields = 0;
  size_t mUnknownBytes = 0;
};

// Whether the bytes have the shape on which stock proto2 parsing and the
// contract agree: every known field under the wire type of its declared kind
// (or a packed run of a repeated number), no field that is not repeated
// twice, nesting, unknown fields and text values within their bounds, no more repeated
// elements in one message than one repeated field may hold, and nothing
// malformed. Such bytes are parsed by protobuf's own code; anything else (an
// error, or a known field under another wire type, which the contract reads
// as its declared type) goes to the Reader above, which words the error.
// Looks at the bytes only: nothing is allocated.
class Shape {
 public:
  bool regular(const ClassLayout& layout, const uint8_t* p, const uint8_t* end) {
    return fields(layout, p, end, 0);
  }

 private:
  static bool varint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
    return readVarint(p, end, v);
  }
  static bool skip(const uint8_t*& p, const uint8_t* end, size_t n) {
    if (static_cast<size_t>(end - p) < n) return false;
    p += n;
    return true;
  }
  // A length-delimited value's extent, checked against what is left.
  static bool extent(const uint8_t*& p, const uint8_t* end, const uint8_t*& valueEnd) {
    uint64_t n;
    if (!varint(p, end, n) || n > static_cast<uint64_t>(end - p)) return false;
    valueEnd = p + n;
    return true;
  }
  // A text or bytes value's extent, within its bound.
  static bool textExtent(const uint8_t*& p, const uint8_t* end, const uint8_t*& valueEnd) {
    return extent(p, end, valueEnd) && static_cast<size_t>(valueEnd - p) <= kMaxFieldBytes;
  }
  // One value of a number kind as its own wire type.
  static bool value(ClassLayout::Kind kind, const uint8_t*& p, const uint8_t* end) {
    uint64_t v;
    return kind == ClassLayout::Kind::Fixed32 ? skip(p, end, 4) : varint(p, end, v);
  }
  static uint32_t wireTypeOf(ClassLayout::Kind kind) {
    switch (kind) {
      case ClassLayout::Kind::Varint:
        return kVarint;
      case ClassLayout::Kind::Fixed32:
        return kFixed32;
      default:
        return kLengthDelimited;
    }
  }

  bool unknown(uint32_t wireType, const uint8_t*& p, const uint8_t* end) {
    size_t kept = 0;
    const uint8_t* valueEnd = nullptr;
    uint64_t v;
    switch (wireType) {
      case kVarint:
        if (!varint(p, end, v)) return false;
        kept = 8;
        break;
      case kFixed64:
        if (!skip(p, end, 8)) return false;
        kept = 8;
        break;
      case kFixed32:
        if (!skip(p, end, 4)) return false;
        kept = 4;
        break;
      case kLengthDelimited:
        if (!extent(p, end, valueEnd)) return false;
        kept = static_cast<size_t>(valueEnd - p);
        p = valueEnd;
        break;
      default:
        return false;
    }
    mUnknownBytes += kept;
    return ++mUnknownFields <= kMaxUnknownFields && mUnknownBytes <= kMaxUnknownFieldBytes;
  }

  bool fields(const ClassLayout& layout, const uint8_t* p, const uint8_t* end, int depth) {
    uint64_t seen = 0;
    // Elements of all the message's repeated fields together: no field can
    // pass the bound unseen, and the rare message whose lists only add up
    // to more goes to the Reader, which counts each field on its own.
    size_t elements = 0;
    auto oneMore = [&elements] { return ++elements <= kMaxRepeatedElements; };
    while (p < end) {
      if (*p < 0x80) {
        // A one-byte tag: its meaning for the class in one look-up.
        const uint8_t tag = *p++;
        const ClassLayout::TagAction& a = layout.tagAction(tag);
        if (!a.repeated && a.op != ClassLayout::TagOp::Unknown &&
            a.op != ClassLayout::TagOp::Irregular) {
          if ((seen >> a.seenBit) & 1) return false;
          seen |= uint64_t{1} << a.seenBit;
        }
        // One element; a packed run counts its values below.
        if (a.repeated && a.op != ClassLayout::TagOp::PackedVarint &&
            a.op != ClassLayout::TagOp::PackedFixed32 && !oneMore())
          return false;
        const uint8_t* valueEnd;
        switch (a.op) {
          case ClassLayout::TagOp::Unknown:
            if (!unknown(tag & 7u, p, end)) return false;
            continue;
          case ClassLayout::TagOp::Irregular:
            return false;
          case ClassLayout::TagOp::Varint:
            if (!value(ClassLayout::Kind::Varint, p, end)) return false;
            continue;
          case ClassLayout::TagOp::Fixed32:
            if (!skip(p, end, 4)) return false;
            continue;
          case ClassLayout::TagOp::LengthDelimited:
            if (!textExtent(p, end, valueEnd)) return false;
            p = valueEnd;
            continue;
          case ClassLayout::TagOp::Message:
            if (!extent(p, end, valueEnd) || depth + 1 > kMaxNestingDepth ||
                !fields(*layout.field(tag >> 3u)->message, p, valueEnd, depth + 1))
              return false;
            p = valueEnd;
            continue;
          case ClassLayout::TagOp::PackedVarint:
          case ClassLayout::TagOp::PackedFixed32: {
            const auto kind = a.op == ClassLayout::TagOp::PackedVarint ? ClassLayout::Kind::Varint
                                                                       : ClassLayout::Kind::Fixed32;
            if (!extent(p, end, valueEnd)) return false;
            while (p < valueEnd)
              if (!oneMore() || !value(kind, p, valueEnd)) return false;
            continue;
          }
        }
        return false;
      }
      uint64_t tag;
      if (!varint(p, end, tag) || tag > UINT32_MAX) return false;
      const auto number = static_cast<uint32_t>(tag >> 3);
      const auto wireType = static_cast<uint32_t>(tag & 7);
      if (number == 0) return false;
      const ClassLayout::Field* f = layout.field(number);
      if (!f) {
        if (!unknown(wireType, p, end)) return false;
        continue;
      }
      if (f->kind == ClassLayout::Kind::Other) return false;
      if (!f->repeated) {
        if (f->seenBit < 0 || (seen >> f->seenBit) & 1) return false;
        seen |= uint64_t{1} << f->seenBit;
      }
      if (f->repeated && wireType == kLengthDelimited &&
          (f->kind == ClassLayout::Kind::Varint || f->kind == ClassLayout::Kind::Fixed32)) {
        // A packed run: its values must end exactly at its length.
        const uint8_t* runEnd;
        if (!extent(p, end, runEnd)) return false;
        while (p < runEnd)
          if (!oneMore() || !value(f->kind, p, runEnd)) return false;
        continue;
      }
      if (wireType != wireTypeOf(f->kind)) return false;
      if (f->repeated && !oneMore()) return false;
      if (f->kind == ClassLayout::Kind::Varint || f->kind == ClassLayout::Kind::Fixed32) {
        if (!value(f->kind, p, end)) return false;
        continue;
      }
      const uint8_t* valueEnd;
      if (f->kind == ClassLayout::Kind::LengthDelimited ? !textExtent(p, end, valueEnd)
                                                        : !extent(p, end, valueEnd))
        return false;
      if (f->kind == ClassLayout::Kind::Message) {
        if (depth + 1 > kMaxNestingDepth || !fields(*f->message, p, valueEnd, depth + 1))
          return false;
      }
      p = valueEnd;
    }
    return true;
  }

  size_t mUnknownFields = 0;
  size_t mUnknownBytes = 0;
};

}  // namespace

void readMessage(const uint8_t* data, size_t size, google::protobuf::Message& msg) {
  if (size > static_cast<size_t>(INT32_MAX))
    throw DecodeError("Bad data format: payload too large.");
  if (size == 0) return;
  // Stock parsing where it reads as the contract does: the contract's own
  // reader walks the fields by reflection, several times slower.
  if (Shape().regular(ClassLayout::of(msg), data, data + size)) {
    if (msg.ParseFrom<google::protobuf::MessageLite::kMergePartial>(
            google::protobuf::StringPiece(reinterpret_cast<const char*>(data), size)))
      return;
    msg.Clear();  // not expected; the contract's reader then says what is wrong
  }
  Reader reader(data, size);
  reader.readAll(msg);
}

}  // namespace quorvel::xp
