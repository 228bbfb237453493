#pragma once
// The system services of the whole run: the server list (packaged, replaced
// by a fetched copy when one arrives) and the notice, the local settings over
// the encrypted store, the server clock kept in step every 50 s, entering the
// game once per login, and the restart after a kick. It also opens and serves
// the settings, help, notice-board, web-page and gift-code screens, and sends
// the gift code.
//
// What it works with comes from the game root unless a test (or the root)
// links it to something else: the session (sending, closing), the system
// model, the managers, the screens, the local store and the HTTP client.
// Loads, the clock timer and the links live as long as the controller;
// only the message watches are renewed by reset.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/NoticeDocument.h"
#include "client/sounds/SoundSettings.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Timers.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi
namespace platform::net {
class HttpClient;
}
namespace platform::store {
class LocalStore;
}
namespace quorvel::model {
class JunZhuModel;
class ModelManager;
class SystemModel;
}  // namespace quorvel::model
namespace quorvel::sounds {
class SoundManager;
}
namespace quorvel::utils {
class TextTable;
}
namespace quorvel::scenes {
class SceneManager;
}
namespace quorvel::view {
class GongGaoView;
class JiHuoMaView;
class RestartViews;
class SheZhiView;
class ViewManager;
}  // namespace quorvel::view
namespace quorvel::xp {
class ProtoEvent;
}

namespace quorvel::controller {

class ControllerManager;
class MessageController;
class ZarnController;

class SystemController : public Controller, public sounds::SoundSettings {
 public:
  static constexpr int64_t SyncTimeIntervalMs = 50000;
  static constexpr int64_t FetchTimeoutMs = 8000;

  struct Links {
    std::function<bool(const google::protobuf::Message&)> send;
    std::function<void()> closeSession;
    std::shared_ptr<model::SystemModel> model;
    ControllerManager* controllers = nullptr;
    model::ModelManager* models = nullptr;
    scenes::SceneManager* scenes = nullptr;
    view::RestartViews* views = nullptr;
    std::shared_ptr<platform::store::LocalStore> store;
    std::shared_ptr<platform::net::HttpClient> http;
    // What the screens work with.
    view::ViewManager* viewManager = nullptr;
    sounds::SoundManager* sound = nullptr;
    ZarnController* zarn = nullptr;
    std::shared_ptr<model::JunZhuModel> lord;
    MessageController* messages = nullptr;
    const utils::TextTable* texts = nullptr;
    std::function<std::vector<uint8_t>()> autoLoginToken;
    std::function<void()> exitApplication;
  };

  explicit SystemController(std::string name = "System");
  ~SystemController() override;

  // What is left empty comes from the game root (the store: the user's
  // settings folder; HTTP: a client on the current runtime).
  void setLinks(Links links);
  // The screens join when the screen manager exists.
  void setRestartViews(view::RestartViews* views) { mLinks.views = views; }

  // ---- Server list and notice ------------------------------------------
  // The packaged list "server" of the start-up store, then the fetched one,
  // then the notice; done runs exactly once, when all of it has ended in
  // whatever way.
  void loadServerList(std::function<void()> done);
  // The same from a packaged document of the caller's (null: none packaged).
  void loadServerListFromXML(const pugi::xml_document* packaged, std::function<void()> done);
  void loadNotice(std::function<void()> done);
  void loadNoticeFromXML(const pugi::xml_node& root, std::function<void()> done);

  const std::string& noticeURL() const { return mNoticeURL; }
  const NoticeDocument& notice() const { return mNotice; }

  // ---- Local settings --------------------------------------------------
  // A missing or empty value removes the key.
  void saveLocalInfo(const std::string& key, const std::optional<std::string>& text);
  std::optional<std::string> getLocalInfo(const std::string& key) override;
  void saveLocalBytes(const std::string& key, const std::optional<std::vector<uint8_t>>& bytes);
  std::optional<std::vector<uint8_t>> getLocalBytes(const std::string& key);
  void removeLocalInfo(const std::string& key);
  // A flag setting is on unless stored as exactly "false".
  bool getLocalFlag(const std::string& key);

  // ---- Clock, entering the game, restart -------------------------------
  // Sends a clock request and makes sure the 50 s timer runs.
  void syncTime();
  bool clockTimerRunning() const { return mClockTimer.running(); }
  // Once per login: sends xp.req.EnterGame, sets the flag, then the notice decision.
  void enterGame();
  // The notice decision: opens the notice board when it is due.
  void showGongGaoView();
  // Where the due notice goes; the notice board by default.
  std::function<void(const std::string& text)> onShowNotice;
  // Tears the game down to the login screen after a kick.
  void restart();

  // ---- Screens -----------------------------------------------------------
  void showSheZhiView();
  void showJiHuoMaView();
  // Opens the notice board with the text and its link handler.
  void showNoticeBoard(const std::string& text);
  // A notice link: opens the web page screen when the text holds a web address.
  void onNoticeLink(const std::string& link);
  // The screens while remembered (settings: from the opening call; the
  // gift code and the board: from their showing), until they close.
  const std::shared_ptr<view::JiHuoMaView>& jiHuoMaView() const { return mJiHuoMaView; }
  const std::shared_ptr<view::GongGaoView>& gongGaoView() const { return mGongGaoView; }

 protected:
  void initEventWatcher() override;

 private:
  void onSyncTime(const xp::ProtoEvent& event);
  void onReqResult(const xp::ProtoEvent& event);
  void fillSheZhiView(view::SheZhiView& view);
  void wireSheZhiView(view::SheZhiView& view);
  void onSwitchChange(const std::string& key, bool on);
  void onAutoLoginChange(bool on);
  void redeemGiftCode();
  // Whether the lord has redeemed a gift code (no lord: no).
  bool hasGotActivationCodeGift();
  model::JunZhuModel* lordModel();
  view::ViewManager* viewManager();
  sounds::SoundManager* soundManager();
  ZarnController* zarn();
  std::string text(const std::string& key);
  MessageController* messages();
  void useServerList(const pugi::xml_node& root);
  bool send(const google::protobuf::Message& message);
  model::SystemModel* systemModel();
  platform::store::LocalStore& store();
  platform::net::HttpClient& http();

  Links mLinks;
  std::string mNoticeURL;
  NoticeDocument mNotice;
  platform::runtime::Timer mClockTimer;
  std::shared_ptr<view::JiHuoMaView> mJiHuoMaView;
  std::shared_ptr<view::GongGaoView> mGongGaoView;
  // The loads and the screens' callbacks: kept across resets, cancelled
  // with the controller.
  platform::runtime::Scope mLoads;
};

}  // namespace quorvel::controller
