#pragma once
// The training ground: copies the server's rooms into the city's model,
// draws them with their estimated experience on the training-ground screen,
// picks an idle general for a room and sends the training, its gold
// speed-up and its collection.
#include <cstdint>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/controller/military/City.h"
#include "client/utils/TextureHold.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class TrainRoom;
}
namespace quorvel::model {
class GeneralModel;
class TrainRoomModel;
}  // namespace quorvel::model

namespace quorvel::view::military {
class XiWuChangView;
}

namespace quorvel::controller {

class TrainRoomController : public Controller {
 public:
  static constexpr int RoomCount = 4;
  static constexpr int64_t ExpTimerMs = 60000;

  explicit TrainRoomController(std::string name = "TrainRoom");
  ~TrainRoomController() override;

  // The city it reads (the military controller's unless set) and its boxes.
  void setCity(military::City city) { mCity = std::move(city); }
  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }

  void updateTrainRoom(const ::xp::data::TrainRoom& room);
  std::shared_ptr<model::TrainRoomModel> getTrainRoomModel(int pos) const;
  int trainRoomCount() const;
  int freeTrainRoomCount() const;

  // The experience from the start of the general's level up to the
  // training ground's lvLimit; 0 without the tables.
  int64_t getGeneralMaxTrainExp(const model::GeneralModel& general) const;
  // The room's experience now: exp + expSpeed x whole seconds from calcTime
  // up to the smaller of endTime and now; nothing without a general or record.
  std::optional<int64_t> trainExp(int pos) const;

  // Sends the training of an idle general below the level limit; the limit
  // box otherwise. True when it was sent.
  bool train(int pos, const model::GeneralModel& general);

  // The training ground's screen, with also's callbacks after its own (the
  // building controller opens it through this and adds the upgrade button),
  // and the general picker.
  void showXiWuChangView(Opening<view::military::XiWuChangView> also = {});
  void updateXiWuChangView();
  void showXiWuChangLieBiaoView(int pos);
  void startExpTimer();
  void stopExpTimer();
  void speedUpTrain(int pos);
  void finishTrain(int pos);

 protected:
  void initEventWatcher() override;

 private:
  const utils::Value* trainRoomRecord() const;
  int64_t serverTime() const;
  military::City& city();

  void drawEstimate(int pos);
  void openXiWuChangLieBiao(int pos);

  struct State {
    platform::runtime::Subscription expTimer;
    // The heads of the list of generals for a free room, while it shows.
    utils::TextureHold listIcons;
  };
  PerSession<State> mState{this};
  military::City mCity;
  military::Boxes mBoxes;
  CostlyRequest mSpeedUp{this, "speed up training"};
};

}  // namespace quorvel::controller
