#include "client/controller/LoginController.h"

#include "client/EventReport.h"
#include "client/aneext/AneExt.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/MessageController.h"
#include "client/controller/SystemController.h"
#include "client/controller/ZarnController.h"
#include "client/controller/login/AccountRegistration.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/net/XNet.h"
#include "client/utils/DeviceUtil.h"
#include "client/utils/RandomName.h"
#include "client/utils/SensitiveWordFilter.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/account/LoginView.h"
#include "client/view/login/ChuangJianView.h"
#include "client/view/login/Login2View.h"
#include "client/view/login/PrologueView.h"
#include "client/view/login/RestartToLogin.h"
#include "client/view/login/XuanZeQuFuView.h"
#include "client/view/msg/TiShiView.h"
#include "client/xp/Messages.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using platform::runtime::trace;
namespace login = view::login;

namespace {
// How often a kick's box waits for an open box to give way before it is
// asked for anyway.
constexpr int kBoxGiveWayTries = 10;

// The text of a login result's box; empty for the codes that have none.
const char* resultTextKey(int code) {
  switch (code) {
    case xp::login::SERVERERROR:
    case xp::login::CREATE_SERVERERROR:
      return "SrvErr";
    case xp::login::CREATE_DUPLICATE_NAME:
      return "DuplicateName";
    case xp::login::CREATE_ILLEGAL_NAME:
      return "IllegalName";
    case xp::login::CREATE_ERROR_USERINFO:
      return "UserInfoErr";
    default:
      return "";
  }
}
}  // namespace

LoginController::LoginController(std::string name) : Controller(std::move(name)) {
  // Both are asked at the moment of the restart; the controller outlives it.
  mRestartViews = std::make_unique<login::RestartToLogin>(
      [this] { return hasContext() && ctx().hasScreens() ? &ctx().screens() : nullptr; },
      [this] { showLoginView(); });
}

LoginController::~LoginController() = default;

AccountRegistration& LoginController::accountRegistration() {
  if (!mRegistration) mRegistration = std::make_unique<AccountRegistration>(ctx());
  return *mRegistration;
}

void LoginController::disposeEventWatcher() { mRegistration.reset(); }

void LoginController::initEventWatcher() {
  watch<xp::login::Result>([this](const xp::login::Result& m) { onLoginResult(m); });
  watch<xp::xNet::KeyExchange>([this](const xp::xNet::KeyExchange& m) { onKeyExchange(m); });
  watch<xp::xNet::Kick>([this](const xp::xNet::Kick& m) { onKick(m); });
}

// ---- what the flow reaches ----------------------------------------------------

std::string LoginController::text(const std::string& key) const {
  return ctx().textsPtr ? ctx().texts().getText(key) : key;
}

std::shared_ptr<model::ServerModel> LoginController::currentServer() const {
  if (!ctx().modelsPtr) return nullptr;
  auto system = ctx().models().systemModel();
  return system ? system->currentServer() : nullptr;
}

void LoginController::showMessageBox(const std::string& text, std::function<void()> onOk,
                                     std::function<void()> onClose, bool modal, int style) {
  auto boxes = ctx().controllers().messageController();
  const bool free = !boxes->tiShiView();
  boxes->showMessageBox(text, std::move(onOk), std::move(onClose), modal, style);
  // A dropped box is one the player never saw.
  if (free && boxes->tiShiView())
    trace("login: box (style " + std::to_string(style) + ") \"" + text + "\"");
  else
    trace("login: box dropped, another is open: \"" + text + "\"");
}

void LoginController::showMessageBoxOverAny(const std::string& text, std::function<void()> onOk,
                                            int style, int tries) {
  auto open = ctx().controllers().messageController()->tiShiView();
  if (!open || tries <= 0) {
    showMessageBox(text, std::move(onOk), nullptr, true, style);
    return;
  }
  // The open box is closed, not kept: what it asked about ends with the
  // session anyway, so neither its OK nor its close action runs (either
  // could open a box of its own over this one). This box comes a frame
  // after the old one has gone, once the boxes take requests again.
  trace("login: the open box gives way to \"" + text + "\"");
  open->close(scope().guard([this, text, onOk, style, tries](view::View&) {
    auto* display = platform::display::DisplayFramework::current();
    if (!display) {
      showMessageBox(text, onOk, nullptr, true, style);
      return;
    }
    scope() += display->scheduler().delayCall(0, [this, text, onOk, style, tries] {
      showMessageBoxOverAny(text, onOk, style, tries - 1);
    });
  }));
}

void LoginController::setLoginOkEnabled(bool enabled) {
  if (auto* screen = inStage<login::Login2View>()) screen->setBtnOkEnabled(enabled);
  if (auto* screen = inStage<view::LoginView>()) screen->setBtnOkEnabled(enabled);
}

bool LoginController::atLoginScreen() const {
  return inStage<login::Login2View>() || inStage<view::LoginView>();
}

void LoginController::closeLoginScreen() {
  if (inStage<login::Login2View>()) closeView<login::Login2View>();
  if (inStage<view::LoginView>()) closeView<view::LoginView>();
}

// ---- prologue and login screen ----------------------------------------------

void LoginController::showPrologueView() {
  auto zarn = ctx().controllers().zarnController();
  mState->channelStart = platform::runtime::TimedWait("the channel SDK's start");
  zarn->initSDK(scope().guard([this] {
    mState->channelStart.end();
    if (mState->prologueAsked) return;
    mState->prologueAsked = true;
    mState->prologue = platform::runtime::TimedWait("the prologue");
    openView<login::PrologueView>({.built = [this](login::PrologueView& v) {
      connect(v.onComplete, [this] { onPrologueComplete(); });
    }});
  }));
}

void LoginController::onPrologueComplete() {
  if (!mState->prologueAsked) return;
  mState->prologueAsked = false;
  mState->prologue.end();
  closeView<login::PrologueView>();
  showLoginView();
}

template <typename Screen>
void LoginController::showCurrentServer(Screen& screen) {
  auto server = currentServer();
  if (!server) {
    showSimpleMsg(text("ServerListError"));
    return;
  }
  screen.setServerName(server->serverName());
}

void LoginController::showLoginView() {
  if (ctx().controllers().zarnController()->ownAccounts()) {
    showOwnAccountLoginView();
    return;
  }
  openView<login::Login2View>({.shown = [this](login::Login2View& v) { showCurrentServer(v); },
                               .built =
                                   [this](login::Login2View& v) {
                                     connect(v.onBtnOK, [this] { login(); });
                                     connect(v.onBtnServer, [this] { showXuanZeQuFuView(); });
                                   }});
}

// The screen of a channel whose players hold accounts of the game's own: the
// name and password typed there open the session; only the name is ever
// kept, and only while its box is ticked.
void LoginController::showOwnAccountLoginView() {
  openView<view::LoginView>({.shown =
                                 [this](view::LoginView& v) {
                                   auto system = ctx().controllers().systemController();
                                   const auto remembered = system->getLocalInfo(RememberedNameKey);
                                   v.setRememberUserName(remembered.has_value());
                                   if (remembered) v.setTextInputNameValue(*remembered);
                                   v.setTextInputPasswordValue("");
                                   showCurrentServer(v);
                                 },
                             .built =
                                 [this](view::LoginView& v) {
                                   connect(v.onBtnOK, [this] { ownAccountLogin(); });
                                   connect(v.onBtnReg, [this] { showZhuCeView(); });
                                   connect(v.onBtnServer, [this] { showXuanZeQuFuView(); });
                                 }});
}

void LoginController::ownAccountLogin() {
  auto* screen = inStage<view::LoginView>();
  if (!screen) return;
  if (!currentServer()) {
    showSimpleMsg(text("ServerListError"));
    return;
  }
  const std::string name = screen->textInputNameValue();
  const std::string password = screen->textInputPasswordValue();
  // Nothing to ask the server about: the box says what is missing.
  if (name.empty() || password.empty()) {
    showSimpleMsg(text("ErrNamePwd"));
    return;
  }
  auto system = ctx().controllers().systemController();
  if (screen->rememberUserName())
    system->saveLocalInfo(RememberedNameKey, name);
  else
    system->removeLocalInfo(RememberedNameKey);
  // The password travels only as its digest under the server's challenge.
  openSession(name, password, true);
}

// ---- login ---------------------------------------------------------------------

void LoginController::login() {
  // The session is never opened without a server: with none chosen the
  // press only repeats why.
  if (!currentServer()) {
    showSimpleMsg(text("ServerListError"));
    return;
  }
  auto zarn = ctx().controllers().zarnController();
  zarn->login(scope().guard([this](bool success) {
    if (!success) {
      showMessageBox(LoginFailedText);
      return;
    }
    openSession(ctx().controllers().zarnController()->sid(), "", false);
  }));
}

void LoginController::openSession(const std::string& account, const std::string& password,
                                  bool crypto) {
  net::XNet* net = ctx().netPtr;
  auto server = currentServer();
  if (!net) {
    trace("login: no session to open");
    return;
  }
  if (!server) {  // the choice was undone while the channel answered
    showSimpleMsg(text("ServerListError"));
    return;
  }
  net->reset();
  setLoginOkEnabled(false);
  // A lord's creation in flight is released by the session's end itself,
  // which is told before either of these.
  net->onConnectError = scope().guard([this] {
    showMessageBox(text("ConnectFail"));
    setLoginOkEnabled(true);
  });
  net->onSessionDisconnect = scope().guard([this] {
    setLoginOkEnabled(true);
    showMessageBox(text("Disconnect"), scope().guard([this] {
      showMessageBox(text("ConnectFail"));
      setLoginOkEnabled(true);
    }));
  });
  trace("login: opening the session to " + server->serverName());
  net->open(server->host(), server->port(), account, password, crypto);
}

void LoginController::onLoginResult(const xp::login::Result& result) {
  const int code = result.errcode();
  if (code == xp::login::SUCCESS) {
    // A result without the lord still logs in: the lord's model keeps what
    // it holds and the server's pushes fill it.
    if (!result.has_user())
      trace("login: xp.login.Result 0 without the lord; the lord's model is left as it is");
    else
      ctx().controllers().junZhuController()->updateJunZhuModel(&result.user());
    onLoginSuccess();
    return;
  }
  if (code == xp::login::NOTEXIST) {
    closeLoginScreen();
    showChuangJianView();
    return;
  }
  const std::string key = resultTextKey(code);
  if (!key.empty()) {
    showMessageBox(text(key));
    if (auto* net = ctx().netPtr) net->stopReconnect();
  } else {
    trace("login: xp.login.Result with the unknown code " + std::to_string(code));
  }
  setLoginOkEnabled(true);
}

void LoginController::onLoginSuccess() {
  EventReport::instance().event("EVENT_LOGIN");
  auto onReady = scope().guard([this] {
    if (atLoginScreen()) {
      setLoginOkEnabled(true);
      closeLoginScreen();
    }
    if (inStage<login::ChuangJianView>()) closeView<login::ChuangJianView>();
  });
  ctx().controllers().buildingController()->showMainScene(onReady);

  net::XNet* net = ctx().netPtr;
  auto system = ctx().controllers().systemController();
  if (system && net) {
    if (system->getLocalFlag("autoLogin")) system->saveLocalBytes("token", net->autoLoginToken());
    if (auto server = currentServer()) system->saveLastHostName(server->serverName());
  }
  if (net)
    aneext::AneExt::stat(net->uid(), net->account(), utils::DeviceUtil::macAddress(), net->gameid(),
                         net->serverid());
}

// ---- session messages ------------------------------------------------------------

void LoginController::onKeyExchange(const xp::xNet::KeyExchange& exchange) {
  if (exchange.has_errcode() && exchange.errcode() == xp::xNet::ERR_VERSION)
    showSimpleMsg(text("ErrVersion"));
}

void LoginController::onKick(const xp::xNet::Kick& kick) {
  setLoginOkEnabled(true);
  const char* key = kick.errcode() == xp::xNet::ERR_NAME_PWD ? "ErrNamePwd" : "UnkonwErr";
  // The kick must be seen and must lead to the restart, so it does not
  // give way to a box that happens to be open.
  showMessageBoxOverAny(text(key), scope().guard([this] {
    // A kick at the login screen only closes the box.
    if (atLoginScreen()) return;
    ctx().controllers().systemController()->restart();
  }),
                        BoxOkOnly, kBoxGiveWayTries);
  if (auto* net = ctx().netPtr) net->stopReconnect();
  setLoginOkEnabled(true);
}

// ---- server choice ------------------------------------------------------------------

void LoginController::showXuanZeQuFuView() {
  openView<login::XuanZeQuFuView>(
      {.shown = [this](login::XuanZeQuFuView& v) { fillServerChoice(v); },
       .built =
           [this](login::XuanZeQuFuView& v) {
             // The screen calls this itself, so it is there whenever it runs.
             login::XuanZeQuFuView* screen = &v;
             connect(v.onBtnJueDing, [this, screen] { chooseServer(screen->selectedIndex()); });
           }});
}

void LoginController::fillServerChoice(login::XuanZeQuFuView& view) {
  auto system = ctx().models().systemModel();
  if (!system) return;
  view.setFirstTexts(text("ServerType0"), text("ServerStatus0"));
  auto servers = system->getSubModelsListCollection(model::SystemModel::SubModelType_Server);
  view.setServerData(servers);
  if (!servers) {
    view.setLastServer(-1, "");
    return;
  }
  const std::string last =
      ctx().controllers().systemController()->getLocalInfo("lastHostName").value_or("");
  int defaultIndex = -1;
  std::string defaultName;
  const auto& items = servers->items();
  for (size_t i = 0; i < items.size(); ++i) {
    auto server = std::dynamic_pointer_cast<model::ServerModel>(items[i]);
    if (!server) continue;
    if (!last.empty() && (last == server->serverName() || server->oldServerName() == last)) {
      view.setLastServer(static_cast<int>(i), server->serverName());
      return;
    }
    if (server->isDefault()) {
      defaultIndex = static_cast<int>(i);
      defaultName = server->serverName();
    }
  }
  view.setLastServer(defaultIndex, defaultName);
}

void LoginController::chooseServer(int row) {
  auto system = ctx().models().systemModel();
  if (row >= 0 && system) {
    const auto& items = system->getSubModels(model::SystemModel::SubModelType_Server);
    if (static_cast<size_t>(row) < items.size()) {
      auto server = std::dynamic_pointer_cast<model::ServerModel>(items[row]);
      system->setCurrentServer(server);
      const std::string name = server ? server->serverName() : "";
      if (auto* screen = inStage<login::Login2View>()) screen->setServerName(name);
      if (auto* screen = inStage<view::LoginView>()) screen->setServerName(name);
    }
  }
  closeView<login::XuanZeQuFuView>();
}

// ---- character creation -----------------------------------------------------------------

void LoginController::showChuangJianView() {
  openView<login::ChuangJianView>({.shown =
                                       [this](login::ChuangJianView& v) {
                                         setLoginOkEnabled(true);
                                         v.cancelSelected();
                                         v.setSelectedIndex(0);
                                         drawName(v);
                                       },
                                   .built =
                                       [this](login::ChuangJianView& v) {
                                         connect(v.onBtnSuiJi, [this] { onBtnRandName(); });
                                         connect(v.onBtnOk, [this] { onCreatingUser(); });
                                       }});
}

void LoginController::drawName(login::ChuangJianView& view) {
  view.setRoleName(utils::RandomName::randMaleName());
}

void LoginController::onBtnRandName() {
  if (auto* screen = inStage<login::ChuangJianView>()) drawName(*screen);
}

void LoginController::showZhuCeView() { accountRegistration().show(); }

void LoginController::onCreatingUser() {
  auto* screen = inStage<login::ChuangJianView>();
  if (!screen) return;
  const std::string name = screen->roleName();
  if (utils::SensitiveWordFilter::findSensitiveWordsIn(name)) {
    showSimpleMsg(text("IllegalName"));
    return;
  }
  // One lord per press: the button waits for the server's answer (or the
  // session's failure) before it creates again.
  if (mCreateUser.inFlight()) return;
  xp::login::CreateUser request;
  request.set_name(name);
  request.set_head(screen->currentHead());
  // Its answer is the login's result, which answers nothing else meanwhile; a
  // send that cannot go tells "ConnectFail" itself.
  mCreateUser.send(request,
                   CostlyRequest::when<xp::login::Result>([](const auto&) { return true; }),
                   screen->mBtnOK.ptr());
}

}  // namespace quorvel::controller
