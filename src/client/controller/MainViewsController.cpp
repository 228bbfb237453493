#include "client/controller/MainViewsController.h"

#include <utility>

#include "client/Constants.h"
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
#include "client/view/chat/XiTongGongGaoView.h"
#include "client/view/main/MainGearMenuView.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using platform::runtime::trace;

MainViewsController::MainViewsController(std::string name) : Controller(std::move(name)) {}

MainViewsController::~MainViewsController() = default;

std::shared_ptr<model::JunZhuModel> MainViewsController::lord() const {
  if (!hasContext() || !ctx().modelsPtr) return nullptr;
  return ctx().models().junZhuModel();
}

bool MainViewsController::inCity() const {
  if (!hasContext() || !ctx().hasScenes()) return false;
  const auto& scene = ctx().scenes().currentScene();
  return scene && scene->id() == Constants::SceneID_Base;
}

void MainViewsController::initEventWatcher() {
  watchModel(lord(), model::Model::CHANGE, [this](platform::display::Event&) {
    if (auto* menu = inStage<view::MainLeftMenuView>()) updateMainLeftMenu(*menu);
  });
}

void MainViewsController::showMainViews() {
  if (!hasContext() || !ctx().hasScreens()) {
    trace("main views: no screen manager; the main screen stays closed");
    return;
  }
  // At every showing; the system controller sends the request once per login.
  openView<view::MainHeadView>({.shown = [this](view::MainHeadView&) {
    ctx().controllers().systemController()->enterGame();
  }});
  openView<view::MainSourceBarView>({.built = [this](view::MainSourceBarView& bar) {
    connect(bar.onHeadBeginTouch, [this] { onHeadBeginTouch(); });
    connect(bar.onHeadEndTouch, [this] { onHeadEndTouch(); });
  }});
  openView<view::MainLeftMenuView>(
      {.shown = [this](view::MainLeftMenuView& menu) { updateMainLeftMenu(menu); },
       .built =
           [this](view::MainLeftMenuView& menu) {
             connect(menu.onBtnChat,
                     [this] { ctx().controllers().chatController()->showLiaoTianView(); });
             connect(menu.onBtnJiHuoMa,
                     [this] { ctx().controllers().systemController()->showJiHuoMaView(); });
           }});
  openView<view::MainGearMenuView>();
  // Opens the message list when notices wait.
  showMainMessage("");
  openView<view::XiTongGongGaoView>();
}

void MainViewsController::hideMainViews() {
  if (hasContext() && ctx().hasScreens()) {
    auto& screens = ctx().screens();
    closeView<view::MainHeadView>();
    closeView<view::MainSourceBarView>();
    screens.closeView("MainMenu");
    closeView<view::MainGearMenuView>();
    screens.closeView("MainRightMenu");
    closeView<view::MainLeftMenuView>();
    closeView<view::MainMsgMenuView>();
    screens.closeView("MainLiuLiang");
    closeView<view::XiTongGongGaoView>();
  }
  if (hasContext() && ctx().controllersPtr) ctx().controllers().zarnController()->hideFlotButton();
}

void MainViewsController::showMainMessage(const std::string& msg, bool checkFirstEnter) {
  auto lordModel = lord();
  if (checkFirstEnter && lordModel && lordModel->firstEnter()) return;
  auto& messages = mState->messages;
  bool soundDue = false;
  if (!msg.empty()) {
    messages.push_back(msg);
    soundDue = true;
  }
  while (messages.size() > MaxMessages) messages.pop_front();
  if (!inCity()) return;  // they wait for the city

  if (soundDue && ctx().hasSound()) ctx().sound().playAudioEffectc("audio_message");
  if (mState->msgMenuOpen) {
    updateMainMessageMenu(inStage<view::MainMsgMenuView>());
    return;
  }
  if (messages.empty() || !ctx().hasScreens()) return;
  mState->msgMenuOpen = true;
  auto* list = openView<view::MainMsgMenuView>(
      {.shown = [this](view::MainMsgMenuView& v) { updateMainMessageMenu(&v); },
       .built =
           [this](view::MainMsgMenuView& v) {
             connect(v.onBtnMsg, [this](int index) { onBtnMsg(index); });
           },
       .closed = [this](view::MainMsgMenuView&) { mState->msgMenuOpen = false; }});
  if (!list) mState->msgMenuOpen = false;
}

void MainViewsController::updateMainMessageMenu(view::MainMsgMenuView* list) {
  if (!mState->msgMenuOpen) return;
  if (mState->messages.empty()) {
    closeView<view::MainMsgMenuView>();
    return;
  }
  // Before its showing the list is filled when it shows.
  if (list) list->showMessageButtons(static_cast<int>(mState->messages.size()));
}

void MainViewsController::onBtnMsg(int index) {
  auto& messages = mState->messages;
  if (!mState->msgMenuOpen || index < 0 || static_cast<size_t>(index) >= messages.size()) return;
  const std::string text = messages[static_cast<size_t>(index)];
  messages.erase(messages.begin() + index);
  ctx().controllers().messageController()->showMessageBox(text, nullptr, nullptr, true,
                                                          Constants::MsgBox_Yes);
  updateMainMessageMenu(inStage<view::MainMsgMenuView>());
}

void MainViewsController::updateMainLeftMenu(view::MainLeftMenuView& menu) {
  auto lordModel = lord();
  if (!lordModel) return;
  const int64_t sinceCreation = ctx().runtime().clock().epochMs() - lordModel->createTime();
  menu.setBtnJiHuoMaVisible(!lordModel->hasGotActivationCodeGift() &&
                            sinceCreation <= JiHuoMaShowMs);
}

void MainViewsController::onHeadBeginTouch() {
  mState->headTouchTime = ctx().runtime().clock().epochMs();
}

void MainViewsController::onHeadEndTouch() {
  // A shorter touch leaves the time noted; the next beginning overwrites it.
  auto& began = mState->headTouchTime;
  if (began <= 0 || ctx().runtime().clock().epochMs() - began < ConsoleTouchMs) return;
  began = 0;
#ifdef QV_DEBUG_CONSOLE
  ctx().controllers().debugController()->showConsoleView();
#endif
}

void MainViewsController::openWhenRegistered(const std::string& key) {
  if (!Constants::ViewTypes().count(key)) {
    trace("main views: no screen \"" + key + "\" yet; not opened");
    return;
  }
  ctx().screens().openView(key);
}

}  // namespace quorvel::controller
