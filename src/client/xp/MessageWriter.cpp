// Writing under the message contract (see MessageContract.h).
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include "client/xp/ClassLayout.h"
#include "client/xp/MessageContract.h"

namespace quorvel::xp {
namespace {
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;
using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;

constexpr uint32_t kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kFixed32 = 5;

uint32_t makeTag(int number, uint32_t wireType) {
  return (static_cast<uint32_t>(number) << 3) | wireType;
}

// Kinds whose value is its own presence: they cannot be written without one.
bool needsValue(const FieldDescriptor* fd) {
  switch (fd->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return true;
    default:
      return false;
  }
}

bool encode(const Message& msg, std::string& out, int depth);

// One value of the field (element `index` of a repeated field, -1 otherwise).
bool writeValue(CodedOutputStream& cos, const Message& msg, const FieldDescriptor* fd, int index,
                int depth) {
  const Reflection* r = msg.GetReflection();
  const bool rep = index >= 0;
  switch (fd->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      int32_t v = rep ? r->GetRepeatedInt32(msg, fd, index) : r->GetInt32(msg, fd);
      cos.WriteTag(makeTag(fd->number(), kVarint));
      cos.WriteVarint32SignExtended(v);  // a negative value takes ten bytes
      return true;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      int v = rep ? r->GetRepeatedEnumValue(msg, fd, index) : r->GetEnumValue(msg, fd);
      cos.WriteTag(makeTag(fd->number(), kVarint));
      cos.WriteVarint32SignExtended(v);
      return true;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      int64_t v = rep ? r->GetRepeatedInt64(msg, fd, index) : r->GetInt64(msg, fd);
      cos.WriteTag(makeTag(fd->number(), kVarint));
      cos.WriteVarint64(static_cast<uint64_t>(v));
      return true;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
      float v = rep ? r->GetRepeatedFloat(msg, fd, index) : r->GetFloat(msg, fd);
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      cos.WriteTag(makeTag(fd->number(), kFixed32));
      cos.WriteLittleEndian32(bits);
      return true;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      const std::string& v = rep ? r->GetRepeatedStringReference(msg, fd, index, &scratch)
                                 : r->GetStringReference(msg, fd, &scratch);
      cos.WriteTag(makeTag(fd->number(), kLengthDelimited));
      cos.WriteVarint32(static_cast<uint32_t>(v.size()));
      cos.WriteString(v);
      return true;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      const Message& sub = rep ? r->GetRepeatedMessage(msg, fd, index) : r->GetMessage(msg, fd);
      std::string bytes;
      if (!encode(sub, bytes, depth + 1)) return false;
      cos.WriteTag(makeTag(fd->number(), kLengthDelimited));
      cos.WriteVarint32(static_cast<uint32_t>(bytes.size()));
      cos.WriteString(bytes);
      return true;
    }
    default:
      // The schema holds no other kinds (no booleans, doubles, unsigned,
      // zigzag or fixed-width integers).
      return false;
  }
}

void writeUnknown(CodedOutputStream& cos, const UnknownFieldSet& unknown) {
  for (int i = 0; i < unknown.field_count(); ++i) {
    const UnknownField& f = unknown.field(i);
    switch (f.type()) {
      case UnknownField::TYPE_VARINT:
        cos.WriteTag(makeTag(f.number(), kVarint));
        cos.WriteVarint64(f.varint());
        break;
      case UnknownField::TYPE_FIXED64:
        cos.WriteTag(makeTag(f.number(), kFixed64));
        cos.WriteLittleEndian64(f.fixed64());
        break;
      case UnknownField::TYPE_FIXED32:
        cos.WriteTag(makeTag(f.number(), kFixed32));
        cos.WriteLittleEndian32(f.fixed32());
        break;
      case UnknownField::TYPE_LENGTH_DELIMITED:
        cos.WriteTag(makeTag(f.number(), kLengthDelimited));
        cos.WriteVarint32(static_cast<uint32_t>(f.length_delimited().size()));
        cos.WriteString(f.length_delimited());
        break;
      case UnknownField::TYPE_GROUP:
        break;  // never read: groups are refused on reading
    }
  }
}

bool encode(const Message& msg, std::string& out, int depth) {
  if (depth > kMaxNestingDepth) return false;
  const Reflection* r = msg.GetReflection();
  StringOutputStream sos(&out);
  CodedOutputStream cos(&sos);
  for (const FieldDescriptor* fd : fieldsByNumber(msg.GetDescriptor())) {
    if (fd->is_repeated()) {
      int n = r->FieldSize(msg, fd);
      for (int i = 0; i < n; ++i)
        if (!writeValue(cos, msg, fd, i, depth)) return false;
    } else if (fd->is_required()) {
      if (needsValue(fd) && !r->HasField(msg, fd)) return false;
      if (!writeValue(cos, msg, fd, -1, depth)) return false;
    } else if (r->HasField(msg, fd)) {
      if (!writeValue(cos, msg, fd, -1, depth)) return false;
    }
  }
  writeUnknown(cos, r->GetUnknownFields(msg));
  cos.Trim();
  return !cos.HadError();
}

// The path below `msg` of the first required value that is missing.
std::string findMissing(const Message& msg, int depth) {
  if (depth > kMaxNestingDepth) return "(nesting too deep)";
  const Reflection* r = msg.GetReflection();
  for (const FieldDescriptor* fd : fieldsByNumber(msg.GetDescriptor())) {
    if (fd->is_required() && needsValue(fd) && !r->HasField(msg, fd)) return fd->name();
    if (fd->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (fd->is_repeated()) {
      for (int i = 0; i < r->FieldSize(msg, fd); ++i) {
        std::string inner = findMissing(r->GetRepeatedMessage(msg, fd, i), depth + 1);
        if (!inner.empty()) return fd->name() + "[" + std::to_string(i) + "]." + inner;
      }
    } else if (r->HasField(msg, fd)) {
      std::string inner = findMissing(r->GetMessage(msg, fd), depth + 1);
      if (!inner.empty()) return fd->name() + "." + inner;
    }
  }
  return {};
}

void appendVarint(std::string& out, uint64_t v) {
  char buf[10];
  size_t n = 0;
  while (v >= 0x80) {
    buf[n++] = static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  buf[n++] = static_cast<char>(v);
  out.append(buf, n);
}

// Stock serialisation writes what the contract writes (fields in ascending
// number, repeated numbers one tag each as the schema declares none packed,
// negative int32 as ten bytes, unknown fields last) except for required
// numbers that were never set, which it leaves out, and it writes a message
// that lacks a required value. So a message that is not complete is
// serialised by protobuf's own code and its bytes are then mended: each
// required number missing at any level is put in at its place with its
// default value (what an unset number holds), and a missing required value
// fails the write. The bytes tell what is missing: protobuf writes a field
// that is not repeated exactly when it is set.
class Mender {
 public:
  // Appends the mended form of the stock bytes of one message to `out`.
  static bool mend(const ClassLayout& layout, const uint8_t* p, const uint8_t* end,
                   std::string& out) {
    const auto& required = layout.required();
    size_t next = 0;            // the first required field not yet met
    const uint8_t* copied = p;  // bytes before this are in `out`
    // Puts the required numbers below `number` that were not met in at `at`.
    auto putMissingBefore = [&](uint32_t number, const uint8_t* at) {
      for (; next < required.size() && static_cast<uint32_t>(required[next].number) < number;
           ++next) {
        if (!required[next].isNumber) return false;
        out.append(reinterpret_cast<const char*>(copied), static_cast<size_t>(at - copied));
        copied = at;
        out += required[next].unsetEncoding;
      }
      return true;
    };
    while (p < end) {
      const uint8_t* fieldStart = p;
      uint64_t tag;
      if (!varint(p, end, tag)) return false;
      const auto number = static_cast<uint32_t>(tag >> 3);
      const ClassLayout::Field* f = layout.field(number);
      if (!f) {  // the unknown fields, which come last
        p = fieldStart;
        break;
      }
      const uint8_t* tagEnd = p;
      if (!putMissingBefore(number, fieldStart)) return false;
      if (next < required.size() && static_cast<uint32_t>(required[next].number) == number) ++next;
      uint64_t v;
      switch (tag & 7) {
        case kVarint:
          if (!varint(p, end, v)) return false;
          continue;
        case kFixed64:
        case kFixed32: {
          const size_t n = (tag & 7) == kFixed64 ? 8 : 4;
          if (static_cast<size_t>(end - p) < n) return false;
          p += n;
          continue;
        }
        case kLengthDelimited:
          break;
        default:
          return false;
      }
      if (!varint(p, end, v) || v > static_cast<uint64_t>(end - p)) return false;
      const uint8_t* valueEnd = p + v;
      if (f->kind == ClassLayout::Kind::Message) {
        std::string inner;
        if (!mend(*f->message, p, valueEnd, inner)) return false;
        out.append(reinterpret_cast<const char*>(copied), static_cast<size_t>(tagEnd - copied));
        appendVarint(out, inner.size());
        out += inner;
        copied = valueEnd;
      }
      p = valueEnd;
    }
    if (!putMissingBefore(UINT32_MAX, p)) return false;
    out.append(reinterpret_cast<const char*>(copied), static_cast<size_t>(end - copied));
    return true;
  }

 private:
  static bool varint(const uint8_t*& p, const uint8_t* end, uint64_t& v) {
    return readVarint(p, end, v);
  }
};

}  // namespace

bool writeMessage(const Message& msg, std::string& out) {
  const ClassLayout& layout = ClassLayout::of(msg);
  if (layout.maxDepth() > kMaxNestingDepth) {
    // A class that can hold itself: only a walk of the fields knows the depth.
    std::string bytes;
    if (!encode(msg, bytes, 0)) return false;
    out += bytes;
    return true;
  }
  if (msg.IsInitialized()) {
    msg.AppendPartialToString(&out);
    return true;
  }
  // Serialised aside, then mended into `out`: the usual small message on the stack.
  const size_t size = msg.ByteSizeLong();
  uint8_t small[256];
  std::string large;
  uint8_t* stock = small;
  if (size > sizeof small) {
    large.resize(size);
    stock = reinterpret_cast<uint8_t*>(large.data());
  }
  msg.SerializeWithCachedSizesToArray(stock);
  const size_t base = out.size();
  if (Mender::mend(layout, stock, stock + size, out)) return true;
  out.resize(base);
  return false;
}

std::string missingRequiredField(const Message& msg) {
  std::string path = findMissing(msg, 0);
  return path.empty() ? path : msg.GetDescriptor()->name() + "." + path;
}

}  // namespace quorvel::xp
