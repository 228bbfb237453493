/*
 * Turns task awards into what the player is shown: popupLines gathers an award model's
 * descriptions, and awardView pairs award kinds with their parameters to build icon slots and an
 * experience figure. Helpers check the shape of a parameter and give back nothing, after a trace,
 * when it does not fit, so a malformed award costs only its own slot. Both results have a fixed
 * maximum, and what comes later in order is dropped.
 */
#include "client/controller/task/TaskAwards.h"

#include <optional>

#include "client/Constants.h"
#include "client/model/ArmyModel.h"
#include "client/model/AwardModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/Model.h"
#include "client/model/TableSource.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller::task {

using utils::Value;

std::vector<std::string> popupLines(const model::AwardModel& award) {
  // The order decides what survives the limit: experience and resources come first, then the
  // general, the armies and the items, so items are the first to be lost.
  std::vector<std::string> all = {award.expDesc(),    award.goldDesc(), award.moneyDesc(),
                                  award.foodDesc(),   award.ironDesc(), award.reputationDesc(),
                                  award.generalDesc()};
  for (int i = 0; i < 3; ++i) all.push_back(award.getArmyDesc(i));
  for (size_t i = 0; i < award.items().size(); ++i)
    all.push_back(award.getItemDesc(static_cast<int>(i)));
  std::vector<std::string> lines;
  // Empty descriptions use up no line, so an award of only gold and one item gives two lines in a
  // row.
  for (auto& line : all)
    if (!line.empty() && lines.size() < PopupLines) lines.push_back(std::move(line));
  return lines;
}

namespace {

void traceShape(int kind, const Value& param, const char* wanted) {
  platform::runtime::trace("[task] award " + std::to_string(kind) + " needs " + wanted + ", has " +
                           param.toString() + "; no slot");
}

std::optional<int64_t> amountOf(int kind, const Value& param) {
  if (param.isNumber()) return param.asInt();
  traceShape(kind, param, "a number");
  return std::nullopt;
}

// A list's first and last numbers; a list of one gives it twice.
std::optional<std::pair<int64_t, int64_t>> firstAndLast(int kind, const Value& param) {
  // A list may hold more than two numbers; those between the first and the last are ignored.
  if (param.isList() && !param.asList().empty())
    return std::pair{param.asList().front().asInt(), param.asList().back().asInt()};
  traceShape(kind, param, "a list");
  return std::nullopt;
}

std::optional<std::pair<int64_t, int64_t>> firstAndSecond(int kind, const Value& param) {
  // Unlike firstAndLast, this refuses a list of one, as a type without a count cannot make an army
  // slot.
  if (param.isList() && param.size() >= 2)
    return std::pair{param.asList()[0].asInt(), param.asList()[1].asInt()};
  traceShape(kind, param, "two numbers");
  return std::nullopt;
}

// Keeps an amount too large for an int at the limit: 3000000000 becomes 2147483647, where a plain
// cast would give a wrong number.
int clampInt(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

std::optional<AwardSlot> resourceSlot(const char* textKey, int icon, std::optional<int64_t> n) {
  // amountOf has already traced the reason, so an empty amount simply passes through as no slot.
  if (!n) return std::nullopt;
  return AwardSlot{model::TableSource::text(textKey), icon, AwardSlot::Icon::Item, 0, clampInt(*n)};
}

}  // namespace

TaskAwardView awardView(const std::vector<int>& awards, const Value::List& params) {
  TaskAwardView view;
  bool armyShown = false;
  for (size_t i = 0; i < awards.size(); ++i) {
    const int kind = awards[i];
    // Kinds and parameters are matched by index. The loop goes on after a missing parameter only
    // so that each award left without one is traced; surplus parameters are ignored.
    if (i >= params.size()) {
      platform::runtime::trace("[task] award " + std::to_string(kind) +
                               " has no parameter; no slot");
      continue;
    }
    const Value& p = params[i];
    std::optional<AwardSlot> slot;
    switch (kind) {
      case Constants::Award_Money:
        slot = resourceSlot("ResName_Money", Constants::ItemIcon_Money, amountOf(kind, p));
        break;
      case Constants::Award_Iron:
        slot = resourceSlot("ResName_Iron", Constants::ItemIcon_Iron, amountOf(kind, p));
        break;
      case Constants::Award_Food:
        slot = resourceSlot("ResName_Food", Constants::ItemIcon_Food, amountOf(kind, p));
        break;
      case Constants::Award_Gold:
        slot = resourceSlot("ResName_Gold", Constants::ItemIcon_Gold, amountOf(kind, p));
        break;
      case Constants::Award_Reputation:
        slot = resourceSlot("AttrName_Reputation", Constants::ItemIcon_Repu, amountOf(kind, p));
        break;
      case Constants::Award_Item:
      case Constants::Award_Equip:
      case Constants::Award_Skill:
      case Constants::Award_Gem:
        if (auto tl = firstAndLast(kind, p)) {
          const int tid = clampInt(tl->first);
          // Stays null when the id belongs to no table or the table lacks it; the slot is then
          // still made, with icon 0 and quality 0.
          const Value* record = nullptr;
          if (const char* table = model::ItemModel::templateTable(tid))
            record = model::TableSource::record(table, Value(int64_t{tid}));
          slot = AwardSlot{
              model::ItemModel::templateName(tid),
              record ? static_cast<int>(record->get("icon").asInt()) : 0, AwardSlot::Icon::Item,
              record ? static_cast<int>(record->get("quality").asInt()) : 0, clampInt(tl->second)};
        }
        break;
      case Constants::Award_General: {
        // The template id may come as a bare number or as the first entry of a list; further
        // entries are not read.
        std::optional<int64_t> tid = p.isList() && !p.asList().empty()
                                         ? std::optional(p.asList()[0].asInt())
                                         : (p.isNumber() ? std::optional(p.asInt()) : std::nullopt);
        if (!tid) {
          traceShape(kind, p, "a general");
          break;
        }
        // A temporary model given nothing but the template id, enough to ask for the name, figure
        // and quality.
        auto general = model::Model::create<model::GeneralModel>(std::string());
        general->setTid(clampInt(*tid));
        slot = AwardSlot{general->generalName(), general->figure(), AwardSlot::Icon::GeneralHead,
                         general->quality(), 1};
        break;
      }
      case Constants::Award_Army:
        // One army slot at most: with armies [1, 100] and [2, 50], only the 100 soldiers of type 1
        // are shown.
        if (armyShown) break;
        if (auto ts = firstAndSecond(kind, p)) {
          // Set only once the parameter has proved usable, so a malformed army award does not keep
          // the next one from being shown.
          armyShown = true;
          auto army = model::Model::create<model::ArmyModel>(std::string());
          army->setArmyType(clampInt(ts->first));
          slot = AwardSlot{army->armyName(), army->icon(), AwardSlot::Icon::Skill, 0,
                           clampInt(ts->second)};
        }
        break;
      case Constants::Award_KingExp:
      case Constants::Award_KingGeneralExp:
        // Experience goes beside the slots and takes none of them, so it is kept even when the
        // slots are full.
        if (auto n = amountOf(kind, p)) view.exp = clampInt(*n);
        break;
      default:
        break;
    }
    // The loop does not stop when the slots are full, because an experience award may still
    // follow.
    if (slot && view.slots.size() < AwardSlots) view.slots.push_back(std::move(*slot));
  }
  return view;
}

}  // namespace quorvel::controller::task
