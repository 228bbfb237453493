#pragma once
// Keeps the lord model in step with the server (every xp.data.User, pushed
// on its own or carried by the login result, is copied into it in one
// update), fills the lord screen, plays the level-up effect when the level
// rises, and owns the one flow by which the player buys action points.
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"

namespace xp::data {
class User;
}
namespace quorvel::model {
class JunZhuModel;
}
namespace quorvel::view {
class JunZhuView;
}

namespace quorvel::controller {

class JunZhuController : public Controller {
 public:
  static constexpr double LevelUpDelay = 0.5;
  static constexpr double LevelUpX = 386, LevelUpY = 105;

  explicit JunZhuController(std::string name = "JunZhu");

  // Copies each field the message carries (by its presence) into one update
  // and applies it with one setValues, so the model dispatches one "change";
  // without a message nothing happens.
  void updateJunZhuModel(const ::xp::data::User* user);

  // The update the message makes: its present fields under their model
  // keys, as they came off the wire.
  static Value::Record userUpdate(const ::xp::data::User& user);

  // Opens the lord screen, filled in full when it shows.
  void showJunZhuView();
  // Refreshes the open lord screen from a change record, or in full without one.
  void updateJunZhuView(const Value::Record* record = nullptr);
  // Plays the level-up effect once when the record raises the level above
  // the last one known (the first level of a session is only noted); waits
  // while the task completion popup is open or the city is not shown.
  void levelUpEffect(const Value::Record& record);
  // The purchase of action points: the daily cap's box, the not-enough-gold
  // box, or a confirmation whose OK sends the request, once per press.
  void buyActionPoint();

  int lastLevel() const { return mState->lastLevel; }
  // Generals the lord may have, from the building model; -1 while the city's
  // buildings are not kept (the server then decides alone).
  int generalCapacityOrNone() const;

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::JunZhuModel> lord() const;
  void fillJunZhuView(view::JunZhuView& view, const Value::Record* record);
  bool levelUpMustWait() const;
  void playLevelUp();

  struct State {
    int lastLevel = -1;
  };
  PerSession<State> mState{this};
  // Settled by the lord message that the purchase changes.
  CostlyRequest mBuyActionPoint{this, "buy action points"};
};

}  // namespace quorvel::controller
