#include "peer/Scenario.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "scenario.pb.h"

namespace peer {
namespace {

class Errors final : public google::protobuf::io::ErrorCollector {
 public:
  void AddError(int line, google::protobuf::io::ColumnNumber column, const std::string& message) override {
    if (mFirst.empty())
      mFirst = "line " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
  }
  const std::string& first() const { return mFirst; }

 private:
  std::string mFirst;
};

// A wire message from its expanded Any; only classes of the type table.
std::shared_ptr<const google::protobuf::Message> unpack(const google::protobuf::Any& any) {
  const std::string& url = any.type_url();
  const std::string name = url.substr(url.rfind('/') + 1);
  auto id = quorvel::xp::TypeTable::instance().idOf(name);
  if (!id) throw std::runtime_error("scenario: " + name + " is not a wire message class");
  const auto* descriptor = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
  const auto* prototype =
      descriptor ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor) : nullptr;
  if (!prototype) throw std::runtime_error("scenario: no class " + name);
  std::shared_ptr<google::protobuf::Message> message(prototype->New());
  if (!message->ParsePartialFromString(any.value())) throw std::runtime_error("scenario: bad value of " + name);
  const std::string missing = quorvel::xp::missingRequiredField(*message);
  if (!missing.empty()) throw std::runtime_error("scenario: " + name + " lacks " + missing);
  return message;
}

Scenario::Messages unpackAll(const google::protobuf::RepeatedPtrField<google::protobuf::Any>& list) {
  Scenario::Messages out;
  for (const auto& any : list) out.push_back(unpack(any));
  return out;
}

}  // namespace

Scenario Scenario::fromText(const std::string& text) {
  // Reaching the table links every wire class, so Any can name any of them.
  (void)quorvel::xp::TypeTable::instance();
  file::ScenarioFile parsed;
  google::protobuf::TextFormat::Parser parser;
  Errors errors;
  parser.RecordErrorsTo(&errors);
  // Required numbers may be left out: `type` and zeros are what a new message holds.
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(text, &parsed))
    throw std::runtime_error("scenario: " + (errors.first().empty() ? "cannot be read" : errors.first()));
  Scenario s;
  s.mUserId = parsed.user_id();
  s.mGameId = parsed.game_id();
  s.mServerId = parsed.server_id();
  s.mCompanyId = parsed.company_id();
  s.mAtLogin = unpackAll(parsed.at_login());
  for (const auto& rule : parsed.rule()) {
    if (!quorvel::xp::TypeTable::instance().idOf(rule.on()))
      throw std::runtime_error("scenario: rule on " + rule.on() + ", which is not a wire message class");
    auto& list = s.mRules[rule.on()];
    for (auto& m : unpackAll(rule.send())) list.push_back(std::move(m));
  }
  return s;
}

Scenario Scenario::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("scenario: cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return fromText(text.str());
}

const Scenario::Messages& Scenario::on(const std::string& className) const {
  static const Messages none;
  auto it = mRules.find(className);
  return it == mRules.end() ? none : it->second;
}

}  // namespace peer
