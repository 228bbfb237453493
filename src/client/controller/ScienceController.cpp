/*
 * Keeps the lord's sciences in the building model, sends research and speed-up requests, and feeds
 * the school screen. Each science message ends in onDataScience, which creates or updates one
 * ScienceModel and arranges a later check of its upgrading state. Changes to models whose name
 * starts with "science" then refresh the matching row of the open view. Requests go the other way:
 * a message box usually asks first, and the answer is recognised by comparing later messages with
 * the science as it stood when the request was sent.
 */
#include "client/controller/ScienceController.h"

#include <cmath>

#include "client/Constants.h"
#include "client/EventReport.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/controller/building/BuildingCatalog.h"
#include "client/model/BuildingModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ScienceModel.h"
#include "client/model/SystemModel.h"
#include "client/objects/Effect.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/ViewHost.h"
#include "client/view/building/XueFuView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::BuildingModel;
using model::ScienceModel;
using utils::StringFomart;
using utils::Value;

ScienceController::ScienceController(std::string name) : Controller(std::move(name)) {}

void ScienceController::initEventWatcher() {
  watch<::xp::data::Science>([this](const ::xp::data::Science& m) { onDataScience(m); });
  watch<::xp::data::ScienceList>([this](const ::xp::data::ScienceList& m) {
    for (const auto& s : m.sciencelist()) onDataScience(s);
  });
  // Without models the message watches above stay in place, but no view updates are hooked up.
  if (!hasContext() || !ctx().modelsPtr) return;
  watchModel(ctx().models().buildingModel(), model::Model::CHANGE,
             [this](platform::display::Event& e) {
               const auto* change = e.dataAs<Value>();
               if (!change) return;
               const auto& record = change->asRecord();
               auto it = record.find("name");
               // A prefix test: rfind from position 0 matches at the start of the name alone, so
               // "science12" passes and "myscience" doesn't.
               if (it != record.end() && it->second.asText().rfind("science", 0) == 0)
                 updateXueFuView(&record);
             });
}

int64_t ScienceController::now() const { return ctx().models().systemModel()->serverTime(); }
std::string ScienceController::text(const std::string& key) const {
  return ctx().texts().getText(key);
}

void ScienceController::onDataScience(const ::xp::data::Science& message) {
  auto building = ctx().models().buildingModel();
  const int id = message.id();
  const std::string group = BuildingModel::getScienceSubModelType(id);
  if (group == "ERROR") platform::runtime::trace("science: id " + std::to_string(id) + " is none");
  auto science =
      std::dynamic_pointer_cast<ScienceModel>(building->getSubModel(ScienceModel::nameOf(id)));
  // The first message for an id builds the model: table record, clock and owner are set before it
  // joins its group, so whoever reads the group finds it ready for use.
  if (!science) {
    science = model::Model::make<ScienceModel>(ScienceModel::nameOf(id));
    science->reset();
    science->setRecord(ctx().tables().getRecord("science", Value(id)));
    auto system = ctx().models().systemModel();
    // The clock holds the system model weakly, so a science doesn't keep it alive; once it is gone
    // the time reads 0.
    science->setClock([weak = std::weak_ptr(system)] {
      auto s = weak.lock();
      return s ? s->serverTime() : int64_t{0};
    });
    science->setOwner(building);
    building->addSubModel(group, science);
  }
  Value::Record update;
  model::Model::put(update, ScienceModel::Id, id);
  if (message.has_level()) model::Model::put(update, ScienceModel::Level, message.level());
  if (message.has_cd())
    model::Model::put(update, ScienceModel::Cd, Value(utils::WireInt64{message.cd()}));
  // This must run before setValues, because it compares the incoming level with the stored one.
  // Before the game is entered, levels are just being loaded and no effect plays.
  if (ctx().models().systemModel()->hasEnterGame() && message.has_level() &&
      message.level() > science->level()) {
    auto effect = utils::pool::ObjectPool::createEffect("technologyUp");
    if (effect && ctx().hasScreens()) {
      effect->x = 386;
      effect->y = 105;
      if (auto* host = view::View::host()) host->layer(Constants::LayerTop)->addChild(effect);
      effect->play();
    }
  }
  science->setValues(std::move(update));
  if (!science->updateUpgradingState()) return;
  // Seconds until the check, rounded up with half a second added so that it falls after the end.
  // An end at 12300 with now at 10000 leaves 2.3 s, which becomes 3, then 3.5. With no end set the
  // result is 0.5; an end a second or more in the past gives a negative value, and no call is
  // made.
  const double s =
      std::ceil(
          static_cast<double>(science->cd() > 0 ? utils::saturating_sub(science->cd(), now()) : 0) /
          1000.0) +
      0.5;
  auto* display = platform::display::DisplayFramework::current();
  if (s > 0 && display)
    scope() += display->scheduler().delayCall(s, scope().guard([weak = std::weak_ptr(science)] {
      if (auto sc = weak.lock()) sc->updateUpgradingState();
    }));
}

// Refuses at the maximum level first, then at the school's level, and asks for confirmation after
// both.
void ScienceController::upgradeScience(int id) {
  auto building = ctx().models().buildingModel();
  auto science = building->getScienceModel(id);
  if (!science) return;
  auto& messages = *ctx().controllers().messageController();
  if (science->level() == science->maxLevel() || science->level() > science->maxLevel()) {
    messages.showMessageBox(text("ScienceMaxLimitedTip"), nullptr, nullptr, true,
                            Constants::MsgBox_Yes);
    return;
  }
  // A science may reach the school's level but not pass it: with the school at 5, a science at 4
  // can be upgraded and one at 5 is refused.
  if (science->level() >= building->getBuildingLv(Constants::BuildingSchool)) {
    messages.showMessageBox(text("ScienceSchoolLimitedTip"), nullptr, nullptr, true,
                            Constants::MsgBox_Yes);
    return;
  }
  const int64_t cost = science->cost();
  auto lord = ctx().models().junZhuModel();
  messages.showMessageBox(
      StringFomart::formatString(text("ScienceUpgradeTip"), science->scienceName(), cost,
                                 static_cast<int64_t>(lord->money())),
      scope().guard([this, id, cost] {
        // Money is read again on confirmation, as it may have changed while the box was open; the
        // cost stays the one the player was shown.
        if (static_cast<double>(cost) > ctx().models().junZhuModel()->money()) {
          ctx().controllers().messageController()->showMsgNotEnoughMoney(static_cast<int>(cost));
          return;
        }
        ::xp::req::UpgradeScience request;
        request.set_id(id);
        if (mResearch.send(request, scienceChanged(id)))
          EventReport::instance().event("EVENT_SCIENCE");
      }));
}

// A research started or sped up shows as that science's level or end of
// research changing, alone or in the list.
CostlyRequest::Answer ScienceController::scienceChanged(int id) const {
  // Level and end are copied when the request is made, so the answer is judged against the state
  // before it. From level 3 and end 0, a message with level 3 and end 9000 matches, while a repeat
  // of 3 and 0 doesn't. Fields the message lacks are not compared, and an unknown science starts
  // from zeros.
  auto science = ctx().models().buildingModel()->getScienceModel(id);
  const int level = science ? science->level() : 0;
  const int64_t cd = science ? science->get(ScienceModel::Cd) : 0;
  auto changed = [id, level, cd](const ::xp::data::Science& m) {
    return m.id() == id && ((m.has_level() && m.level() != level) || (m.has_cd() && m.cd() != cd));
  };
  return CostlyRequest::whenAloneOrIn<::xp::data::Science, ::xp::data::ScienceList>(changed);
}

void ScienceController::speedUpScience(int id) {
  auto science = ctx().models().buildingModel()->getScienceModel(id);
  if (!science) return;
  const int64_t t = now();
  const int64_t end = science->get(ScienceModel::Cd);
  // An end that is zero or already past means no research is running, so there is nothing to speed
  // up.
  if (end <= t) return;
  auto sendIt = [this, id] {
    ::xp::req::SpeedUpScience request;
    request.set_tid(id);
    if (mSpeedUp.send(request, scienceChanged(id)))
      EventReport::instance().event("EVENT_SCIENCE_SPEED");
  };
  auto lord = ctx().models().junZhuModel();
  // While free speed-ups remain, the request goes out at once, without a box or a gold check.
  if (lord->get(model::JunZhuModel::SpeedSciTimes) < Constants::FreeSpeedUpScienceTimes) {
    sendIt();
    return;
  }
  const auto gold = static_cast<int64_t>(lord->gold());
  const int64_t cost = building::speedUpCost(end, t, science->speedUpCost());
  ctx().controllers().messageController()->showMessageBox(
      StringFomart::formatString(text("ScienceSpeedUpTip"), cost, gold),
      scope().guard([this, cost, gold, sendIt] {
        // Cost and gold are the two figures shown in the box, both taken when it opened.
        if (cost > gold) {
          ctx().controllers().messageController()->showMsgNotEnoughGold(static_cast<int>(cost));
          return;
        }
        sendIt();
      }));
}

// Collects icon names in id order, skipping sciences the model doesn't hold, and passes the same
// names to the callback once the textures are held. Without an assets manager the callback runs
// immediately. An empty callback is allowed.
void ScienceController::prelaodScienceIcons(std::function<void(std::vector<std::string>)> done) {
  std::vector<std::string> names;
  auto building = ctx().models().buildingModel();
  for (int id = 1; id <= Constants::Science_Count; ++id)
    if (auto s = building->getScienceModel(id)) names.push_back(s->iconName());
  if (!ctx().assetsManagerPtr) {
    if (done) done(names);
    return;
  }
  mState->icons = ctx().assetsManager().holdTextures(names, scope().guard([done, names] {
    if (done) done(names);
  }));
}

void ScienceController::releasePrelaodScienceIcons(const std::vector<std::string>& names) {
  // The batch this controller holds is the one those names came from.
  (void)names;
  mState->icons.release();
}

// Clearing the lists matters to updateXueFuView, which assigns a collection just to tabs that have
// none; the next call then fills them all from the current model.
void ScienceController::prepareXueFuView(view::building::XueFuView& view) {
  view.clearScienceLists();
  // The controller lives for the run.
  view.reader.text = [this](const std::string& key) { return text(key); };
  view.reader.now = [this] { return now(); };
  view.reader.icon = [](platform::ui::ImageLoader& image, const std::string& name) {
    image.setSourceName(name);
  };
}

// Without a change record this fills empty tabs and leaves the others alone. With one, it also
// finds the changed model in the tabs already filled and updates that row, so the list isn't
// replaced.
void ScienceController::updateXueFuView(const Value::Record* change) {
  auto* view = inStage<view::building::XueFuView>();
  if (!view) return;
  auto building = ctx().models().buildingModel();
  std::shared_ptr<model::Model> changed;
  if (change) {
    auto it = change->find("model");
    if (it != change->end()) changed = it->second.asModel();
  }
  // Tabs count from 1 and this array from 0, so tab 1 reads Science1; the view's tab count must
  // not exceed the four groups here.
  const char* groups[] = {
      BuildingModel::SubModelType_Science1, BuildingModel::SubModelType_Science2,
      BuildingModel::SubModelType_Science3, BuildingModel::SubModelType_Science4};
  for (int tab = 1; tab <= view::building::XueFuView::Tabs; ++tab) {
    auto collection = building->getSubModelsListCollection(groups[tab - 1]);
    if (!view->scienceList(tab)) {
      if (collection) view->setScienceList(tab, collection);
    } else if (changed && collection) {
      const int at = collection->getItemIndex(changed);
      // A negative index means the changed science belongs to another tab.
      if (at >= 0) collection->updateItemAt(static_cast<size_t>(at));
    }
  }
}

}  // namespace quorvel::controller
