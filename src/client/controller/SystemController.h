#pragma once
// The system services of the whole run: the server list (packaged, replaced
// by a fetched copy when one arrives) and the notice, the local settings over
// the encrypted store, the server clock kept in step every 50 s, entering the
// game once per login, and the restart after a kick. It also opens and serves
// the settings, help, notice-board, web-page and gift-code screens, and sends
// the gift code.
//
// It works with what the game root put in the context: the session, the
// models, the controllers, the screens, the local store and the HTTP
// client. The loads live as long as the controller; the clock timer and
// everything of a session (the screens' callbacks, pending boxes) end with
// each reset, as at a restart.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/NoticeDocument.h"
#include "client/sounds/SoundSettings.h"
#include "platform/runtime/Scope.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi
namespace platform::net {
struct HttpResult;
}
namespace quorvel::model {
class JunZhuModel;
class SystemModel;
}  // namespace quorvel::model
namespace quorvel::view {
class RestartViews;
class SheZhiView;
}  // namespace quorvel::view
namespace quorvel::xp {
class ProtoEvent;
}

namespace quorvel::controller {

class MessageController;
class ZarnController;
struct ServerListDocument;

class SystemController : public Controller, public sounds::SoundSettings {
 public:
  static constexpr int64_t SyncTimeIntervalMs = 50000;
  // The server list and the notice are documents of a few kilobytes: a
  // connection not made within the first limit, or a document not in
  // within the second, is a failed fetch, and start-up goes on without it.
  static constexpr int64_t FetchConnectTimeoutMs = 1500;
  static constexpr int64_t FetchTimeoutMs = 3000;

  explicit SystemController(std::string name = "System");
  ~SystemController() override;

  // The restart's last step (the forced close of every screen, then the
  // login screen); the game root sets it once the screens exist.
  void setRestartViews(view::RestartViews* views) { mRestartViews = views; }
  // The session's auto-login token, stored when the player turns auto-login
  // on; the game root sets it.
  std::function<std::vector<uint8_t>()> sessionToken;

  // ---- Server list and notice ------------------------------------------
  // The packaged list "server" of the start-up store, then the fetched one
  // (a fetch that fails, or whose list holds no server this client may
  // see, leaves the packaged one), then the notice; done runs exactly once, when all of it has
  // ended in whatever way.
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
  // The server of the last login ("lastHostName"), for the next start's
  // choice. Its name comes from the fetched list: one longer than
  // MaxStoredServerNameBytes is traced and not kept, and the name kept
  // before goes too, so the next start takes the default server rather than
  // a stale one.
  static constexpr size_t MaxStoredServerNameBytes = 256;
  void saveLastHostName(const std::string& name);

  // ---- Clock, entering the game, restart -------------------------------
  // Sends a clock request and makes sure the 50 s timer runs.
  void syncTime();
  // The timer belongs to the session: a reset stops it.
  bool clockTimerRunning() const { return mState->clockRunning; }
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

 protected:
  void initEventWatcher() override;

 private:
  struct Session {
    bool clockRunning = false;
  };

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
  model::SystemModel* systemModel();
  ZarnController* zarn();
  MessageController* messages();
  std::string text(const std::string& key);
  ServerListDocument readServerList(const pugi::xml_node& root);
  void useServerList(const ServerListDocument& doc);
  struct NoticeAhead;
  // Reads a fetched notice (or says why there is none), then runs done.
  void useNotice(const platform::net::HttpResult& r, std::function<void()> done);

  view::RestartViews* mRestartViews = nullptr;
  std::string mNoticeURL;
  NoticeDocument mNotice;
  PerSession<Session> mState{this};
  // The loads of the server list and the notice: they belong to the run,
  // not to a session, so a reset leaves them alone.
  platform::runtime::Scope mLoads;
  // The gift code spends the lord's one redemption: one in flight at a time.
  CostlyRequest mGiftCode{this, "gift code"};
};

}  // namespace quorvel::controller
