#include "client/controller/MainViewsController.h"

#include <utility>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/controller/ChatController.h"
#include "client/controller/ControllerManager.h"
#ifdef QV_DEBUG_CONSOLE
#include "client/controller/DebugController.h"
#endif
#include "client/controller/MessageController.h"
#include "client/controller/SystemController.h"
#include "client/controller/ZarnController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/view/ViewManager.h"
#include "client/view/main/MainGearMenuView.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using platform::runtime::trace;

namespace {
view::ViewManager* views() {
  Game* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

ControllerManager* controllers() {
  Game* game = Game::instance();
  return game ? game->controllerManager() : nullptr;
}

std::shared_ptr<model::JunZhuModel> lord() {
  Game* game = Game::instance();
  return game && game->modelManager() ? game->modelManager()->junZhuModel() : nullptr;
}

bool inCity() {
  Game* game = Game::instance();
  if (!game || !game->sceneManager()) return false;
  const auto& scene = game->sceneManager()->currentScene();
  return scene && scene->id() == Constants::SceneID_Base;
}

// Held from the showing to the closing.
template <typename V>
void hold(std::shared_ptr<V>& field, view::View& shown) {
  field = std::dynamic_pointer_cast<V>(shown.shared_from_this());
}
}  // namespace

MainViewsController::MainViewsController(std::string name) : Controller(std::move(name)) {}

MainViewsController::~MainViewsController() = default;

void MainViewsController::initEventWatcher() {
  watchModel(lord(), model::Model::CHANGE,
             [this](platform::display::Event&) { updateMainLeftMenuView2(); });
}

void MainViewsController::showMainViews() {
  auto* manager = views();
  if (!manager) {
    trace("main views: no screen manager; the main screen stays closed");
    return;
  }
  const auto& cb = mViewCallbacks;
  auto headShown = cb.guard([this](view::View& v) {
    hold(mMainHeadView, v);
    // At every showing; the system controller sends the request once per login.
    if (auto* cm = controllers()) cm->systemController()->enterGame();
  });
  manager->openView("MainHead", headShown, nullptr,
                    cb.guard([this](view::View&) { mMainHeadView.reset(); }));

  auto sourceBarBuilt = cb.guard([this](view::View& v) {
    auto& bar = static_cast<view::MainSourceBarView&>(v);
    bar.onHeadBeginTouch = mViewCallbacks.guard([this] { cb_onHeadBeginTouch(); });
    bar.onHeadEndTouch = mViewCallbacks.guard([this] { cb_onHeadEndTouch(); });
  });
  manager->openView("MainSourceBar",
                    cb.guard([this](view::View& v) { hold(mMainSourceBarView, v); }),
                    sourceBarBuilt, cb.guard([this](view::View&) { mMainSourceBarView.reset(); }));

  auto leftMenuShown = cb.guard([this](view::View& v) {
    hold(mMainLeftMenuView, v);
    updateMainLeftMenuView2();
  });
  auto leftMenuBuilt = cb.guard([this](view::View& v) {
    auto& menu = static_cast<view::MainLeftMenuView&>(v);
    menu.onBtnChat = mViewCallbacks.guard([this] { cb_onBtnChat(); });
    menu.onBtnJiHuoMa = mViewCallbacks.guard([this] { cb_onBtnJiHuoMa(); });
  });
  manager->openView("MainLeftMenu", leftMenuShown, leftMenuBuilt,
                    cb.guard([this](view::View&) { mMainLeftMenuView.reset(); }));

  manager->openView("MainGearMenu", cb.guard([this](view::View& v) { hold(mMainGearMenuView, v); }),
                    nullptr, cb.guard([this](view::View&) { mMainGearMenuView.reset(); }));
  // Opens the message list when notices wait.
  showMainMessage("");
  openWhenRegistered("XiTongGongGao", nullptr);
}

void MainViewsController::hideMainViews() {
  if (auto* manager = views()) {
    for (const char* key :
         {"MainHead", "MainSourceBar", "MainMenu", "MainGearMenu", "MainRightMenu", "MainLeftMenu",
          "MainMsgMenu", "MainLiuLiang", "XiTongGongGao"})
      manager->closeView(key);
  }
  if (auto* cm = controllers()) cm->zarnController()->hideFlotButton();
}

void MainViewsController::showMainMessage(const std::string& msg, bool checkFirstEnter) {
  auto lordModel = lord();
  if (checkFirstEnter && lordModel && lordModel->firstEnter()) return;
  bool soundDue = false;
  if (!msg.empty()) {
    mMessages.push_back(msg);
    soundDue = true;
  }
  while (mMessages.size() > MaxMessages) mMessages.pop_front();
  if (!inCity()) return;  // they wait for the city

  if (soundDue) {
    Game* game = Game::instance();
    if (game && game->soundManager()) game->soundManager()->playAudioEffectc("audio_message");
  }
  if (mMainMsgMenuView) {
    updateMainMessageMenuView();
    return;
  }
  if (mMessages.empty()) return;
  auto* manager = views();
  if (!manager) return;
  const auto& cb = mViewCallbacks;
  // Held at once, so a notice before its showing refreshes it instead of opening it again.
  mMainMsgMenuView = std::dynamic_pointer_cast<view::MainMsgMenuView>(manager->openView(
      "MainMsgMenu", cb.guard([this](view::View&) { updateMainMessageMenuView(); }),
      cb.guard([this](view::View& v) {
        static_cast<view::MainMsgMenuView&>(v).onBtnMsg =
            mViewCallbacks.guard([this](int index) { cb_onBtnMsg(index); });
      }),
      cb.guard([this](view::View&) { mMainMsgMenuView.reset(); })));
}

void MainViewsController::updateMainMessageMenuView() {
  if (!mMainMsgMenuView) return;
  if (mMessages.empty()) {
    if (auto* manager = views()) manager->closeView("MainMsgMenu");
    return;
  }
  mMainMsgMenuView->showMessageButtons(static_cast<int>(mMessages.size()));
}

void MainViewsController::cb_onBtnMsg(int index) {
  if (!mMainMsgMenuView || index < 0 || static_cast<size_t>(index) >= mMessages.size()) return;
  const std::string text = mMessages[static_cast<size_t>(index)];
  mMessages.erase(mMessages.begin() + index);
  if (auto* cm = controllers())
    cm->messageController()->showMessageBox(text, nullptr, nullptr, true, Constants::MsgBox_Yes);
  updateMainMessageMenuView();
}

void MainViewsController::updateMainLeftMenuView2() {
  auto lordModel = lord();
  if (!mMainLeftMenuView || !lordModel) return;
  const int64_t sinceCreation =
      platform::runtime::Runtime::current().clock().epochMs() - lordModel->createTime();
  mMainLeftMenuView->setBtnJiHuoMaVisible(!lordModel->hasGotActivationCodeGift() &&
                                          sinceCreation <= JiHuoMaShowMs);
}

void MainViewsController::cb_onHeadBeginTouch() {
  mMainHeadTouchTime = platform::runtime::Runtime::current().clock().epochMs();
}

void MainViewsController::cb_onHeadEndTouch() {
  // A shorter touch leaves the time noted; the next beginning overwrites it.
  if (mMainHeadTouchTime <= 0 ||
      platform::runtime::Runtime::current().clock().epochMs() - mMainHeadTouchTime < ConsoleTouchMs)
    return;
  mMainHeadTouchTime = 0;
#ifdef QV_DEBUG_CONSOLE
  if (auto* cm = controllers()) cm->debugController()->showConsoleView();
#endif
}

void MainViewsController::cb_onBtnChat() {
  if (auto* cm = controllers()) cm->chatController()->showLiaoTianView();
}

void MainViewsController::cb_onBtnJiHuoMa() {
  if (auto* cm = controllers()) cm->systemController()->showJiHuoMaView();
}

void MainViewsController::openWhenRegistered(const std::string& key,
                                             std::function<void(view::View&)> onShown) {
  auto* manager = views();
  if (!manager) return;
  if (!Constants::ViewTypes().count(key)) {
    trace("main views: no screen \"" + key + "\" yet; not opened");
    return;
  }
  manager->openView(key, std::move(onShown));
}

}  // namespace quorvel::controller
