/*
 * Keeps the training rooms in step with the server and lets the player act on them. Room messages
 * go through updateTrainRoom into sub-models of the city's building, and a change there redraws
 * the screen if it is on stage. Training, speeding up and finishing merely send requests; the room
 * models change when a room message arrives. Between messages the experience shown is a local
 * estimate from trainExp, redrawn by a timer that runs while the screen is open. Positions count
 * from 1 to RoomCount.
 */
#include "client/controller/TrainRoomController.h"

#include <cmath>
#include <utility>

#include "client/controller/ControllerManager.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/military/Prices.h"
#include "client/model/GeneralModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ListCollection.h"
#include "client/model/MilitaryLinks.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/model/TrainRoomModel.h"
#include "client/utils/DataTable.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/military/XiWuChangLieBiaoView.h"
#include "client/view/military/XiWuChangView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::TrainRoomModel;
using utils::Value;

TrainRoomController::TrainRoomController(std::string name) : Controller(std::move(name)) {}

TrainRoomController::~TrainRoomController() = default;

// The city is resolved on first use, and again on later calls for as long as it has no model
// callback; one given through setCity with a model is kept. Its callbacks can still be empty, so
// callers test each one before calling it.
military::City& TrainRoomController::city() {
  if (!mCity.model && hasContext()) {
    if (ctx().controllersPtr)
      mCity = ctx().controllers().militaryController()->city();
    else
      mCity = military::City::of(ctx());
  }
  return mCity;
}

void TrainRoomController::initEventWatcher() {
  // A set confirm box marks the boxes as supplied through setBoxes; they are then left alone.
  if (!mBoxes.confirm && hasContext()) mBoxes = military::Boxes::of(ctx());
  watch<::xp::data::TrainRoom>([this](const ::xp::data::TrainRoom& m) { updateTrainRoom(m); });
  // A list is merged room by room through the same path as a single message, so a room missing
  // from the list keeps its model and values.
  watch<::xp::data::TrainRoomList>([this](const ::xp::data::TrainRoomList& m) {
    for (const auto& room : m.list()) updateTrainRoom(room);
  });
  if (auto building = city().model ? city().model() : nullptr)
    watchModel(building, model::Model::CHANGE, [this](platform::display::Event& e) {
      const auto* data = e.dataAs<Value>();
      // rfind with start 0 is a prefix test: it matches names that begin with the room type, so
      // changes to the building's other sub-models cause no redraw.
      if (data && data->get("name").asText().rfind(TrainRoomModel::SubModelType_TrainRoom, 0) == 0)
        updateXiWuChangView();
    });
}

int64_t TrainRoomController::serverTime() const {
  return ctx().models().systemModel()->serverTime();
}

// Merges a possibly partial message: fields it lacks stay out of the update and keep their value
// in the model. A message with just an end time thus moves the end and leaves general and
// experience as they were. Pos is written once, when the room is first created.
void TrainRoomController::updateTrainRoom(const ::xp::data::TrainRoom& r) {
  auto building = city().model ? city().model() : nullptr;
  if (!building) return;
  const std::string name = TrainRoomModel::getTrainRoomModelName(r.pos());
  auto room = std::dynamic_pointer_cast<TrainRoomModel>(building->getSubModel(name));
  Value::Record update;
  if (!room) {
    room = model::Model::create<TrainRoomModel>(name);
    building->addSubModel(TrainRoomModel::SubModelType_TrainRoom, room);
    model::Model::put(update, TrainRoomModel::Pos, r.pos());
  }
  auto copy = [&update](bool present, auto key, int64_t value) {
    if (present) model::Model::put(update, key, value);
  };
  copy(r.has_general(), TrainRoomModel::General, r.general());
  copy(r.has_begintime(), TrainRoomModel::BeginTime, r.begintime());
  copy(r.has_endtime(), TrainRoomModel::EndTime, r.endtime());
  copy(r.has_calctime(), TrainRoomModel::CalcTime, r.calctime());
  copy(r.has_exp(), TrainRoomModel::Exp, r.exp());
  room->setValues(std::move(update));
}

std::shared_ptr<TrainRoomModel> TrainRoomController::getTrainRoomModel(int pos) const {
  // city() may fill its cache, so it is not const; the cast lets the const getters share that lazy
  // lookup.
  auto& c = const_cast<TrainRoomController*>(this)->city();
  auto building = c.model ? c.model() : nullptr;
  if (!building) return nullptr;
  return std::dynamic_pointer_cast<TrainRoomModel>(
      building->getSubModel(TrainRoomModel::getTrainRoomModelName(pos)));
}

int TrainRoomController::trainRoomCount() const {
  int n = 0;
  for (int pos = 1; pos <= RoomCount; ++pos)
    if (getTrainRoomModel(pos)) ++n;
  return n;
}

// A room the server has not sent counts neither as free nor as open. With rooms 1 to 3 sent and a
// general in room 2, this gives 2 and trainRoomCount gives 3.
int TrainRoomController::freeTrainRoomCount() const {
  int n = 0;
  for (int pos = 1; pos <= RoomCount; ++pos)
    if (auto room = getTrainRoomModel(pos); room && room->general() == 0) ++n;
  return n;
}

const Value* TrainRoomController::trainRoomRecord() const {
  auto& c = const_cast<TrainRoomController*>(this)->city();
  // Without a buildingLevel callback the lookup uses level 0.
  const int level = c.buildingLevel ? c.buildingLevel(military::City::BuildingTrainRoom) : 0;
  return ctx().tablesPtr ? ctx().tables().getRecord("trainRoom", Value(level)) : nullptr;
}

int64_t TrainRoomController::getGeneralMaxTrainExp(const model::GeneralModel& general) const {
  const auto* record = trainRoomRecord();
  if (!record || !ctx().tablesPtr || !ctx().tables().hasTable("generalExp")) return 0;
  const int limit = model::recordInt(record, "lvLimit");
  int64_t total = 0;
  // Sums the cost of each level still to climb, the current one included and the limit excluded:
  // level 10 with limit 12 adds the entries for 10 and 11. A general at or above the limit gets 0.
  for (int level = general.level(); level < limit; ++level)
    total += static_cast<int64_t>(
        model::recordNumber(ctx().tables().getRecord("generalExp", Value(level)), "exp"));
  return total;
}

std::optional<int64_t> TrainRoomController::trainExp(int pos) const {
  auto room = getTrainRoomModel(pos);
  const auto* record = trainRoomRecord();
  if (!room || room->general() == 0 || !record) return std::nullopt;
  // Capping at the end time stops the estimate from growing once training is over, even if the
  // room has not been collected.
  const int64_t until = std::min(room->endTime(), serverTime());
  // Times are in milliseconds and the speed is per second. With calcTime 1000000, now 1090500 and
  // a later end, 90 whole seconds count; at speed 0.5 and stored experience 20 the result is 20 +
  // 45 = 65.
  const int64_t seconds = (until - room->calcTime()) / 1000;  // toward zero
  const int64_t gained =
      room->exp() +
      static_cast<int64_t>(model::recordNumber(record, "expSpeed") * static_cast<double>(seconds));
  // If calcTime lies after the capped time, the seconds are negative. Stored experience 10 at
  // speed 2 over -8 seconds would give -6, which is raised to 0.
  return std::max<int64_t>(0, gained);
}

// True means that the request went out, not that training has begun; the room changes when the
// server's message arrives. A bad position, a busy general or a lacking record fails without a
// box.
bool TrainRoomController::train(int pos, const model::GeneralModel& general) {
  if (pos < 1 || pos > RoomCount || !general.isIdel()) return false;
  const auto* record = trainRoomRecord();
  if (!record) return false;
  const int limit = model::recordInt(record, "lvLimit");
  // The limit itself is excluded: with lvLimit 30, a general of level 29 may train and one of
  // level 30 gets the tip.
  if (general.level() >= limit) {
    if (mBoxes.simple)
      mBoxes.simple(utils::StringFomart::formatString(text("TrainLevelLimitTip"), limit));
    return false;
  }
  ::xp::req::Train request;
  request.set_pos(pos);
  request.set_general(general.iid());
  return send(request);
}

void TrainRoomController::speedUpTrain(int pos) {
  if (pos < 1 || pos > RoomCount) return;
  auto room = getTrainRoomModel(pos);
  const int64_t now = serverTime();
  if (!room || room->general() == 0 || room->endTime() <= now) return;
  const auto* record = trainRoomRecord();
  if (!record) return;
  // The price follows from the time left. The saturating subtraction keeps extreme timestamps from
  // overflowing.
  const int cost = military::speedUpCostCeil(utils::saturating_sub(room->endTime(), now),
                                             model::recordNumber(record, "speedUpCost"));
  const auto gold = static_cast<int64_t>(ctx().models().junZhuModel()->gold());
  // Gold equal to the cost is enough. When it falls short, the box is given the cost and no
  // request is made.
  if (cost > gold) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
    return;
  }
  const std::string tip = utils::StringFomart::formatString(text("SpeedUpTrainTip"), cost, gold);
  if (!mBoxes.confirm) return;
  // The end time is captured as it stood when the price was offered, so that the answer can be
  // told from a message repeating the old state.
  mBoxes.confirm(tip, scope().guard([this, pos, end = room->endTime()] {
    ::xp::req::SpeedUpTrain request;
    request.set_pos(pos);
    // The speed-up shows as that room's end of training moving, alone or in the list.
    auto changed = [pos, end](const ::xp::data::TrainRoom& m) {
      // With an old end of 5000, a message for this room with 5000 is not taken as the answer,
      // while one with 3000 or with no end time is.
      return m.pos() == pos && (!m.has_endtime() || m.endtime() != end);
    };
    mSpeedUp.send(
        request,
        CostlyRequest::whenAloneOrIn<::xp::data::TrainRoom, ::xp::data::TrainRoomList>(changed));
  }),
                 nullptr);
}

void TrainRoomController::finishTrain(int pos) {
  if (pos < 1 || pos > RoomCount) return;
  auto room = getTrainRoomModel(pos);
  // This mirrors the test in speedUpTrain: at the exact end time finishing is allowed and speeding
  // up refused, so for an occupied room just one of the two applies at a given moment.
  if (!room || room->general() == 0 || room->endTime() > serverTime()) return;
  ::xp::req::FinishTrain request;
  request.set_pos(pos);
  send(request);
}

void TrainRoomController::showXiWuChangView(Opening<view::military::XiWuChangView> also) {
  using view::military::XiWuChangView;
  openView<XiWuChangView>(chained<XiWuChangView>(
      {
          .shown =
              [this](XiWuChangView&) {
                // Draws at once, because the timer's first tick comes a full ExpTimerMs later.
                updateXiWuChangView();
                startExpTimer();
              },
          .built =
              [this](XiWuChangView& v) {
                v.setEmptyName(text("NullName_Wu"));
                v.setNotOpenText(text("TrainRoom_NotOpen"));
                // The view numbers its buttons from 0 and rooms start at 1, so button 0 acts on
                // room 1. The two handlers below shift the index in the same way.
                connect(v.onBtnXunLian, [this](int index) { showXiWuChangLieBiaoView(index + 1); });
                connect(v.onBtnJiaSu, [this](int index) { speedUpTrain(index + 1); });
                connect(v.onBtnWanCheng, [this](int index) { finishTrain(index + 1); });
              },
          .closed = [this](XiWuChangView&) { stopExpTimer(); },
      },
      std::move(also)));
}

// Redraws the panels from the models: locked without a room model, empty without a general,
// otherwise filled with the general's values. It does nothing while the screen is off stage, so
// model changes may call it freely.
void TrainRoomController::updateXiWuChangView() {
  auto* v = inStage<view::military::XiWuChangView>();
  if (!v) return;
  const int64_t now = serverTime();
  auto military = ctx().models().militaryModel();
  for (int pos = 1; pos <= RoomCount; ++pos) {
    auto room = getTrainRoomModel(pos);
    if (!room) {  // a room the server has not sent is not open
      v->setRoomLocked(pos);
      continue;
    }
    // Each room is drawn in the panel of its own position, the one its buttons act on.
    if (room->pos() != pos) {
      platform::runtime::trace("[TrainRoom] room " + room->name() + " says position " +
                               std::to_string(room->pos()) + "; drawn at " + std::to_string(pos));
    }
    if (room->general() == 0) {
      v->setRoom(pos, {}, now);
      continue;
    }
    auto general = military->getGeneralModel(room->general());
    if (!general) continue;
    view::military::XiWuChangWuJiang::Room r;
    r.name = general->generalName();
    r.figure = general->figure();
    r.level = general->level();
    r.quality = general->quality();
    r.stren = general->stren();
    r.exp = general->exp();
    r.finishTime = room->endTime();
    // The maximum counts from the start of the current level, so experience already earned in that
    // level is taken off: 500 up to the limit with 120 earned leaves room for 380.
    r.largest = getGeneralMaxTrainExp(*general) - general->exp();
    v->setRoom(pos, r, now);
    // The estimate follows setRoom directly, so the panel need not wait for the next tick.
    drawEstimate(pos);
  }
  v->setRoomCount(freeTrainRoomCount(), trainRoomCount());
}

void TrainRoomController::drawEstimate(int pos) {
  auto* v = inStage<view::military::XiWuChangView>();
  if (!v) return;
  if (auto gained = trainExp(pos)) v->updateGotExp(pos, *gained);
}

void TrainRoomController::startExpTimer() {
  // A timer already running is kept, so showing the screen again does not start a second one.
  if (mState->expTimer) return;
  mState->expTimer = ctx().runtime().timers().setInterval(ExpTimerMs, scope().guard([this] {
    for (int pos = 1; pos <= RoomCount; ++pos) drawEstimate(pos);
  }));
}

// Replacing the subscription with an empty one ends the interval and lets startExpTimer start a
// new one.
void TrainRoomController::stopExpTimer() { mState->expTimer = {}; }

void TrainRoomController::showXiWuChangLieBiaoView(int pos) {
  // The generals' big heads are in before the list opens, held until it closes.
  auto military =
      hasContext() && ctx().controllersPtr ? ctx().controllers().militaryController() : nullptr;
  // Without the military controller there is nothing to preload the heads with, so the list opens
  // straight away.
  if (!military) {
    openXiWuChangLieBiao(pos);
    return;
  }
  military->preloadGeneralIcons(
      mState->listIcons, scope().guard([this, pos](const auto&) { openXiWuChangLieBiao(pos); }));
}

void TrainRoomController::openXiWuChangLieBiao(int pos) {
  using view::military::XiWuChangLieBiaoView;
  openView<XiWuChangLieBiaoView>({
      .shown =
          [this](XiWuChangLieBiaoView& v) {
            model::ListCollection::Items idle;
            for (const auto& g : ctx().models().militaryModel()->generals())
              if (g->isIdel()) idle.push_back(g);
            // The count is taken before idle is moved into the collection below, which leaves the
            // vector unusable for counting.
            const int count = static_cast<int>(idle.size());
            v.setGeneralList(std::make_shared<model::ListCollection>(
                std::make_shared<model::ListCollection::Items>(std::move(idle))));
            v.setGeneralCount(count, city().generalCapacity ? city().generalCapacity() : 0);
          },
      .built =
          [this, pos](XiWuChangLieBiaoView& v) {
            connect(v.onBtnXuanZe, [this, pos] {
              auto* picker = inStage<XiWuChangLieBiaoView>();
              auto general = picker ? picker->selectedItem() : nullptr;
              // The picker closes only once the request was sent. After a refusal, such as a
              // general at the level limit, it stays open for another choice.
              if (general && train(pos, *general)) closeView<XiWuChangLieBiaoView>();
            });
          },
      .closed = [this](XiWuChangLieBiaoView&) { mState->listIcons.release(); },
  });
}

}  // namespace quorvel::controller
