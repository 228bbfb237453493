// Writing under the message contract (see MessageContract.h).
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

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

// A class's fields in ascending number; `type` (1) therefore comes first.
const std::vector<const FieldDescriptor*>& fieldsByNumber(const Descriptor* d) {
  static std::unordered_map<const Descriptor*, std::vector<const FieldDescriptor*>> cache;
  auto it = cache.find(d);
  if (it != cache.end()) return it->second;
  std::vector<const FieldDescriptor*> fields;
  for (int i = 0; i < d->field_count(); ++i) fields.push_back(d->field(i));
  std::sort(fields.begin(), fields.end(),
            [](const FieldDescriptor* a, const FieldDescriptor* b) { return a->number() < b->number(); });
  return cache.emplace(d, std::move(fields)).first->second;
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

}  // namespace

bool writeMessage(const Message& msg, std::string& out) {
  std::string bytes;
  if (!encode(msg, bytes, 0)) return false;
  out += bytes;
  return true;
}

std::string missingRequiredField(const Message& msg) {
  std::string path = findMissing(msg, 0);
  return path.empty() ? path : msg.GetDescriptor()->name() + "." + path;
}

}  // namespace quorvel::xp
