/*
 * Turns scenario text into a Scenario in two passes: the protobuf text parser fills a ScenarioFile
 * and records where its values stood, then the helpers walk that message and build batches, rules
 * and pushes. The helpers are handed a location tree or a line, so that a problem can be reported
 * where it was written. Messages are built first, because copies and clock stamps are attached to
 * the built batches and checked against their classes. A problem ends the load with a
 * std::runtime_error, so no half-built Scenario is returned.
 */
#include "peer/ScenarioReader.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <charconv>
#include <stdexcept>

#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "peer/RepeatExpander.h"
#include "scenario.pb.h"

namespace peer {

using google::protobuf::Any;
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::RepeatedPtrField;
using Tree = google::protobuf::TextFormat::ParseInfoTree;

namespace {

class Errors final : public google::protobuf::io::ErrorCollector {
 public:
  void AddError(int line, google::protobuf::io::ColumnNumber column,
                const std::string& message) override {
    if (mFirst.empty())
      mFirst =
          "line " + std::to_string(line + 1) + ":" + std::to_string(column + 1) + ": " + message;
  }
  const std::string& first() const { return mFirst; }

 private:
  std::string mFirst;
};

[[noreturn]] void fail(int line, const std::string& what) {
  throw std::runtime_error(
      "scenario: " + (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + what);
}

const FieldDescriptor* fieldOf(const Descriptor* d, int number) {
  return d->FindFieldByNumber(number);
}

// The 1-based line where the field (its index-th value) was written; 0 when unknown.
int lineOf(const Tree* tree, const FieldDescriptor* f, int index = -1) {
  if (!tree) return 0;
  // The tree gives line -1 for a field it has no place for, which becomes 0 here. A field that is
  // not repeated must be asked for with index -1.
  return tree->GetLocation(f, f->is_repeated() ? index : -1).line + 1;
}

// A null tree stays null, and lineOf() then answers 0, so missing locations cost the line number
// but not the load.
const Tree* nested(const Tree* tree, const FieldDescriptor* f, int index) {
  return tree ? tree->GetTreeForNested(f, index) : nullptr;
}

// Adds the line and a context to errors thrown by FieldPath and RepeatExpander, which know
// neither. Keep calls that reach fail() out of fn, or their text would get the "scenario: line"
// prefix twice.
template <typename Fn>
auto checked(int line, const std::string& context, Fn&& fn) {
  try {
    return fn();
  } catch (const std::runtime_error& e) {
    fail(line, context + ": " + e.what());
  }
}

std::string typeName(const Any& any) {
  const std::string& url = any.type_url();
  // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole text is the name;
  // "a/b.C" gives "b.C".
  return url.substr(url.rfind('/') + 1);
}

// A wire message from its expanded Any; only classes of the type table.
std::shared_ptr<const Message> wireMessage(const Any& any, int line) {
  const std::string name = typeName(any);
  if (!quorvel::xp::TypeTable::instance().idOf(name))
    fail(line, name + " is not a wire message class");
  const auto* descriptor =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
  const auto* prototype =
      descriptor ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)
                 : nullptr;
  if (!prototype) fail(line, "no class " + name);
  std::shared_ptr<Message> message(prototype->New());
  // The partial parse accepts a message that lacks required fields, so that the check below can
  // name the missing one.
  if (!message->ParsePartialFromString(any.value())) fail(line, "bad value of " + name);
  const std::string missing = quorvel::xp::missingRequiredField(*message);
  if (!missing.empty()) fail(line, name + " lacks " + missing);
  return message;
}

// One entry of a send list gives one message, or what a Repeat expands to: a single message with
// count elements when it names a field, otherwise count messages.
std::vector<std::shared_ptr<const Message>> messagesOf(const Any& any, int line) {
  if (typeName(any) != file::Repeat::descriptor()->full_name()) return {wireMessage(any, line)};
  file::Repeat repeat;
  if (!repeat.ParsePartialFromString(any.value()) || !repeat.has_count() || !repeat.has_message())
    fail(line, "a Repeat needs its count and its message");
  // The example goes through the same checks as a plain message, and before checked(), as its
  // errors already carry the line.
  const auto example = wireMessage(repeat.message(), line);
  std::vector<RepeatExpander::Increment> increments;
  for (const auto& inc : repeat.increment()) increments.push_back({inc.field(), inc.step()});
  const std::string context = "repeat of " + example->GetDescriptor()->full_name();
  return checked(line, context, [&]() -> std::vector<std::shared_ptr<const Message>> {
    if (repeat.has_field())
      return {RepeatExpander::filled(*example, repeat.field(), repeat.count(), increments)};
    return RepeatExpander::messages(*example, repeat.count(), increments);
  });
}

// Keeps the order of the list. A plain message followed by a Repeat of 3 without a field gives a
// batch of 4, where the last three share the line of their entry.
Batch batchOf(const RepeatedPtrField<Any>& list, const Tree* tree, const FieldDescriptor* f) {
  Batch out;
  for (int i = 0; i < list.size(); ++i)
    for (auto& m : messagesOf(list[i], lineOf(tree, f, i))) out.emplace_back(std::move(m));
  return out;
}

// Whether the path's first field is one of the class's: a copy or clock
// stamp is meant for every message sent together that has the field.
bool startsInClass(const Descriptor* d, const std::string& path) {
  // Cuts at the first dot or bracket: "a.b" and "a[0]" both look up "a", and a path with neither
  // is looked up whole.
  return d->FindFieldByName(path.substr(0, path.find_first_of(".["))) != nullptr;
}

// Attaches each copy to the messages in all targets that have its first field. Others are skipped,
// but a copy that no message takes is an error, so a misspelt name does not pass unnoticed.
void addCopies(const RepeatedPtrField<file::Copy>& copies, const Tree* tree,
               const FieldDescriptor* f, const Descriptor* request,
               const std::vector<Batch*>& targets) {
  for (int i = 0; i < copies.size(); ++i) {
    const file::Copy& c = copies[i];
    const int line = lineOf(tree, f, i);
    // Checked inside the loop, so a push at login is refused only when it does hold a copy.
    if (!request) fail(line, "copy: a push at login has no request to copy from");
    const FieldPath from =
        checked(line, "copy from", [&] { return FieldPath::parse(request, c.from()); });
    size_t taken = 0;
    for (Batch* batch : targets)
      for (Outgoing& out : *batch) {
        const Descriptor* d = out.message().GetDescriptor();
        if (!startsInClass(d, c.to())) continue;
        // Parsed anew for each message, as the same path may lead to different fields in different
        // classes. Once the first field exists, a mistake further along the path is an error and
        // no longer a reason to skip.
        FieldPath to =
            checked(line, "copy to " + d->full_name(), [&] { return FieldPath::parse(d, c.to()); });
        if (!to.canTake(from))
          fail(line, "copy from \"" + c.from() + "\" to " + d->full_name() + " \"" + c.to() +
                         "\": the fields hold different kinds of value");
        out.copyFromRequest(from, std::move(to));
        ++taken;
      }
    if (!taken) fail(line, "copy to \"" + c.to() + "\": no message sent here has that field");
  }
}

// Picks its messages as addCopies() does, but needs no request, so it also works for pushes at
// login.
void addClock(const RepeatedPtrField<std::string>& fields, const Tree* tree,
              const FieldDescriptor* f, const std::vector<Batch*>& targets) {
  for (int i = 0; i < fields.size(); ++i) {
    const std::string& path = fields[i];
    const int line = lineOf(tree, f, i);
    size_t taken = 0;
    for (Batch* batch : targets)
      for (Outgoing& out : *batch) {
        const Descriptor* d = out.message().GetDescriptor();
        if (!startsInClass(d, path)) continue;
        FieldPath to =
            checked(line, "clock " + d->full_name(), [&] { return FieldPath::parse(d, path); });
        const auto type = to.field()->cpp_type();
        // Kind::Integer also covers 32-bit fields, so the C++ type is tested instead of the kind.
        if (type != FieldDescriptor::CPPTYPE_INT64 && type != FieldDescriptor::CPPTYPE_UINT64)
          fail(line, "clock " + d->full_name() + " \"" + path + "\": not a 64-bit whole number");
        out.stampClock(std::move(to));
        ++taken;
      }
    if (!taken) fail(line, "clock \"" + path + "\": no message sent here has that field");
  }
}

Push pushOf(const file::Push& p, const Tree* tree, int line, const Descriptor* request) {
  if (p.after_ms() < 0 || p.every_ms() < 0 || p.times() < 0)
    fail(line, "push: a negative time or count");
  Push push;
  push.afterMs = p.after_ms();
  push.everyMs = p.every_ms();
  // With times left out, every_ms 500 gives 0, which repeats until the connection ends, and no
  // every_ms gives a single send.
  push.times = p.has_times() ? p.times() : (push.everyMs > 0 ? 0 : 1);
  // This also refuses a written times of 0 without every_ms.
  if (push.everyMs == 0 && push.times != 1) fail(line, "push: times other than 1 needs every_ms");
  if (p.send().empty()) fail(line, "push: sends nothing");
  const Descriptor* d = file::Push::descriptor();
  // The batch must be filled before the next two calls, which attach to the messages in it and
  // fail when none has the field.
  push.messages = batchOf(p.send(), tree, fieldOf(d, file::Push::kSendFieldNumber));
  addCopies(p.copy(), tree, fieldOf(d, file::Push::kCopyFieldNumber), request, {&push.messages});
  addClock(p.clock(), tree, fieldOf(d, file::Push::kClockFieldNumber), {&push.messages});
  return push;
}

// Resolves the field against the rule's class at load and brings the expected value into the form
// that Rule::matches() compares as text.
Rule::Condition conditionOf(const file::Condition& w, const Descriptor* request, int line) {
  FieldPath path = checked(line, "when", [&] { return FieldPath::parse(request, w.field()); });
  std::string equals = w.equals();
  switch (path.kind()) {
    case FieldPath::Kind::Message:
      fail(line,
           "when \"" + w.field() + "\": a message has no value to compare; name one of its fields");
    case FieldPath::Kind::Integer: {
      // Written as the request's value reads: "3", never "03" or "+3".
      int64_t n = 0;
      // The whole text must be used up: "12x" stops early, and an empty text, "+3" or a number
      // beyond int64_t is refused.
      auto [end, ec] = std::from_chars(equals.data(), equals.data() + equals.size(), n);
      if (ec != std::errc() || end != equals.data() + equals.size())
        fail(line, "when \"" + w.field() + "\": \"" + equals + "\" is not a whole number");
      // Written back from the number, so "03" is kept as "3"; left as it was, it would never equal
      // the text of the request's value.
      equals = std::to_string(n);
      break;
    }
    case FieldPath::Kind::Text:
      break;
  }
  return {std::move(path), std::move(equals)};
}

Rule ruleOf(const file::Rule& r, const Tree* tree, int line) {
  const Descriptor* d = file::Rule::descriptor();
  const int onLine = std::max(line, lineOf(tree, fieldOf(d, file::Rule::kOnFieldNumber)));
  if (!quorvel::xp::TypeTable::instance().idOf(r.on()))
    fail(onLine, "rule on " + r.on() + ", which is not a wire message class");
  if (r.on().rfind("xp.xNet.", 0) == 0)
    fail(onLine, "rule on " + r.on() + ": the handshake answers it itself");
  const Descriptor* request =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(r.on());
  Rule rule;
  rule.on = r.on();
  for (int i = 0; i < r.when_size(); ++i)
    rule.when.push_back(
        conditionOf(r.when(i), request, lineOf(tree, fieldOf(d, file::Rule::kWhenFieldNumber), i)));
  // A plain send is the short form of a single answer. Both may be missing: the rule then answers
  // nothing but can still start pushes.
  if (!r.send().empty() && !r.answer().empty())
    fail(line, "rule on " + r.on() + ": give send or answer, not both");
  if (!r.send().empty())
    rule.answers.push_back(batchOf(r.send(), tree, fieldOf(d, file::Rule::kSendFieldNumber)));
  const FieldDescriptor* answerField = fieldOf(d, file::Rule::kAnswerFieldNumber);
  // An answer that sends nothing still adds an empty batch and so keeps its turn: as the second of
  // three, it makes the second match silent.
  for (int i = 0; i < r.answer_size(); ++i)
    rule.answers.push_back(
        batchOf(r.answer(i).send(), nested(tree, answerField, i),
                fieldOf(file::Answer::descriptor(), file::Answer::kSendFieldNumber)));
  rule.repeatLast = r.repeat_last();
  // The pointers are taken once the list of answers is complete, since a later push_back could
  // move the batches and leave them dangling.
  std::vector<Batch*> targets;
  for (auto& answer : rule.answers) targets.push_back(&answer);
  // The rule's copies and clock stamps reach its answers only; each push brings its own and gets
  // the request's class for them.
  addCopies(r.copy(), tree, fieldOf(d, file::Rule::kCopyFieldNumber), request, targets);
  addClock(r.clock(), tree, fieldOf(d, file::Rule::kClockFieldNumber), targets);
  const FieldDescriptor* pushField = fieldOf(d, file::Rule::kPushFieldNumber);
  for (int i = 0; i < r.push_size(); ++i)
    rule.pushes.push_back(
        pushOf(r.push(i), nested(tree, pushField, i), lineOf(tree, pushField, i), request));
  return rule;
}

}  // namespace

Scenario ScenarioReader::read(const std::string& text) {
  // Reaching the table links every wire class, so Any can name any of them.
  (void)quorvel::xp::TypeTable::instance();
  file::ScenarioFile parsed;
  google::protobuf::TextFormat::Parser parser;
  Errors errors;
  Tree tree;
  // The collector and the location tree must be set before the parse, which fills them. The tree
  // has to outlive the calls below, as the nested trees are pointers into it.
  parser.RecordErrorsTo(&errors);
  parser.WriteLocationsTo(&tree);
  // Required numbers may be left out: `type` and zeros are what a new message holds.
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(text, &parsed))
    throw std::runtime_error("scenario: " +
                             (errors.first().empty() ? "cannot be read" : errors.first()));
  const Descriptor* d = file::ScenarioFile::descriptor();
  Scenario s;
  // Set even when the text leaves them out: the defaults of the file's schema then replace those
  // of Scenario.
  s.mUserId = parsed.user_id();
  s.mGameId = parsed.game_id();
  s.mServerId = parsed.server_id();
  s.mCompanyId = parsed.company_id();
  s.mAtLogin =
      batchOf(parsed.at_login(), &tree, fieldOf(d, file::ScenarioFile::kAtLoginFieldNumber));
  const FieldDescriptor* ruleField = fieldOf(d, file::ScenarioFile::kRuleFieldNumber);
  for (int i = 0; i < parsed.rule_size(); ++i)
    s.mRules.push_back(
        ruleOf(parsed.rule(i), nested(&tree, ruleField, i), lineOf(&tree, ruleField, i)));
  const FieldDescriptor* pushField = fieldOf(d, file::ScenarioFile::kPushFieldNumber);
  // These pushes start at login, without a request, so the null class makes a copy in them an
  // error.
  for (int i = 0; i < parsed.push_size(); ++i)
    s.mPushes.push_back(
        pushOf(parsed.push(i), nested(&tree, pushField, i), lineOf(&tree, pushField, i), nullptr));
  return s;
}

}  // namespace peer
