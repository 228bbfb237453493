#include "client/controller/SystemController.h"
#include "client/net/XNet.h"

#include <pugixml.hpp>

#include "client/Constants.h"
#include "client/battle/Battle.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/controller/NoticeLink.h"
#include "client/controller/ServerListDocument.h"
#include "client/controller/ZarnController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/TextTable.h"
#include "client/view/RestartViews.h"
#include "client/view/ViewManager.h"
#include "client/view/system/BangZhuView.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SheZhiView.h"
#include "client/view/system/WebPageView.h"
#include "client/xp/Messages.h"
#include "client/xp/ProtoEvent.h"
#include "platform/display/text/Utf.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TimedWait.h"
#include "platform/runtime/Trace.h"
#include "platform/store/LocalStore.h"

namespace quorvel::controller {
using platform::runtime::trace;

namespace {

// Runs the completion the first time only, so that every road of a load
// ends in exactly one call.
std::function<void()> once(std::function<void()> done) {
  auto slot = std::make_shared<std::function<void()>>(std::move(done));
  return [slot] {
    auto fn = std::move(*slot);
    *slot = nullptr;
    if (fn) fn();
  };
}

const char* outcomeText(const platform::net::HttpResult& r) {
  using O = platform::net::HttpResult::Outcome;
  switch (r.outcome) {
    case O::Ok:
      return "ok";
    case O::HttpError:
      return "HTTP error";
    case O::TimedOut:
      return "timed out";
    default:
      return "I/O error";
  }
}

}  // namespace

SystemController::SystemController(std::string name) : Controller(std::move(name)) {
  onShowNotice = [this](const std::string& text) { showNoticeBoard(text); };
}

SystemController::~SystemController() = default;

void SystemController::initEventWatcher() {
  watch<xp::req::SyncTime>(
      [this](const xp::req::SyncTime&, const xp::ProtoEvent& e) { onSyncTime(e); });
  watch<xp::data::ReqResult>(
      [this](const xp::data::ReqResult&, const xp::ProtoEvent& e) { onReqResult(e); });
  if (model::JunZhuModel* lord = lordModel()) {
    // While the settings screen shows, a redemption hides its gift-code button at once.
    scope() += lord->addEventListener(model::Model::CHANGE, [this](platform::display::Event&) {
      if (hasGotActivationCodeGift()) mGiftCode.settle();
      if (auto* settings = inStage<view::SheZhiView>())
        settings->showBtnJiHuoMa(!hasGotActivationCodeGift());
    });
  }
}

// ---- what it works with -------------------------------------------------------

model::JunZhuModel* SystemController::lordModel() {
  if (!ctx().modelsPtr) return nullptr;
  try {
    return ctx().models().junZhuModel().get();
  } catch (const std::exception& e) {
    trace(std::string("system: no lord's model: ") + e.what());
    return nullptr;
  }
}

model::SystemModel* SystemController::systemModel() {
  return ctx().modelsPtr ? ctx().models().systemModel().get() : nullptr;
}

ZarnController* SystemController::zarn() {
  return ctx().controllersPtr ? ctx().controllers().zarnController().get() : nullptr;
}

MessageController* SystemController::messages() {
  return ctx().controllersPtr ? ctx().controllers().messageController().get() : nullptr;
}

std::string SystemController::text(const std::string& key) {
  return ctx().textsPtr ? ctx().texts().getText(key) : key;
}

// ---- server list and notice -------------------------------------------------

void SystemController::loadServerList(std::function<void()> done) {
  loadServerListFromXML(ctx().assetsPtr ? ctx().assets().getXML("server") : nullptr,
                        std::move(done));
}

// The notice of the packaged list is fetched beside the list itself: the
// prologue waits for both, and a fetched list names the same notice almost
// always. When the list used names another, that one is fetched after it.
struct SystemController::NoticeAhead {
  std::string url;
  std::optional<platform::net::HttpResult> result;
  // The rest of the load, once the list is settled and waits for this notice.
  std::function<void(const platform::net::HttpResult&)> then;
};

void SystemController::loadServerListFromXML(const pugi::xml_document* packaged,
                                             std::function<void()> done) {
  const int64_t started = ctx().runtime().clock().nowMs();
  auto finish = once([this, started, done = std::move(done)] {
    trace(platform::runtime::TimedWait::line("the server list and notice fetches",
                                             ctx().runtime().clock().nowMs() - started));
    if (done) done();
  });
  if (!packaged || !packaged->document_element()) {
    trace("system: no packaged server list; no servers, no notice");
    finish();
    return;
  }
  // The asset store may let its copy go; the fall-back needs one of its own.
  auto own = std::make_shared<pugi::xml_document>();
  own->reset(*packaged);
  const std::string url = own->document_element().attribute("updateURL").as_string();
  auto ahead = std::make_shared<NoticeAhead>();
  ahead->url = own->document_element().attribute("noticeURL").as_string();
  // The notice of the list used: the one fetched ahead when it names the
  // same address, else a fetch of its own.
  auto noticeOf = [this, ahead, finish] {
    if (mNoticeURL != ahead->url) {
      loadNotice(finish);
      return;
    }
    ahead->then = [this, finish](const platform::net::HttpResult& r) { useNotice(r, finish); };
    if (ahead->result) ahead->then(*ahead->result);
  };
  auto fallBack = [this, own, noticeOf, started](const std::string& why) {
    trace("system: server list fetch failed after " +
          std::to_string(ctx().runtime().clock().nowMs() - started) + " ms (" + why +
          "); using the packaged list");
    useServerList(readServerList(own->document_element()));
    noticeOf();
  };
  auto onFetched = [this, fallBack, noticeOf](const platform::net::HttpResult& r) {
    if (!r.ok()) {
      fallBack(std::string(outcomeText(r)) + (r.error.empty() ? "" : ": " + r.error));
      return;
    }
    pugi::xml_document fetched;
    pugi::xml_parse_result parsed = fetched.load_buffer(r.body.data(), r.body.size());
    if (!parsed || !fetched.document_element()) {
      fallBack(r.body.empty() ? "an empty reply" : std::string("not XML: ") + parsed.description());
      return;
    }
    // A page that is XML but no list (a captive portal's, an error page) holds
    // no server: using it would leave the player nothing to log in to.
    ServerListDocument doc = readServerList(fetched.document_element());
    if (doc.entries.empty()) {
      fallBack("no server in it for this version");
      return;
    }
    trace("system: server list fetched");
    useServerList(doc);
    noticeOf();
  };
  mLoads +=
      ctx().httpClient().get(url, mLoads.guard(onFetched), FetchTimeoutMs, FetchConnectTimeoutMs);
  mLoads +=
      ctx().httpClient().get(ahead->url, mLoads.guard([ahead](const platform::net::HttpResult& r) {
        ahead->result = r;
        if (ahead->then) ahead->then(r);
      }),
                             FetchTimeoutMs, FetchConnectTimeoutMs);
}

ServerListDocument SystemController::readServerList(const pugi::xml_node& root) {
  return ServerListDocument::read(root, ctx().runtime().descriptor().versionNumber,
                                  getLocalInfo("lastHostName"));
}

void SystemController::useServerList(const ServerListDocument& doc) {
  model::SystemModel* model = systemModel();
  if (!model) {
    trace("system: no system model; the server list is dropped");
    return;
  }
  mNoticeURL = doc.noticeURL;
  model->clearSubModels(model::SystemModel::SubModelType_Server);
  model->setCurrentServer(nullptr);
  for (size_t i = 0; i < doc.entries.size(); ++i) {
    auto server = model::Model::create<model::ServerModel>("server" + std::to_string(i));
    server->fill(doc.entries[i]);
    model->addSubModel(model::SystemModel::SubModelType_Server, server);
    if (static_cast<int>(i) == doc.current) model->setCurrentServer(server);
  }
  trace("system: " + std::to_string(doc.entries.size()) + " servers" +
        (model->currentServer() ? ", current " + model->currentServer()->serverName()
                                : ", none current"));
}

void SystemController::loadNotice(std::function<void()> done) {
  auto finish = once(std::move(done));
  mLoads += ctx().httpClient().get(
      mNoticeURL,
      mLoads.guard([this, finish](const platform::net::HttpResult& r) { useNotice(r, finish); }),
      FetchTimeoutMs, FetchConnectTimeoutMs);
}

void SystemController::useNotice(const platform::net::HttpResult& r, std::function<void()> done) {
  if (!r.ok()) {
    trace(std::string("system: notice fetch failed (") + outcomeText(r) + "); no notice");
    if (done) done();
    return;
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(r.body.data(), r.body.size()) || !doc.document_element()) {
    trace("system: the notice is not XML; no notice");
    if (done) done();
    return;
  }
  loadNoticeFromXML(doc.document_element(), std::move(done));
}

void SystemController::loadNoticeFromXML(const pugi::xml_node& root, std::function<void()> done) {
  mNotice = NoticeDocument::read(root, ctx().runtime().descriptor().applicationId);
  const std::string version =
      NoticeDocument::storable(mNotice.version)
          ? "\"" + mNotice.version + "\""
          : "of " + std::to_string(mNotice.version.size()) + " bytes (too long to keep)";
  trace("system: notice version " + version + ", open type \"" + mNotice.openType + "\"");
  if (done) done();
}

void SystemController::showGongGaoView() {
  if (!NoticeDocument::isDue(getLocalInfo("noticeVersion"), mNotice)) return;
  // A version past the bound would swell the settings file past what its
  // reader takes, losing every setting at the next start: the notice then
  // shows at each entry instead, and what was stored stays.
  if (NoticeDocument::storable(mNotice.version))
    saveLocalInfo("noticeVersion", mNotice.version);
  else
    trace("system: the notice's version of " + std::to_string(mNotice.version.size()) +
          " bytes is too long to keep; not stored");
  if (onShowNotice) onShowNotice(mNotice.text);
}

// ---- local settings ------------------------------------------------------------

void SystemController::saveLocalInfo(const std::string& key,
                                     const std::optional<std::string>& text) {
  if (!text || text->empty())
    ctx().localStore().removeItem(key);
  else
    ctx().localStore().setItem(key, *text);
}

std::optional<std::string> SystemController::getLocalInfo(const std::string& key) {
  return ctx().localStore().getItem(key);
}

void SystemController::saveLocalBytes(const std::string& key,
                                      const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes || bytes->empty())
    ctx().localStore().removeItem(key);
  else
    ctx().localStore().setItem(
        key, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::optional<std::vector<uint8_t>> SystemController::getLocalBytes(const std::string& key) {
  auto stored = ctx().localStore().getItem(key);
  if (!stored) return std::nullopt;
  return std::vector<uint8_t>(stored->begin(), stored->end());
}

void SystemController::removeLocalInfo(const std::string& key) {
  ctx().localStore().removeItem(key);
}

bool SystemController::getLocalFlag(const std::string& key) {
  auto stored = getLocalInfo(key);
  return !stored || *stored != "false";
}

void SystemController::saveLastHostName(const std::string& name) {
  if (name.size() > MaxStoredServerNameBytes) {
    trace("system: the last server's name of " + std::to_string(name.size()) +
          " bytes is too long to keep; no last server is stored");
    removeLocalInfo("lastHostName");
    return;
  }
  saveLocalInfo("lastHostName", name);
}

// ---- clock, entering the game, restart ----------------------------------------

void SystemController::onSyncTime(const xp::ProtoEvent& event) {
  const auto* m = event.messageAs<xp::req::SyncTime>();
  if (!m) return;
  if (!m->has_c1() || !m->has_s1()) {
    trace("system: xp.req.SyncTime without c1 or s1; the clock keeps its last sample");
    return;
  }
  // Times are milliseconds since the epoch; anything outside what a clock
  // can show (negative, or past 2^53, where numbers stop being exact) would
  // only corrupt the estimate, and the arithmetic below could overflow.
  constexpr int64_t kLatest = int64_t{1} << 53;
  if (m->s1() < 0 || m->s1() > kLatest || m->c1() < 0 || m->c1() > kLatest) {
    trace("system: xp.req.SyncTime with a time out of range; the clock keeps its last sample");
    return;
  }
  model::SystemModel* model = systemModel();
  if (!model) return;
  if (m->c1() == 0) {
    model->setServerTime(m->s1());  // the server's own sample: no travel time to correct
    syncTime();
    return;
  }
  model->setServerTime(m->s1() + (event.receiveTime() - m->c1()) / 2);
}

void SystemController::syncTime() {
  // The cycle runs on through a lost session and later logins; it writes
  // only while a session is up.
  if (!ctx().netPtr || ctx().net().connected()) {
    xp::req::SyncTime request;
    request.set_c1(ctx().runtime().clock().epochMs());
    send(request);
  }
  if (mState->clockRunning) return;
  mState->clockRunning = true;
  scope() += ctx().runtime().timers().setInterval(SyncTimeIntervalMs, [this] { syncTime(); });
}

void SystemController::enterGame() {
  model::SystemModel* model = systemModel();
  if (!model || model->hasEnterGame()) return;
  send(xp::req::EnterGame());
  model->setHasEnterGame(true);
  showGongGaoView();
}

void SystemController::restart() {
  trace("system: restart");
  // A battle being played stops where it is: nothing of it runs over the
  // login screen, its end callback included.
  battle::Battle::instance().reset();
  Context& c = ctx();
  if (c.hasScenes()) c.scenes().closeCurrentScene();
  // Every controller (this one too) and every model starts over: nothing of
  // the session that ends acts in the next. The server list is the system
  // model's and stays.
  if (c.controllersPtr) c.controllers().resetAll();
  if (c.modelsPtr) c.models().resetAll();
  if (c.closeSession) c.closeSession();
  if (mRestartViews)
    mRestartViews->forceCloseAllThenShowLogin();
  else
    trace("system: restart: no screen manager to close the screens and open the login screen");
}

// ---- screens ---------------------------------------------------------------------

bool SystemController::hasGotActivationCodeGift() {
  model::JunZhuModel* lord = lordModel();
  return lord && lord->hasGotActivationCodeGift();
}

void SystemController::showSheZhiView() {
  openView<view::SheZhiView>({.shown = [this](view::SheZhiView& v) { fillSheZhiView(v); },
                              .built = [this](view::SheZhiView& v) { wireSheZhiView(v); }});
}

void SystemController::fillSheZhiView(view::SheZhiView& view) {
  view.setVersion(ctx().runtime().descriptor().versionNumber);
  view.setAutoLoginOn(getLocalFlag("autoLogin"));
  view.setMusicOn(getLocalFlag("musicOn"));
  view.setAudioOn(getLocalFlag("audioOn"));
  view.showAutoLogin(false);
  view.showBtnUserCenter(true);
  view.showBtnJiHuoMa(!hasGotActivationCodeGift());
}

void SystemController::wireSheZhiView(view::SheZhiView& view) {
  // The screen calls these itself, so it is there whenever they run.
  view::SheZhiView* v = &view;
  connect(view.onChkMusicChange, [this, v] { onSwitchChange("musicOn", v->isMusicOn()); });
  connect(view.onChkAudioChange, [this, v] { onSwitchChange("audioOn", v->isAudioOn()); });
  connect(view.onChkAutoLoginChange, [this, v] { onAutoLoginChange(v->isAutoLoginOn()); });
  connect(view.onBtnBangZhu, [this] {
    openView<view::BangZhuView>(
        {.built = [this](view::BangZhuView& v) { v.setContent(text("HelpContent")); }});
  });
  connect(view.onBtnUserCenter, [this] {
    if (auto* channel = zarn()) channel->enterUserCenter();
  });
  connect(view.onBtnJiHuoMa, [this] { showJiHuoMaView(); });
  // Nothing is sent: the report stays on the screen until its next build.
  connect(view.onBtnTiJiao, [this] {
    if (auto* boxes = messages())
      boxes->showMessageBox(text("InactiveModel"), nullptr, nullptr, true, Constants::MsgBox_Yes);
  });
  connect(view.onBtnTuiChu, [this] {
    auto* boxes = messages();
    if (!boxes) return;
    auto exit = [this] {
      if (auto* channel = zarn()) channel->exitSDK();
      ctx().runtime().exit();
    };
    // Cancel only closes the box.
    boxes->showMessageBox(text("ExitGameTip"), scope().guard(exit), nullptr, true,
                          Constants::MsgBox_YesNo);
  });
}

void SystemController::onSwitchChange(const std::string& key, bool on) {
  saveLocalInfo(key, std::string(on ? "true" : "false"));
  if (!ctx().hasSound()) return;
  if (key == "musicOn")
    ctx().sound().setPlayBackGround(on);
  else
    ctx().sound().setPlayAudioEffect(on);
}

void SystemController::onAutoLoginChange(bool on) {
  saveLocalInfo("autoLogin", std::string(on ? "true" : "false"));
  if (!on) {
    removeLocalInfo("token");
    return;
  }
  saveLocalBytes("token", sessionToken ? sessionToken() : std::vector<uint8_t>{});
}

void SystemController::showJiHuoMaView() {
  openView<view::JiHuoMaView>({.built = [this](view::JiHuoMaView& v) {
    connect(v.onBtnDuiHua, [this] { redeemGiftCode(); });
    if (!ctx().assetsPtr) return;
    // The picture goes back with the controls, whatever happens to this
    // controller meanwhile.
    utils::AssetsLoader* assets = &ctx().assets();
    auto icon = v.mImg_Icon.ptr();
    assets->setItemIcon112(icon, view::JiHuoMaView::GiftIcon);
    v.releaseIcon = [assets, icon] { assets->releaseImageLoaderTexture(icon); };
  }});
}

void SystemController::redeemGiftCode() {
  auto* gift = inStage<view::JiHuoMaView>();
  if (!gift) return;
  if (hasGotActivationCodeGift()) return;  // one gift code per lord
  const std::string code = gift->code();
  // The button only lets a whole code through; this holds for any caller.
  if (platform::display::utf16Length(code) != view::JiHuoMaView::CodeLength) {
    trace("system: a gift code of the wrong length is not sent");
    return;
  }
  xp::req::GetActivationCodeGift request;
  request.set_code(code);
  // The screen closes at once: the request itself, not its button, stays
  // refused until the answer comes (or the redemption shows in the lord's data).
  if (!mGiftCode.send(request)) return;
  gift->mBtn_DuiHuan->setEnabled(false);
  closeView<view::JiHuoMaView>();
}

void SystemController::onReqResult(const xp::ProtoEvent& event) {
  const auto* answer = event.messageAs<xp::data::ReqResult>();
  if (!answer || answer->reqtype() != xp::req::GetActivationCodeGift::default_instance().type())
    return;
  mGiftCode.settle();
  // A redemption that worked shows itself through the lord's data and the
  // rewards the server pushes; only a refusal is told here.
  if (answer->success() != 0) return;
  if (auto* boxes = messages()) boxes->showSimpleMsg(text("InvalidActivationCode"));
}

void SystemController::showNoticeBoard(const std::string& noticeText) {
  openView<view::GongGaoView>(
      {.shown = [noticeText](view::GongGaoView& v) { v.setNotice(noticeText); },
       .built =
           [this](view::GongGaoView& v) {
             connect(v.onTextLinkClick, [this](const std::string& link) { onNoticeLink(link); });
           }});
}

void SystemController::onNoticeLink(const std::string& link) {
  if (!NoticeLink::containsWebAddress(link)) return;
  auto* page = getView<view::WebPageView>();
  if (!page) return;
  page->setWebUrl(link);
  openView<view::WebPageView>();
}

}  // namespace quorvel::controller
