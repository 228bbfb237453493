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
constexpr std::array<std::string_view, 11> kRedactedFields = {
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

}  // namespace

bool isRedacted(std::string_view fullFieldName) {
  for (std::string_view name : kRedactedFields)
    if (name == fullFieldName) return true;
  return false;
}

bool isRedacted(const FieldDescriptor* field) { return field && isRedacted(field->full_name()); }

std::string traceText(const google::protobuf::Message& msg) {
  std::string text;
  tracePrinter().PrintToString(msg, &text);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace quorvel::xp
