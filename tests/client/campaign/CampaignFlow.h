/*
 * Drives the client from the server's side: a test pushes messages written as protobuf text and
 * reads back, by type, the requests the controllers answer with. The constructor first catches
 * what is sent, then resets the controllers and fills the models, so each test starts from the
 * same state. After that a test calls controllers or presses buttons, advances the clock and looks
 * up views in the stage. Requests gather in one list from the constructor on, so a test that
 * counts them either clears it or compares with an earlier count.
 */
#pragma once
// The started client on the sample pack with a stand-in session: what the
// controllers send is kept whole, and the test pushes the server's messages.
// The lord is id 7 at level 15 with 23 action points, one army unit led by
// general 10001, at battle 8003 stage 4 and barrier 1 with three tries.
#include <google/protobuf/text_format.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/controller/BarrierController.h"
#include "client/controller/BattleController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/FakeMessageSource.h"
#include "client/controller/StartedGame.h"
#include "client/model/BarrierModel.h"
#include "client/model/BattleModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/msg/TiShiView.h"
#include "platform/ui/ControlEvents.h"
#include "xp/data.pb.h"
#include "xp/req.pb.h"

namespace campaign_test {

using namespace quorvel;

// Required fields may be left out, so a test writes just those it cares about. Text that cannot be
// parsed fails the test but does not stop it, and the message comes back as far as it was read.
template <typename M>
M parse(const std::string& text) {
  M m;
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  EXPECT_TRUE(parser.ParseFromString(text, &m)) << text;
  return m;
}

// Sends the button's trigger event directly, with no touch on the screen.
inline void press(platform::display::DisplayObject& button) {
  button.dispatchEventWith(platform::ui::EVENT_TRIGGERED);
}

struct CampaignFlow : quorvel::testing::StartedGame {
  CampaignFlow() {
    // If the client did not start, the setup is left out and no null pointer is followed here.
    if (!game || !game->controllerManager()) return;
    game->context().messagesPtr = &source;
    game->context().send = [this](const google::protobuf::Message& m) {
      // The message is just a reference for the length of the call, so it is copied. New() makes
      // an object of the same concrete type, which sentOf() needs for its cast.
      std::shared_ptr<google::protobuf::Message> copy(m.New());
      copy->CopyFrom(m);
      wire.push_back(copy);
      sent.push_back(m.GetTypeName());
      return true;
    };
    // The reset comes before the values and messages below, which fill the state anew.
    game->controllerManager()->resetAll();
    lord().setValues({{"id", 7}, {"level", 15}, {"actionPoint", 23}, {"exp", 100}, {"gold", 500}});
    // Its iid 501 is the one the army unit below names as its general.
    push(parse<::xp::data::General>("iid: 501 tid: 10001 level: 20 state: 1 armyUnitPos: 0"));
    push(parse<::xp::data::Army>("armyType: 1 available: 500 total: 800"));
    push(parse<::xp::data::ArmyUnit>("pos: 0 general: 501 armyType: 1 armyNum: 300"));
    push(parse<::xp::data::Battle>("battle: 8003 chapter: 4 battleChepterAwardFlag: 4"));
    push(parse<::xp::data::Barrier>("index: 1 leftTimes: 3"));
    push(parse<::xp::data::Bag>("items: [0, 0, 0]"));
    setServerTime(1'000'000'000);
  }

  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  // Keeps the order of sending. The result shares ownership of the messages, so it stays valid
  // after wire is cleared.
  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& m : wire)
      if (auto t = std::dynamic_pointer_cast<T>(m)) out.push_back(t);
    return out;
  }
  void setServerTime(int64_t ms) { game->modelManager()->systemModel()->setServerTime(ms); }

  controller::BattleController& battle() { return *game->controllerManager()->battleController(); }
  controller::BarrierController& barrier() {
    return *game->controllerManager()->barrierController();
  }
  model::JunZhuModel& lord() { return *game->modelManager()->junZhuModel(); }
  model::BattleModel& battles() { return *game->modelManager()->battleModel(); }
  model::BarrierModel& tower() { return *game->modelManager()->barrierModel(); }
  template <typename V>
  V* onStage() {
    // Gives null both when the view is not in the stage and when it is of another type. The
    // pointer does not own the view, so look it up again after a close.
    return dynamic_cast<V*>(game->viewManager()->getInStageView(V::Key).get());
  }
  bool inStage(const std::string& key) { return game->viewManager()->isViewInStage(key); }
  std::string boxText() {
    auto* box = onStage<view::msg::TiShiView>();
    return box ? box->mTextArea_WenBen->text() : std::string("(no box)");
  }
  void boxOk() {
    // Without a box nothing is pressed and the clock still advances, so a test that needs the box
    // must check for it itself.
    if (auto* box = onStage<view::msg::TiShiView>()) press(*box->mBtn_Ok);
    advance(1000);
  }
  void boxClose() {
    if (auto* box = onStage<view::msg::TiShiView>(); box && box->btnClose())
      press(*box->btnClose());
    advance(1000);
  }
  std::string text(const char* key) { return game->textTable()->getText(key); }

  // A fight of the lord (side 1) against the stage's army, with its award.
  static std::string fightText(const std::string& award, int p1Leader = 10001,
                               int p2Leader = 10004) {
    // The hurt of 200 equals side 2's armyNum, in keeping with winner 1. The award is added last
    // as raw text, so it can carry further fields; a p1Leader of 0 changes the leader alone, not
    // the fighters.
    return "iid: 1 user1: 7 user2: 0 winner: 1 p1Leader: " + std::to_string(p1Leader) +
           " p1LeaderLv: 20 p2Leader: " + std::to_string(p2Leader) +
           " p2LeaderLv: 12 systemArmyUnits: 80034"
           " p1Fighters { index: 0 general: 10001 army: 1 armyNum: 300 }"
           " p2Fighters { index: 0 general: 10004 army: 1 armyNum: 200 }"
           " rounds { p1ArmyActions { index: 0 attack: 1 } p2ArmyActions { index: 0 hurt: 200 } "
           "} " +
           award;
  }

  quorvel::testing::FakeMessageSource source;
  std::vector<std::shared_ptr<google::protobuf::Message>> wire;
};

}  // namespace campaign_test
