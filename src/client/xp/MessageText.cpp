// The text form of messages for the diagnostic trace, with key material and
// credentials left out (see MessageContract.h).
#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include <google/protobuf/stubs/strutil.h>
#include <google/protobuf/unknown_field_set.h>

#include "client/xp/ClassLayout.h"
#include "client/xp/MessageContract.h"

namespace quorvel::xp {
namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

// One list for both directions: every field that carries a key, a challenge,
// a response, a token, a session id, an account credential (the account that
// the login flow sends is the channel's session id), a gift code or a phone
// number.
constexpr std::array<std::string_view, 12> kRedactedFields = {
    "xp.xNet.Challenge.sid",
    "xp.xNet.Challenge.sc",
    "xp.xNet.Response.identify",
    "xp.xNet.Response.response",
    "xp.xNet.Response.special",
    "xp.xNet.Response.token",
    "xp.xNet.KeyExchange.key",
    "xp.xNet.OnlineMsg.token",
    "xp.xNet.OnlineMsg.sessionid",
    "xp.xNet.NotifyAuInfo.sdkSession",
    "xp.req.GetActivationCodeGift.code",
    "xp.req.UserChinaUnicomItem.mobileNo",
};

bool redacted(const FieldDescriptor* fd) {
  static const std::vector<const FieldDescriptor*> fields = [] {
    std::vector<const FieldDescriptor*> found;
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    for (std::string_view name : kRedactedFields)
      if (const FieldDescriptor* f = pool->FindFieldByName(std::string(name))) found.push_back(f);
    return found;
  }();
  return std::find(fields.begin(), fields.end(), fd) != fields.end();
}

// The single-line text form of protobuf's text format (`name: value` and
// `name { ... }`, texts quoted with C escapes, bytes of UTF-8 kept in texts),
// with two differences: required numbers show whether set or not, as they are
// written; and the text stops once it holds kMaxTraceTextBytes, so that its
// cost is bounded whatever the message holds, with a note of what was left
// out. Unknown fields follow as `number: value`, length-delimited ones as
// quoted bytes.
class TextBuilder {
 public:
  std::string build(const Message& msg) {
    fields(msg, 0);
    while (!mOut.empty() && mOut.back() == ' ') mOut.pop_back();
    if (mFull) {
      mOut += " ...[left out:";
      if (mBytesLeft)
        mOut.append(" ")
            .append(std::to_string(mBytesLeft))
            .append(mValuesLeft ? " bytes of a value," : " bytes of a value");
      if (mValuesLeft)
        mOut.append(" ")
            .append(std::to_string(mValuesLeft))
            .append(mValuesLeft == 1 ? " value" : " values");
      mOut += "]";
    }
    return std::move(mOut);
  }

 private:
  bool roomFor() {
    if (!mFull && mOut.size() >= kMaxTraceTextBytes) mFull = true;
    return !mFull;
  }

  void fields(const Message& msg, int depth) {
    const Reflection* r = msg.GetReflection();
    for (const FieldDescriptor* fd : fieldsByNumber(msg.GetDescriptor())) {
      if (fd->is_repeated()) {
        const int n = r->FieldSize(msg, fd);
        for (int i = 0; i < n; ++i) {
          if (!roomFor()) {
            mValuesLeft += static_cast<size_t>(n - i);
            break;
          }
          field(msg, r, fd, i, depth);
        }
      } else if (r->HasField(msg, fd) || (fd->is_required() && isZeroFilledKind(fd))) {
        if (!roomFor()) {
          ++mValuesLeft;
          continue;
        }
        field(msg, r, fd, -1, depth);
      }
    }
    const UnknownFieldSet& unknown = r->GetUnknownFields(msg);
    for (int i = 0; i < unknown.field_count(); ++i) {
      if (!roomFor()) {
        mValuesLeft += static_cast<size_t>(unknown.field_count() - i);
        break;
      }
      unknownField(unknown.field(i));
    }
  }

  // One value of the field (element `index` of a repeated field, -1 otherwise).
  void field(const Message& msg, const Reflection* r, const FieldDescriptor* fd, int index,
             int depth) {
    const bool rep = index >= 0;
    mOut += fd->name();
    if (fd->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !redacted(fd)) {
      mOut += " { ";
      if (depth < kMaxNestingDepth)
        fields(rep ? r->GetRepeatedMessage(msg, fd, index) : r->GetMessage(msg, fd), depth + 1);
      mOut += "} ";
      return;
    }
    mOut += ": ";
    if (redacted(fd)) {
      mOut += "<redacted> ";
      return;
    }
    switch (fd->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        mOut += std::to_string(rep ? r->GetRepeatedInt32(msg, fd, index) : r->GetInt32(msg, fd));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        mOut += std::to_string(rep ? r->GetRepeatedInt64(msg, fd, index) : r->GetInt64(msg, fd));
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        mOut += std::to_string(rep ? r->GetRepeatedUInt32(msg, fd, index) : r->GetUInt32(msg, fd));
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        mOut += std::to_string(rep ? r->GetRepeatedUInt64(msg, fd, index) : r->GetUInt64(msg, fd));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        mOut += google::protobuf::SimpleFtoa(rep ? r->GetRepeatedFloat(msg, fd, index)
                                                 : r->GetFloat(msg, fd));
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        mOut += google::protobuf::SimpleDtoa(rep ? r->GetRepeatedDouble(msg, fd, index)
                                                 : r->GetDouble(msg, fd));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        mOut += (rep ? r->GetRepeatedBool(msg, fd, index) : r->GetBool(msg, fd)) ? "true" : "false";
        break;
      case FieldDescriptor::CPPTYPE_ENUM: {
        const int v = rep ? r->GetRepeatedEnumValue(msg, fd, index) : r->GetEnumValue(msg, fd);
        const auto* named = fd->enum_type()->FindValueByNumber(v);
        mOut += named ? named->name() : std::to_string(v);
        break;
      }
      case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        const std::string& v = rep ? r->GetRepeatedStringReference(msg, fd, index, &scratch)
                                   : r->GetStringReference(msg, fd, &scratch);
        quoted(v, fd->type() == FieldDescriptor::TYPE_STRING);
        break;
      }
      default:
        break;
    }
    mOut += ' ';
  }

  void unknownField(const UnknownField& f) {
    char hex[24];
    mOut += std::to_string(f.number());
    mOut += ": ";
    switch (f.type()) {
      case UnknownField::TYPE_VARINT:
        mOut += std::to_string(f.varint());
        break;
      case UnknownField::TYPE_FIXED32:
        std::snprintf(hex, sizeof hex, "0x%08x", f.fixed32());
        mOut += hex;
        break;
      case UnknownField::TYPE_FIXED64:
        std::snprintf(hex, sizeof hex, "0x%016llx", static_cast<unsigned long long>(f.fixed64()));
        mOut += hex;
        break;
      case UnknownField::TYPE_LENGTH_DELIMITED:
        quoted(f.length_delimited(), false);
        break;
      case UnknownField::TYPE_GROUP:
        mOut += "{ }";
        break;
    }
    mOut += ' ';
  }

  // The value in quotes with C escapes; bytes of 0x80 and above stay as they
  // are in texts (UTF-8) and are escaped in bytes. Stops when the text is full,
  // at a character's first byte.
  void quoted(const std::string& v, bool utf8) {
    mOut += '"';
    const auto* bytes = reinterpret_cast<const unsigned char*>(v.data());
    const size_t size = v.size();
    size_t i = 0;
    while (i < size) {
      if (mOut.size() >= kMaxTraceTextBytes) {
        // Full: stop at a character's first byte.
        if (!utf8 || (bytes[i] & 0xC0) != 0x80) break;
      }
      // A run of bytes that stay as they are, up to what the text can hold.
      const size_t room = mOut.size() < kMaxTraceTextBytes ? kMaxTraceTextBytes - mOut.size() : 1;
      size_t end = i;
      while (end < size && end - i < room && plain(bytes[end], utf8)) ++end;
      if (end > i) {
        mOut.append(v, i, end - i);
        i = end;
        continue;
      }
      escape(bytes[i++]);
    }
    if (i < size) {
      mFull = true;
      mBytesLeft += size - i;
      mOut += "...";
    }
    mOut += '"';
  }

  static bool plain(unsigned char c, bool utf8) {
    return (c >= 0x20 && c < 0x7F && c != '"' && c != '\'' && c != '\\') || (utf8 && c >= 0x80);
  }

  void escape(unsigned char c) {
    switch (c) {
      // One escape a line.
      // clang-format off
      case '\n': mOut += "\\n"; return;
      case '\r': mOut += "\\r"; return;
      case '\t': mOut += "\\t"; return;
      case '"': mOut += "\\\""; return;
      case '\'': mOut += "\\'"; return;
      case '\\': mOut += "\\\\"; return;
      // clang-format on
      default: {
        const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                              static_cast<char>('0' + ((c >> 3) & 7)),
                              static_cast<char>('0' + (c & 7))};
        mOut.append(octal, 4);
      }
    }
  }

  std::string mOut;
  bool mFull = false;
  size_t mBytesLeft = 0;   // of the value cut short
  size_t mValuesLeft = 0;  // values not shown at all
};

}  // namespace

bool isRedacted(std::string_view fullFieldName) {
  for (std::string_view name : kRedactedFields)
    if (name == fullFieldName) return true;
  return false;
}

bool isRedacted(const FieldDescriptor* field) { return field && isRedacted(field->full_name()); }

std::string traceText(const google::protobuf::Message& msg) { return TextBuilder().build(msg); }

}  // namespace quorvel::xp
