/*
 * Lets a test play both server and player: push delivers a message to the models, controller calls
 * and taps act on the screens, and the recorded boxes and sent requests show what came of it. The
 * constructor installs tables, tween scripts and models before it makes the controller, and the
 * destructor undoes the settings that outlive the fixture.
 */
#pragma once
// The lotteries on the real screen manager with the pack's layouts and tween
// scripts: the lottery controller over its three models, the events' and
// the eggs' tables, boxes that record what they ask.
#include <pugixml.hpp>

#include "EggTables.h"
#include "client/controller/LotteryController.h"
#include "client/model/FestivalLotteryModel.h"
#include "client/model/LotteryModel.h"
#include "client/model/SFLotteryModel.h"
#include "client/model/SystemModel.h"
#include "client/utils/TweenMaker.h"
#include "client/view/event/ZaDanZaDanView.h"
#include "client/view/msg/BoxFixture.h"
#include "client/xp/Messages.h"

namespace events_test {

namespace q = quorvel;
using q::view::event::ZaDanZaDanView;

struct LotteryScreens : box_test::BoxFixture {
  LotteryScreens() {
    tweens.load_file(QV_SOURCE_DIR "/assets/data/tween.xml");
    // The getter is static state that captures this fixture, so the destructor must take it back
    // before tweens is gone.
    q::utils::TweenMaker::setScriptDocument([this] { return &tweens; });
    // Scripts cached from an earlier fixture's document must not serve this one.
    q::utils::TweenMaker::clearScriptCache();
    models = std::make_unique<q::model::ModelManager>(q::model::ModelRegistry{
        {"JunZhu", q::model::modelFactory<q::model::JunZhuModel>("JunZhu")},
        {"System", q::model::modelFactory<q::model::SystemModel>("System")},
        {"Lottery", q::model::modelFactory<q::model::LotteryModel>("Lottery")},
        {"FestivalLottery",
         q::model::modelFactory<q::model::FestivalLotteryModel>("FestivalLottery")},
        {"SFLottery", q::model::modelFactory<q::model::SFLotteryModel>("SFLottery")}});
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables;
    lord = models->junZhuModel();
    lord->setGold(100);
    models->systemModel()->setServerTime(1'000'000'000);
    q::controller::military::Boxes boxes;
    // The cancel callback is dropped; a test agrees by calling the stored ok itself, so nothing is
    // confirmed on its own.
    boxes.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      oks.push_back(std::move(ok));
    };
    boxes.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    lottery = context.make<q::controller::LotteryController>();
    lottery->setBoxes(boxes);
  }
  ~LotteryScreens() override {
    lottery.reset();
    q::utils::TweenMaker::setScriptDocument(nullptr);
    q::utils::TweenMaker::clearScriptCache();
  }
  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  template <typename V>
  V* shown() {
    // Null when the screen is not on stage or is of another type. The pointer owns nothing, so
    // fetch it again after a screen closes.
    return dynamic_cast<V*>(views->getInStageView(V::Key).get());
  }
  void state(int times, int redPoint = 0) {
    ::xp::data::SFLottery s;
    s.set_enable(1);
    s.set_times(times);
    s.set_redpoint(redPoint);
    push(s);
  }
  ZaDanZaDanView* openEggs() {
    lottery->showZaDanZaDanView();
    advance(1000);
    return shown<ZaDanZaDanView>();
  }
  // One blow on the egg, played to its end.
  void blow(ZaDanZaDanView& v, int egg) {
    tap(*v.egg(egg));
    advance(400);
  }
  // Counts requests sent, not taps: a blow that sends nothing leaves it unchanged.
  size_t smashes() const { return context.sentOf<::xp::req::SFLottery>().size(); }

  pugi::xml_document tweens;
  // One text holds both sets, since eventTables() ends in a line break.
  q::utils::DataTable tables{eventTables() + eggTables()};
  q::model::TableSource::Use use{&tables, nullptr};
  std::shared_ptr<q::model::JunZhuModel> lord;
  std::shared_ptr<q::controller::LotteryController> lottery;
  std::vector<std::string> asked;
  // Only confirm boxes add here, while a gold warning goes to asked alone, so after one the
  // indexes of the two lists no longer match.
  std::vector<std::function<void()>> oks;
};

}  // namespace events_test
