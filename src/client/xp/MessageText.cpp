// The text form of messages for the diagnostic trace, with key material and
// credentials left out (see MessageContract.h).
#include <array>
#include <memory>

#include <google/protobuf/text_format.h>

#include "client/xp/MessageContract.h"

namespace quorvel::xp {
namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::TextFormat;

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

class RedactedValuePrinter : public TextFormat::FastFieldValuePrinter {
 public:
  void PrintString(const std::string&, TextFormat::BaseTextGenerator* g) const override { redact(g); }
  void PrintBytes(const std::string&, TextFormat::BaseTextGenerator* g) const override { redact(g); }
  void PrintInt32(int32_t, TextFormat::BaseTextGenerator* g) const override { redact(g); }
  void PrintInt64(int64_t, TextFormat::BaseTextGenerator* g) const override { redact(g); }
  void PrintUInt32(uint32_t, TextFormat::BaseTextGenerator* g) const override { redact(g); }
  void PrintUInt64(uint64_t, TextFormat::BaseTextGenerator* g) const override { redact(g); }

 private:
  static void redact(TextFormat::BaseTextGenerator* g) { g->PrintLiteral("<redacted>"); }
};

const TextFormat::Printer& tracePrinter() {
  static const std::unique_ptr<TextFormat::Printer> printer = [] {
    auto p = std::make_unique<TextFormat::Printer>();
    p->SetSingleLineMode(true);
    p->SetUseUtf8StringEscaping(true);
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    for (std::string_view name : kRedactedFields) {
      if (const FieldDescriptor* fd = pool->FindFieldByName(std::string(name)))
        p->RegisterFieldValuePrinter(fd, new RedactedValuePrinter);
    }
    return p;
  }();
  return *printer;
}

bool isNumber(const FieldDescriptor* fd) {
  switch (fd->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_ENUM:
    case FieldDescriptor::CPPTYPE_FLOAT:
      return true;
    default:
      return false;
  }
}

// Required numbers are written whether set or not, so the text shows them too.
bool requiredNumberUnset(const google::protobuf::Message& msg, int depth = 0) {
  if (depth > kMaxNestingDepth) return false;
  const google::protobuf::Reflection* r = msg.GetReflection();
  const google::protobuf::Descriptor* d = msg.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* fd = d->field(i);
    if (fd->is_required() && isNumber(fd) && !r->HasField(msg, fd)) return true;
    if (fd->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (fd->is_repeated()) {
      for (int j = 0; j < r->FieldSize(msg, fd); ++j)
        if (requiredNumberUnset(r->GetRepeatedMessage(msg, fd, j), depth + 1)) return true;
    } else if (r->HasField(msg, fd) && requiredNumberUnset(r->GetMessage(msg, fd), depth + 1)) {
      return true;
    }
  }
  return false;
}

void setRequiredNumbers(google::protobuf::Message& msg, int depth = 0) {
  if (depth > kMaxNestingDepth) return;
  const google::protobuf::Reflection* r = msg.GetReflection();
  const google::protobuf::Descriptor* d = msg.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* fd = d->field(i);
    if (fd->is_required() && isNumber(fd) && !r->HasField(msg, fd)) {
      if (fd->cpp_type() == FieldDescriptor::CPPTYPE_INT32) r->SetInt32(&msg, fd, r->GetInt32(msg, fd));
      else if (fd->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) r->SetFloat(&msg, fd, r->GetFloat(msg, fd));
      else r->SetEnumValue(&msg, fd, r->GetEnumValue(msg, fd));
    }
    if (fd->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (fd->is_repeated()) {
      for (int j = 0; j < r->FieldSize(msg, fd); ++j)
        setRequiredNumbers(*r->MutableRepeatedMessage(&msg, fd, j), depth + 1);
    } else if (r->HasField(msg, fd)) {
      setRequiredNumbers(*r->MutableMessage(&msg, fd), depth + 1);
    }
  }
}

}  // namespace

bool isRedacted(std::string_view fullFieldName) {
  for (std::string_view name : kRedactedFields)
    if (name == fullFieldName) return true;
  return false;
}

bool isRedacted(const FieldDescriptor* field) { return field && isRedacted(field->full_name()); }

std::string traceText(const google::protobuf::Message& msg) {
  std::string text;
  if (requiredNumberUnset(msg)) {
    std::unique_ptr<google::protobuf::Message> copy(msg.New());
    copy->CopyFrom(msg);
    setRequiredNumbers(*copy);
    tracePrinter().PrintToString(*copy, &text);
  } else {
    tracePrinter().PrintToString(msg, &text);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace quorvel::xp
