/*
 * Each announcement runs through onSystemMessage, which has formatMessage fill the template and
 * then reads the same table record again for the places to post to. A message that formatMessage
 * drops goes no further. The table, the main screen and the marquee are looked up anew for each
 * message.
 */
#include "client/controller/SystemMessageController.h"

#include <utility>
#include <vector>

#include "client/controller/ControllerManager.h"
#include "client/controller/MainViewsController.h"
#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "client/view/chat/XiTongGongGaoView.h"
#include "platform/display/text/HtmlText.h"
#include "platform/display/text/Utf.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {
using platform::display::escapeHtml;
using platform::runtime::trace;

SystemMessageController::SystemMessageController(std::string name) : Controller(std::move(name)) {}

SystemMessageController::~SystemMessageController() = default;

void SystemMessageController::initEventWatcher() {
  watch<xp::data::SystemMessage>(
      [this](const xp::data::SystemMessage& message) { onSystemMessage(message); });
}

// Null while the context has no tables; formatMessage then drops the message as one without a
// template.
const utils::DataTable* SystemMessageController::data() const {
  return ctx().tablesPtr ? &ctx().tables() : nullptr;
}

void SystemMessageController::showMainMessage(const std::string& text) {
  if (!ctx().controllersPtr) {
    trace("system message: no main screen to post to");
    return;
  }
  // Not held back during the lord's first entry: the server means it now.
  ctx().controllers().mainViewController()->showMainMessage(text, false);
}

std::optional<std::string> SystemMessageController::formatMessage(
    const xp::data::SystemMessage& message) const {
  // Names and values are paired by index below, so unequal lists would read past the end of the
  // shorter one.
  if (message.intnames_size() != message.intparams_size() ||
      message.int64names_size() != message.int64params_size() ||
      message.strnames_size() != message.strparams_size()) {
    trace("system message " + std::to_string(message.id()) +
          ": parameter names and values differ in number; dropped");
    return std::nullopt;
  }
  // A missing table ends in the same branch as a missing record, so table is not null from here
  // on, as the city lookup needs.
  const utils::DataTable* table = data();
  const utils::Value* record =
      table ? table->getRecord("systemMessage", utils::Value(message.id())) : nullptr;
  if (!record) {
    trace("system message " + std::to_string(message.id()) + ": no template; dropped");
    return std::nullopt;
  }
  // In the order the places are filled: 32-bit numbers, texts, 64-bit numbers.
  std::vector<std::pair<std::string, std::string>> values;
  for (int i = 0; i < message.intnames_size(); ++i) {
    const std::string& name = message.intnames(i);
    const int32_t value = message.intparams(i);
    std::string text = std::to_string(value);
    // A "city" value is a row id: 7 becomes the name in row 7 of the table "city", and stays "7"
    // when there is no such row.
    if (name == "city") {
      if (const utils::Value* city = table->getRecord("city", utils::Value(value)))
        text = city->get("name").asText();
    }
    values.emplace_back(name, escapeHtml(text));
  }
  int cut = 0;
  for (int i = 0; i < message.strnames_size(); ++i) {
    const std::string& value = message.strparams(i);
    // The limit is tested on the raw value. Escaping first would count "&amp;" as five characters
    // and could cut through the middle of it.
    if (platform::display::exceedsUtf16(value, MaxValueChars)) {
      ++cut;
      values.emplace_back(message.strnames(i),
                          escapeHtml(platform::display::ellipsizeUtf16(value, MaxValueChars)));
    } else {
      values.emplace_back(message.strnames(i), escapeHtml(value));
    }
  }
  if (cut > 0)
    trace("system message " + std::to_string(message.id()) + ": " + std::to_string(cut) +
          " text value(s) longer than " + std::to_string(MaxValueChars) + " characters cut");
  // These are digits with at most a minus sign, so there is nothing to escape.
  for (int i = 0; i < message.int64names_size(); ++i)
    values.emplace_back(message.int64names(i), std::to_string(message.int64params(i)));
  return utils::StringFomart::formatByParamNames(record->get("format").asText(), values);
}

std::string SystemMessageController::shownText(const std::string& markup) {
  platform::display::StyledText runs;
  platform::display::parseHtml(markup, {}, runs);
  std::string text;
  for (const auto& run : runs) text += run.text;
  return text;
}

void SystemMessageController::onSystemMessage(const xp::data::SystemMessage& message) {
  const auto text = formatMessage(message);
  if (!text) return;
  // Neither pointer is tested: formatMessage gave a text only after it found this record in this
  // table.
  const utils::DataTable* table = data();
  const utils::Value* record = table->getRecord("systemMessage", utils::Value(message.id()));
  const utils::Value& position = record->get("position");
  std::vector<int64_t> places;
  // The position may be a list or a single number: [2, 3] posts to the message list and then to
  // the marquee. Any other kind leaves places empty, and the message is shown nowhere. The -1
  // stands for no known place, so such an entry is passed over.
  if (position.isList()) {
    for (const auto& p : position.asList()) places.push_back(p.asInt(-1));
  } else if (position.isNumber()) {
    places.push_back(position.asInt());
  }
  for (const int64_t place : places) {
    if (place == Position_MainMessage) {
      // The message list shows plain text: what the markup shows.
      showMainMessage(shownText(*text));
    } else if (place == Position_Marquee) {
      if (auto* marquee = inStage<view::XiTongGongGaoView>()) marquee->showMsg(*text);
    }
  }
}

}  // namespace quorvel::controller
