#include "client/controller/LoginController.h"

#include "client/EventReport.h"
#include "client/Game.h"
#include "client/aneext/AneExt.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/MessageController.h"
#include "client/controller/SystemController.h"
#include "client/controller/ZarnController.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/net/XNet.h"
#include "client/utils/DeviceUtil.h"
#include "client/utils/RandomName.h"
#include "client/utils/SensitiveWordFilter.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/account/AccountRegistration.h"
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

ControllerManager* controllers() {
  auto* game = Game::instance();
  return game ? game->controllerManager() : nullptr;
}

std::shared_ptr<SystemController> systemController() {
  auto* c = controllers();
  return c ? c->systemController() : nullptr;
}

std::shared_ptr<ZarnController> zarnController() {
  auto* c = controllers();
  return c ? c->zarnController() : nullptr;
}

std::shared_ptr<MessageController> messageController() {
  auto* c = controllers();
  return c ? c->messageController() : nullptr;
}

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
  mRestartViews = std::make_unique<login::RestartToLogin>(
      [] { return viewManager(); }, mScreens.guard([this] { showLoginView(); }));
  mRegistration = std::make_unique<view::AccountRegistration>();
}

LoginController::~LoginController() = default;

void LoginController::initEventWatcher() {
  watch<xp::login::Result>([this](const xp::login::Result& m) { onLoginResult(m); });
  watch<xp::xNet::KeyExchange>([this](const xp::xNet::KeyExchange& m) { onKeyExchange(m); });
  watch<xp::xNet::Kick>([this](const xp::xNet::Kick& m) { onKick(m); });
}

// ---- what the flow reaches ----------------------------------------------------

std::string LoginController::text(const std::string& key) {
  auto* game = Game::instance();
  return game && game->textTable() ? game->textTable()->getText(key) : key;
}

view::ViewManager* LoginController::viewManager() {
  auto* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

net::XNet* LoginController::session() {
  auto* game = Game::instance();
  return game ? game->session() : nullptr;
}

std::shared_ptr<model::ServerModel> LoginController::currentServer() {
  auto* game = Game::instance();
  auto* models = game ? game->modelManager() : nullptr;
  auto system = models ? models->systemModel() : nullptr;
  return system ? system->currentServer() : nullptr;
}

void LoginController::showMessageBox(const std::string& text, std::function<void()> onOk,
                                     std::function<void()> onClose, bool modal, int style) {
  if (mLinks.showMessageBox) {
    mLinks.showMessageBox(text, std::move(onOk), std::move(onClose), modal, style);
  } else if (auto boxes = messageController()) {
    boxes->showMessageBox(text, std::move(onOk), std::move(onClose), modal, style);
  } else {
    trace("login: no message boxes; \"" + text + "\" not shown");
  }
}

void LoginController::showMessageBoxOverAny(const std::string& text, std::function<void()> onOk,
                                            int style, int tries) {
  auto boxes = messageController();
  auto open = boxes ? boxes->tiShiView() : nullptr;
  if (!open || tries <= 0) {
    showMessageBox(text, std::move(onOk), nullptr, true, style);
    return;
  }
  // The open box is closed, not kept: what it asked about ends with the
  // session anyway, so neither its OK nor its close action runs (either
  // could open a box of its own over this one). This box comes a frame
  // after the old one has gone, once the boxes take requests again.
  trace("login: the open box gives way to \"" + text + "\"");
  open->close(mScreens.guard([this, text, onOk, style, tries](view::View&) {
    auto* display = platform::display::DisplayFramework::current();
    if (!display) {
      showMessageBox(text, onOk, nullptr, true, style);
      return;
    }
    mScreens += display->scheduler().delayCall(0, [this, text, onOk, style, tries] {
      showMessageBoxOverAny(text, onOk, style, tries - 1);
    });
  }));
}

void LoginController::setLoginOkEnabled(bool enabled) {
  if (mLoginView) mLoginView->setBtnOkEnabled(enabled);
}

// ---- prologue and login screen ----------------------------------------------

void LoginController::showPrologueView() {
  auto zarn = zarnController();
  if (!zarn) {
    trace("login: no channel adapter; no prologue");
    return;
  }
  zarn->initSDK(mScreens.guard([this] {
    if (mPrologueView) return;
    auto* views = viewManager();
    if (!views) return;
    mPrologueView = std::dynamic_pointer_cast<login::PrologueView>(views->openView("Prologue"));
    if (!mPrologueView) return;
    mPrologueListener = mPrologueView->addEventListener(login::PrologueView::EVENT_COMPLETE,
                                                        [this](auto&) { onPrologueComplete(); });
  }));
}

void LoginController::onPrologueComplete() {
  if (!mPrologueView) return;
  mPrologueListener.reset();
  auto prologue = std::move(mPrologueView);
  mPrologueView.reset();
  prologue->close();
  showLoginView();
}

void LoginController::showLoginView() {
  auto* views = viewManager();
  if (!views) return;
  views->openView("Login2", mScreens.guard([this](view::View& v) {
    mLoginView = std::dynamic_pointer_cast<login::Login2View>(v.shared_from_this());
    auto server = currentServer();
    if (!server) {
      showSimpleMsg(text("ServerListError"));
      return;
    }
    if (mLoginView) mLoginView->setServerName(server->serverName());
  }),
                  mScreens.guard([this](view::View& v) {
                    auto* screen = dynamic_cast<login::Login2View*>(&v);
                    if (!screen) return;
                    screen->onBtnOK = mScreens.guard([this] { login(); });
                    screen->onBtnServer = mScreens.guard([this] { showXuanZeQuFuView(); });
                  }),
                  mScreens.guard([this](view::View&) { mLoginView.reset(); }));
}

// ---- login ---------------------------------------------------------------------

void LoginController::login() {
  // The session is never opened without a server: with none chosen the
  // press only repeats why.
  if (!currentServer()) {
    showSimpleMsg(text("ServerListError"));
    return;
  }
  auto zarn = zarnController();
  if (!zarn) {
    trace("login: no channel adapter; no login");
    return;
  }
  zarn->login(mScreens.guard([this](bool success) {
    if (!success) {
      showMessageBox(LoginFailedText);
      return;
    }
    openSession();
  }));
}

void LoginController::openSession() {
  net::XNet* net = session();
  auto server = currentServer();
  auto zarn = zarnController();
  if (!net || !zarn) {
    trace("login: no session to open");
    return;
  }
  if (!server) {  // the choice was undone while the channel answered
    showSimpleMsg(text("ServerListError"));
    return;
  }
  net->reset();
  setLoginOkEnabled(false);
  net->onConnectError = mScreens.guard([this] {
    showMessageBox(text("ConnectFail"));
    setLoginOkEnabled(true);
  });
  net->onSessionDisconnect = mScreens.guard([this] {
    setLoginOkEnabled(true);
    showMessageBox(text("Disconnect"), mScreens.guard([this] {
      showMessageBox(text("ConnectFail"));
      setLoginOkEnabled(true);
    }));
  });
  trace("login: opening the session to " + server->serverName());
  net->open(server->host(), server->port(), zarn->sid(), "", false);
}

void LoginController::onLoginResult(const xp::login::Result& result) {
  const int code = result.errcode();
  if (code == xp::login::SUCCESS) {
    // A result without the lord still logs in: the lord's model keeps what
    // it holds and the server's pushes fill it.
    if (!result.has_user())
      trace("login: xp.login.Result 0 without the lord; the lord's model is left as it is");
    else if (mLinks.updateJunZhuModel)
      mLinks.updateJunZhuModel(&result.user());
    else if (auto* c = controllers())
      c->junZhuController()->updateJunZhuModel(&result.user());
    onLoginSuccess();
    return;
  }
  if (code == xp::login::NOTEXIST) {
    if (auto* views = viewManager()) views->closeView("Login2");
    showChuangJianView();
    return;
  }
  const std::string key = resultTextKey(code);
  if (!key.empty()) {
    showMessageBox(text(key));
    if (auto* net = session()) net->stopReconnect();
  } else {
    trace("login: xp.login.Result with the unknown code " + std::to_string(code));
  }
  setLoginOkEnabled(true);
}

void LoginController::onLoginSuccess() {
  EventReport::instance().event("EVENT_LOGIN");
  auto onReady = mScreens.guard([this] {
    auto* views = viewManager();
    if (mLoginView) {
      setLoginOkEnabled(true);
      if (views) views->closeView("Login2");
    }
    if (mChuangJianView) {
      if (views) views->closeView("ChuangJian");
      mChuangJianView.reset();
    }
  });
  if (mLinks.showMainScene)
    mLinks.showMainScene(onReady);
  else if (auto* c = controllers())
    c->buildingController()->showMainScene(onReady);

  net::XNet* net = session();
  auto system = systemController();
  if (system && net) {
    if (system->getLocalFlag("autoLogin")) system->saveLocalBytes("token", net->autoLoginToken());
    if (auto server = currentServer()) system->saveLocalInfo("lastHostName", server->serverName());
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
  showMessageBoxOverAny(text(key), mScreens.guard([this] {
    if (mLoginView) return;  // a kick at the login screen only closes the box
    if (auto system = systemController()) system->restart();
  }),
                        BoxOkOnly, kBoxGiveWayTries);
  if (auto* net = session()) net->stopReconnect();
  setLoginOkEnabled(true);
}

// ---- server choice ------------------------------------------------------------------

void LoginController::showXuanZeQuFuView() {
  auto* views = viewManager();
  if (!views) return;
  views->openView(
      "XuanZeQuFu", mScreens.guard([this](view::View& v) {
        mXuanZeQuFuView = std::dynamic_pointer_cast<login::XuanZeQuFuView>(v.shared_from_this());
        auto* game = Game::instance();
        auto system = game && game->modelManager() ? game->modelManager()->systemModel() : nullptr;
        if (!mXuanZeQuFuView || !system) return;
        auto servers = system->getSubModelsListCollection(model::SystemModel::SubModelType_Server);
        mXuanZeQuFuView->setServerData(servers);
        if (!servers) {
          mXuanZeQuFuView->setLastServer(-1, "");
          return;
        }
        auto settings = systemController();
        const std::string last =
            settings ? settings->getLocalInfo("lastHostName").value_or("") : std::string();
        int defaultIndex = -1;
        std::string defaultName;
        const auto& items = servers->items();
        for (size_t i = 0; i < items.size(); ++i) {
          auto server = std::dynamic_pointer_cast<model::ServerModel>(items[i]);
          if (!server) continue;
          if (!last.empty() && (last == server->serverName() || server->oldServerName() == last)) {
            mXuanZeQuFuView->setLastServer(static_cast<int>(i), server->serverName());
            return;
          }
          if (server->isDefault()) {
            defaultIndex = static_cast<int>(i);
            defaultName = server->serverName();
          }
        }
        mXuanZeQuFuView->setLastServer(defaultIndex, defaultName);
      }),
      mScreens.guard([this](view::View& v) {
        auto* screen = dynamic_cast<login::XuanZeQuFuView*>(&v);
        if (!screen) return;
        screen->onBtnJueDing = mScreens.guard([this, screen] {
          const int row = screen->selectedIndex();
          auto* game = Game::instance();
          auto system =
              game && game->modelManager() ? game->modelManager()->systemModel() : nullptr;
          if (row >= 0 && system) {
            const auto& items = system->getSubModels(model::SystemModel::SubModelType_Server);
            if (static_cast<size_t>(row) < items.size()) {
              auto server = std::dynamic_pointer_cast<model::ServerModel>(items[row]);
              system->setCurrentServer(server);
              if (mLoginView) mLoginView->setServerName(server ? server->serverName() : "");
            }
          }
          if (auto* views = viewManager()) views->closeView("XuanZeQuFu");
        });
      }),
      mScreens.guard([this](view::View&) { mXuanZeQuFuView.reset(); }));
}

// ---- character creation -----------------------------------------------------------------

void LoginController::showChuangJianView() {
  auto* views = viewManager();
  if (!views) return;
  auto view = views->openView("ChuangJian", mScreens.guard([this](view::View&) {
    setLoginOkEnabled(true);
    if (!mChuangJianView) return;
    mChuangJianView->cancelSelected();
    mChuangJianView->setSelectedIndex(0);
    onBtnRandName();
  }),
                              mScreens.guard([this](view::View& v) {
                                auto* screen = dynamic_cast<login::ChuangJianView*>(&v);
                                if (!screen) return;
                                screen->onBtnSuiJi = mScreens.guard([this] { onBtnRandName(); });
                                screen->onBtnOk = mScreens.guard([this] { onCreatingUser(); });
                              }),
                              mScreens.guard([this](view::View&) { mChuangJianView.reset(); }));
  mChuangJianView = std::dynamic_pointer_cast<login::ChuangJianView>(view);
}

void LoginController::onBtnRandName() {
  if (mChuangJianView) mChuangJianView->setRoleName(utils::RandomName::randMaleName());
}

void LoginController::showZhuCeView() { mRegistration->show(); }

void LoginController::onCreatingUser() {
  if (!mChuangJianView) return;
  const std::string name = mChuangJianView->roleName();
  if (utils::SensitiveWordFilter::findSensitiveWordsIn(name)) {
    showSimpleMsg(text("IllegalName"));
    return;
  }
  xp::login::CreateUser request;
  request.set_name(name);
  request.set_head(mChuangJianView->currentHead());
  if (auto* net = session())
    net->send(request);
  else
    trace("login: no session; xp.login.CreateUser not sent");
}

}  // namespace quorvel::controller
