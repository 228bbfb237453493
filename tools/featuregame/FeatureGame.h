#pragma once
// The client started on the sample pack, headless on the manual clock, past
// start-up, logged in (the server's result handed to the login flow) and in
// the city of its lord, with the pushed messages of the
// game's features handed to its real controllers and models through the
// session's own dispatcher, as they arrive from a server. What the
// controllers send is dropped. The fuzz target of the features' intake and
// the measure of long pushes drive it; nothing in the game depends on it.
#include <google/protobuf/message.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/BattleController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/ItemController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/LotteryController.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/RobController.h"
#include "client/controller/ShopController.h"
#include "client/controller/TaskController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/net/XNet.h"
#include "client/scenes/Scene.h"
#include "client/view/ViewManager.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"
#include "xp/login.pb.h"

namespace qvfeature {

class FeatureGame {
 public:
  using Controllers = quorvel::controller::ControllerManager;
  // A screen that pushes redraw, opened by its controller as a player's tap
  // does (after what the server sends first, where it opens only then).
  struct Screen {
    const char* name;
    std::function<void(FeatureGame&)> open;
  };

  explicit FeatureGame(const std::string& assets) {
    namespace fs = std::filesystem;
    mSettings = fs::temp_directory_path() / ("qv_feature_game_" + std::to_string(::getpid()));
    fs::create_directories(mSettings);
    ::setenv("QUORVEL_SETTINGS_DIR", mSettings.c_str(), 1);
    // Quiet unless asked (QV_FEATURE_TRACE=1), as when replaying a finding.
    platform::runtime::setTraceToStderr(std::getenv("QV_FEATURE_TRACE") != nullptr);
    mApp = std::make_unique<quorvel::Quorvel>(mRuntime, nullptr, assets);
    {
      platform::runtime::TraceCapture traces;
      for (int ms = 0; ms < 20000 && !traces.contains("hand-over"); ms += 16) mRuntime.advance(16);
    }
    mGame = quorvel::Game::instance();
    if (!mGame || !mGame->controllerManager()) return;
    mGame->context().send = [](const google::protobuf::Message&) { return true; };
    mRuntime.advance(1000);
    logIn();
  }
  ~FeatureGame() {
    mApp.reset();
    quorvel::scenes::Scene::releaseMainMapScene();
    std::error_code ec;
    std::filesystem::remove_all(mSettings, ec);
  }
  FeatureGame(const FeatureGame&) = delete;
  FeatureGame& operator=(const FeatureGame&) = delete;

  bool ready() const { return mGame && mGame->controllerManager(); }
  Controllers& controllers() { return *mGame->controllerManager(); }
  platform::runtime::Runtime& runtime() { return mRuntime; }
  quorvel::net::XNet& session() { return *mGame->session(); }

  // The screens that the features' pushes redraw.
  static const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"city", [](FeatureGame&) {}},
        {"arena", [](FeatureGame& g) { g.controllers().arenaController()->showJingJiChangView(); }},
        {"arena top ten",
         [](FeatureGame& g) { g.controllers().arenaController()->showJingJiChangPaiMingView(); }},
        {"bag", [](FeatureGame& g) { g.controllers().itemController()->showBaoGuoView(); }},
        {"generals",
         [](FeatureGame& g) { g.controllers().militaryController()->showWuJiangLieBiaoView(); }},
        {"formation",
         [](FeatureGame& g) { g.controllers().militaryController()->showBuZhenView(); }},
        {"recruit office",
         [](FeatureGame& g) { g.controllers().buildingController()->showZhaoXianFuView(); }},
        {"school", [](FeatureGame& g) { g.controllers().buildingController()->showXueFuView(); }},
        {"training ground",
         [](FeatureGame& g) { g.controllers().buildingController()->showXiWuChangView(); }},
        {"market",
         [](FeatureGame& g) { g.controllers().buildingController()->showShangMaoFuView(); }},
        {"town hall",
         [](FeatureGame& g) { g.controllers().buildingController()->showGuanFuView(); }},
        {"raids",
         [](FeatureGame& g) { g.controllers().robController()->showXinGongChengLueDiView(); }},
        {"world map",
         [](FeatureGame& g) { g.controllers().attackCityController()->showGongChengLueDiView(); }},
        {"egg ranking",
         [](FeatureGame& g) { g.controllers().lotteryController()->showZaDanPaiHangView(); }},
        {"eggs", [](FeatureGame& g) { g.controllers().lotteryController()->showZaDanView(); }},
        {"wheel", [](FeatureGame& g) { g.controllers().lotteryController()->showChouJiangView(); }},
        {"boss",
         [](FeatureGame& g) {
           // The boss screen opens while the event runs.
           ::xp::data::Boss boss;
           boss.set_id(1);
           boss.set_lefttime(3600 * 1000);
           g.push(boss);
           g.controllers().huoDongController()->showTaoFaDongZhuoView();
         }},
        {"famous generals",
         [](FeatureGame& g) { g.controllers().huoDongController()->showMingJiangZhuanView(); }},
        {"score exchange",
         [](FeatureGame& g) { g.controllers().shopController()->showJiFenDuiHuanView(); }},
        {"campaign", [](FeatureGame& g) { g.controllers().battleController()->showZhanYiView(); }},
        {"tasks", [](FeatureGame& g) { g.controllers().taskController()->showRenWuView(); }},
    };
    return all;
  }

  // The login's result as the server sends it: a lord of some standing
  // (most screens open only in the city), then the city built. Done again
  // whenever the session started over (a restart clears the lord).
  void logIn() {
    mGame->viewManager()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
    mRuntime.advance(500, 16);
    ::xp::login::Result result;
    result.set_errcode(::xp::login::SUCCESS);
    ::xp::data::User& lord = *result.mutable_user();
    lord.set_id(kLordId);
    lord.set_name("lord");
    lord.set_head(1);
    lord.set_level(30);
    lord.set_gold(100000);
    lord.set_money(100000);
    lord.set_actionpoint(100);
    push(result);
    mRuntime.advance(2500, 16);
    mOpen = 0;
  }
  bool loggedIn() const {
    auto* models = mGame->modelManager();
    auto lord = models ? models->junZhuModel() : nullptr;
    return lord && lord->id() != 0;
  }

  size_t openIndex() const { return mOpen; }
  // Puts the screen up (closing what else is open) unless it is up already;
  // logs in again first when the session started over.
  void openScreen(size_t index) {
    if (!loggedIn()) logIn();
    if (index == mOpen) return;
    mGame->viewManager()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
    mRuntime.advance(300, 16);
    screens()[index].open(*this);
    mRuntime.advance(700, 16);
    mOpen = index;
  }

  // Hands the message to the session's dispatcher as a payload received
  // now, as a frame of the server's would be.
  bool push(const google::protobuf::Message& message) {
    std::string bytes;
    if (!quorvel::xp::writeMessage(message, bytes)) return false;
    return pushBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  bool pushBytes(const uint8_t* data, size_t size) {
    return session().dispatcher().dispatch(data, size, mRuntime.clock().epochMs());
  }
  // The fields of a message of the type id, as a payload of that class
  // without its type field: the type put first, as the server writes it.
  bool pushFields(int32_t typeId, const uint8_t* fields, size_t size) {
    std::string payload(1, '\x08');
    for (uint32_t v = static_cast<uint32_t>(typeId);; v >>= 7) {
      if (v < 0x80) {
        payload += static_cast<char>(v);
        break;
      }
      payload += static_cast<char>(0x80 | (v & 0x7f));
    }
    payload.append(reinterpret_cast<const char*>(fields), size);
    return pushBytes(reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
  }

  // Lets the loop run: timers, tweens, delayed calls, frames.
  void advance(int64_t ms) { mRuntime.advance(ms, 16); }

 private:
  platform::runtime::Runtime mRuntime{std::make_shared<platform::runtime::ManualClock>()};
  std::filesystem::path mSettings;
  std::unique_ptr<quorvel::Quorvel> mApp;
  static constexpr int64_t kLordId = 10001;
  quorvel::Game* mGame = nullptr;
  size_t mOpen = 0;
};

}  // namespace qvfeature
