#include "client/controller/SystemController.h"

#include <pugixml.hpp>

#include "client/Constants.h"
#include "client/Game.h"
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
#include "client/net/XNet.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/TextTable.h"
#include "client/view/RestartViews.h"
#include "client/view/ViewManager.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SheZhiView.h"
#include "client/view/system/WebPageView.h"
#include "client/xp/Messages.h"
#include "client/xp/ProtoEvent.h"
#include "platform/display/text/Utf.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Runtime.h"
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

const platform::runtime::AppDescriptor& descriptor() {
  return platform::runtime::Runtime::current().descriptor();
}

}  // namespace

SystemController::SystemController(std::string name) : Controller(std::move(name)) {
  onShowNotice = [this](const std::string& text) { showNoticeBoard(text); };
}

SystemController::~SystemController() = default;

void SystemController::setLinks(Links links) { mLinks = std::move(links); }

void SystemController::initEventWatcher() {
  watch<xp::req::SyncTime>(
      [this](const xp::req::SyncTime&, const xp::ProtoEvent& e) { onSyncTime(e); });
  watch<xp::data::ReqResult>(
      [this](const xp::data::ReqResult&, const xp::ProtoEvent& e) { onReqResult(e); });
  if (model::JunZhuModel* lord = lordModel()) {
    // While the settings screen shows, a redemption hides its gift-code button at once.
    scope() += lord->addEventListener(model::Model::CHANGE, [this](platform::display::Event&) {
      if (auto* settings = inStage<view::SheZhiView>())
        settings->showBtnJiHuoMa(!hasGotActivationCodeGift());
    });
  }
}

// ---- links ----------------------------------------------------------------

bool SystemController::send(const google::protobuf::Message& message) {
  if (mLinks.send) return mLinks.send(message);
  auto* game = Game::instance();
  if (game && game->session()) return game->session()->send(message);
  trace("system: no session; " + message.GetDescriptor()->full_name() + " not sent");
  return false;
}

model::JunZhuModel* SystemController::lordModel() {
  if (mLinks.lord) return mLinks.lord.get();
  model::ModelManager* models = mLinks.models;
  if (!models)
    if (auto* game = Game::instance()) models = game->modelManager();
  if (!models) return nullptr;
  try {
    return models->junZhuModel().get();
  } catch (const std::exception& e) {
    trace(std::string("system: no lord's model: ") + e.what());
    return nullptr;
  }
}

view::ViewManager* SystemController::viewManager() {
  if (mLinks.viewManager) return mLinks.viewManager;
  auto* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

sounds::SoundManager* SystemController::soundManager() {
  if (mLinks.sound) return mLinks.sound;
  auto* game = Game::instance();
  return game ? game->soundManager() : nullptr;
}

ZarnController* SystemController::zarn() {
  if (mLinks.zarn) return mLinks.zarn;
  ControllerManager* controllers = mLinks.controllers;
  if (!controllers)
    if (auto* game = Game::instance()) controllers = game->controllerManager();
  return controllers ? controllers->zarnController().get() : nullptr;
}

std::string SystemController::text(const std::string& key) {
  const utils::TextTable* texts = mLinks.texts;
  if (!texts)
    if (auto* game = Game::instance()) texts = game->textTable();
  return texts ? texts->getText(key) : key;
}

MessageController* SystemController::messages() {
  if (mLinks.messages) return mLinks.messages;
  ControllerManager* controllers = mLinks.controllers;
  if (!controllers)
    if (auto* game = Game::instance()) controllers = game->controllerManager();
  return controllers ? controllers->messageController().get() : nullptr;
}

model::SystemModel* SystemController::systemModel() {
  if (mLinks.model) return mLinks.model.get();
  model::ModelManager* models = mLinks.models;
  if (!models)
    if (auto* game = Game::instance()) models = game->modelManager();
  return models ? models->systemModel().get() : nullptr;
}

platform::store::LocalStore& SystemController::store() {
  if (!mLinks.store)
    mLinks.store =
        std::make_shared<platform::store::LocalStore>(platform::store::LocalStore::defaultFolder());
  return *mLinks.store;
}

platform::net::HttpClient& SystemController::http() {
  if (!mLinks.http) mLinks.http = std::make_shared<platform::net::HttpClient>();
  return *mLinks.http;
}

// ---- server list and notice -------------------------------------------------

void SystemController::loadServerList(std::function<void()> done) {
  const auto& assets = Game::assets();
  loadServerListFromXML(assets ? assets->getXML("server") : nullptr, std::move(done));
}

void SystemController::loadServerListFromXML(const pugi::xml_document* packaged,
                                             std::function<void()> done) {
  auto finish = once(std::move(done));
  if (!packaged || !packaged->document_element()) {
    trace("system: no packaged server list; no servers, no notice");
    finish();
    return;
  }
  // The asset store may let its copy go; the fall-back needs one of its own.
  auto own = std::make_shared<pugi::xml_document>();
  own->reset(*packaged);
  const std::string url = own->document_element().attribute("updateURL").as_string();
  auto fallBack = [this, own, finish](const std::string& why) {
    trace("system: server list fetch failed (" + why + "); using the packaged list");
    useServerList(own->document_element());
    loadNotice(finish);
  };
  auto onFetched = [this, fallBack, finish](const platform::net::HttpResult& r) {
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
    trace("system: server list fetched");
    useServerList(fetched.document_element());
    loadNotice(finish);
  };
  mLoads += http().get(url, mLoads.guard(onFetched), FetchTimeoutMs);
}

void SystemController::useServerList(const pugi::xml_node& root) {
  model::SystemModel* model = systemModel();
  if (!model) {
    trace("system: no system model; the server list is dropped");
    return;
  }
  auto doc =
      ServerListDocument::read(root, descriptor().versionNumber, getLocalInfo("lastHostName"));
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
  auto onFetched = [this, finish](const platform::net::HttpResult& r) {
    if (!r.ok()) {
      trace(std::string("system: notice fetch failed (") + outcomeText(r) + "); no notice");
      finish();
      return;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(r.body.data(), r.body.size()) || !doc.document_element()) {
      trace("system: the notice is not XML; no notice");
      finish();
      return;
    }
    loadNoticeFromXML(doc.document_element(), finish);
  };
  mLoads += http().get(mNoticeURL, mLoads.guard(onFetched), FetchTimeoutMs);
}

void SystemController::loadNoticeFromXML(const pugi::xml_node& root, std::function<void()> done) {
  mNotice = NoticeDocument::read(root, descriptor().applicationId);
  trace("system: notice version \"" + mNotice.version + "\", open type \"" + mNotice.openType +
        "\"");
  if (done) done();
}

void SystemController::showGongGaoView() {
  if (!NoticeDocument::isDue(getLocalInfo("noticeVersion"), mNotice)) return;
  saveLocalInfo("noticeVersion", mNotice.version);
  if (onShowNotice) onShowNotice(mNotice.text);
}

// ---- local settings ------------------------------------------------------------

void SystemController::saveLocalInfo(const std::string& key,
                                     const std::optional<std::string>& text) {
  if (!text || text->empty())
    store().removeItem(key);
  else
    store().setItem(key, *text);
}

std::optional<std::string> SystemController::getLocalInfo(const std::string& key) {
  return store().getItem(key);
}

void SystemController::saveLocalBytes(const std::string& key,
                                      const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes || bytes->empty())
    store().removeItem(key);
  else
    store().setItem(key,
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::optional<std::vector<uint8_t>> SystemController::getLocalBytes(const std::string& key) {
  auto stored = store().getItem(key);
  if (!stored) return std::nullopt;
  return std::vector<uint8_t>(stored->begin(), stored->end());
}

void SystemController::removeLocalInfo(const std::string& key) { store().removeItem(key); }

bool SystemController::getLocalFlag(const std::string& key) {
  auto stored = getLocalInfo(key);
  return !stored || *stored != "false";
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
  xp::req::SyncTime request;
  request.set_c1(platform::runtime::Runtime::current().clock().epochMs());
  send(request);
  if (!mClockTimer.running())
    mClockTimer.startRepeating(SyncTimeIntervalMs, [this] { syncTime(); });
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
  auto* game = Game::instance();
  // A battle being played jumps to its end before its scene is closed.
  battle::Battle::instance().stopBattle();
  scenes::SceneManager* scenes = mLinks.scenes ? mLinks.scenes
                                 : game        ? game->sceneManager()
                                               : nullptr;
  if (scenes) scenes->closeCurrentScene();
  ControllerManager* controllers = mLinks.controllers ? mLinks.controllers
                                   : game             ? game->controllerManager()
                                                      : nullptr;
  if (controllers) controllers->resetAll();
  model::ModelManager* models = mLinks.models ? mLinks.models
                                : game        ? game->modelManager()
                                              : nullptr;
  if (models) models->resetAll();
  if (mLinks.closeSession)
    mLinks.closeSession();
  else if (game && game->session())
    game->session()->close();
  if (mLinks.views)
    mLinks.views->forceCloseAllThenShowLogin();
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
  view.setVersion(descriptor().versionNumber);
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
    if (auto* views = viewManager()) views->openView("BangZhu");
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
      if (mLinks.exitApplication)
        mLinks.exitApplication();
      else
        platform::runtime::Runtime::current().exit();
    };
    // Cancel only closes the box.
    boxes->showMessageBox(text("ExitGameTip"), mLoads.guard(exit), nullptr, true,
                          Constants::MsgBox_YesNo);
  });
}

void SystemController::onSwitchChange(const std::string& key, bool on) {
  saveLocalInfo(key, std::string(on ? "true" : "false"));
  sounds::SoundManager* sound = soundManager();
  if (!sound) return;
  if (key == "musicOn")
    sound->setPlayBackGround(on);
  else
    sound->setPlayAudioEffect(on);
}

void SystemController::onAutoLoginChange(bool on) {
  saveLocalInfo("autoLogin", std::string(on ? "true" : "false"));
  if (!on) {
    removeLocalInfo("token");
    return;
  }
  std::vector<uint8_t> token;
  if (mLinks.autoLoginToken)
    token = mLinks.autoLoginToken();
  else if (auto* game = Game::instance(); game && game->session())
    token = game->session()->autoLoginToken();
  saveLocalBytes("token", token);
}

void SystemController::showJiHuoMaView() {
  view::ViewManager* views = viewManager();
  if (!views) {
    trace("system: no screen manager; the gift-code screen does not open");
    return;
  }
  auto shown = [this](view::View& v) {
    mJiHuoMaView = std::dynamic_pointer_cast<view::JiHuoMaView>(v.shared_from_this());
  };
  auto built = [this](view::View& v) {
    if (auto* gift = dynamic_cast<view::JiHuoMaView*>(&v))
      gift->onBtnDuiHua = mLoads.guard([this] { redeemGiftCode(); });
  };
  auto closed = [this](view::View&) { mJiHuoMaView.reset(); };
  views->openView("JiHuoMa", mLoads.guard(shown), mLoads.guard(built), mLoads.guard(closed));
}

void SystemController::redeemGiftCode() {
  if (!mJiHuoMaView || !mJiHuoMaView->isOpen() || mJiHuoMaView->redeemLocked()) return;
  if (hasGotActivationCodeGift()) return;  // one gift code per lord
  const std::string code = mJiHuoMaView->code();
  // The button only lets a whole code through; this holds for any caller.
  if (platform::display::utf16Length(code) != view::JiHuoMaView::CodeLength) {
    trace("system: a gift code of the wrong length is not sent");
    return;
  }
  xp::req::GetActivationCodeGift request;
  request.set_code(code);
  send(request);
  mJiHuoMaView->lockRedeem();
  if (auto* views = viewManager()) views->closeView("JiHuoMa");
}

void SystemController::onReqResult(const xp::ProtoEvent& event) {
  const auto* answer = event.messageAs<xp::data::ReqResult>();
  if (!answer || answer->reqtype() != xp::req::GetActivationCodeGift::default_instance().type())
    return;
  // A redemption that worked shows itself through the lord's data and the
  // rewards the server pushes; only a refusal is told here.
  if (answer->success() != 0) return;
  if (auto* boxes = messages()) boxes->showSimpleMsg(text("InvalidActivationCode"));
}

void SystemController::showNoticeBoard(const std::string& noticeText) {
  view::ViewManager* views = viewManager();
  if (!views) {
    trace("system: no screen manager; the notice board does not open");
    return;
  }
  auto shown = [this, noticeText](view::View& v) {
    mGongGaoView = std::dynamic_pointer_cast<view::GongGaoView>(v.shared_from_this());
    if (mGongGaoView) mGongGaoView->setNotice(noticeText);
  };
  auto built = [this](view::View& v) {
    if (auto* board = dynamic_cast<view::GongGaoView*>(&v))
      board->onTextLinkClick =
          mLoads.guard([this](const std::string& link) { onNoticeLink(link); });
  };
  auto closed = [this](view::View&) { mGongGaoView.reset(); };
  views->openView("GongGao", mLoads.guard(shown), mLoads.guard(built), mLoads.guard(closed));
}

void SystemController::onNoticeLink(const std::string& link) {
  if (!NoticeLink::containsWebAddress(link)) return;
  view::ViewManager* views = viewManager();
  if (!views) return;
  auto page = std::dynamic_pointer_cast<view::WebPageView>(views->getView("WebPage"));
  if (!page) {
    trace("system: \"WebPage\" is no web page screen");
    return;
  }
  page->setWebUrl(link);
  views->openView("WebPage");
}

}  // namespace quorvel::controller
