// The city and its main screen in the started client: the city scene after
// login with its bars, entering the game from the head bar, the notices of
// the message list and the left menu's buttons.
#include "client/controller/MainViewsController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StartedGame.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ZarnController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/scenes/MainMapScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "client/view/ViewManager.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "platform/display/DisplayFramework.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel {
namespace {

using controller::BuildingController;
using controller::MainViewsController;

const char* const kBars[] = {"MainHead", "MainSourceBar", "MainLeftMenu", "MainGearMenu"};

struct MainViewsTest : testing::StartedGame {
  MainViewsController& mainViews() { return *game->controllerManager()->mainViewController(); }
  BuildingController& building() { return *game->controllerManager()->buildingController(); }
  model::JunZhuModel& lord() { return *game->modelManager()->junZhuModel(); }
  bool inStage(const std::string& key) { return game->viewManager()->isViewInStage(key); }
  template <typename V>
  V* onStage() {
    return dynamic_cast<V*>(game->viewManager()->getInStageView(V::Key).get());
  }
  // After login: the city shown with its bars, and the fades done.
  void showCity() {
    building().showMainScene();
    advance(2000);
  }
};

// The city after login: the scene is made, built and kept; the callback comes
// once, just before the fade-in, with the bars asked for; they are on stage
// a moment later. Showing the city while it is on stage again does nothing;
// once closed, it shows again without a new build.
TEST_F(MainViewsTest, ShowMainSceneCallsBackOnceTheCityIsReadyAndTheBarsAreOpening) {
  int ready = 0;
  scenes::Scene* current = nullptr;
  bool beforeFadeIn = false;
  building().showMainScene([&] {
    ++ready;
    current = game->sceneManager()->currentScene().get();
    beforeFadeIn = current && !current->stage();
  });
  EXPECT_EQ(ready, 0);
  advance(400);
  EXPECT_EQ(ready, 0);  // the city completes its build 0.5 s after it starts
  advance(200);
  ASSERT_EQ(ready, 1);
  auto city = std::dynamic_pointer_cast<scenes::MainMapScene>(game->sceneManager()->currentScene());
  ASSERT_TRUE(city);
  EXPECT_EQ(current, city.get());
  EXPECT_TRUE(beforeFadeIn);
  EXPECT_EQ(building().mainScene(), city);
  EXPECT_FALSE(city->audoDispose());
  EXPECT_EQ(city->id(), 2);
  EXPECT_EQ(city->sceneWidth(), 2122);
  EXPECT_EQ(city->sceneHeight(), 1194);
  EXPECT_EQ(city->x, -421);
  EXPECT_EQ(city->y, -237);
  ASSERT_TRUE(city->tileMap());
  EXPECT_EQ(played("music_normal"), 1u);

  advance(1000);
  EXPECT_TRUE(game->sceneManager()->isInMainScenen());
  EXPECT_TRUE(city->tileMap()->isReady());
  EXPECT_GT(city->tileMap()->tilesShown(), 0u);
  for (const char* key : kBars) EXPECT_TRUE(inStage(key)) << key;
  EXPECT_FALSE(inStage("MainMsgMenu"));  // no notice waits

  building().showMainScene([&] { ++ready; });
  advance(1000);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(played("music_normal"), 1u);

  // Closed (a battle, a restart) and shown again: the same city, built at once.
  game->sceneManager()->closeCurrentScene();
  advance(1000);
  building().showMainScene([&] { ++ready; });
  advance(20);
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(game->sceneManager()->currentScene(), city);
  EXPECT_FALSE(traces.contains("missing"));
}

// The head bar enters the game at each showing; the request goes out once per
// login, again only after the entered-game flag was cleared (a restart).
// Closing the bars hides the channel's floating button.
TEST_F(MainViewsTest, HeadBarShowingsSendEnterGameOncePerLogin) {
  auto system = game->modelManager()->systemModel();
  EXPECT_FALSE(system->hasEnterGame());
  showCity();
  EXPECT_EQ(sentCount("xp.req.EnterGame"), 1u);
  EXPECT_TRUE(system->hasEnterGame());

  auto zarn = game->controllerManager()->zarnController();
  // A start-up prologue still open would cover the city and keep the button hidden.
  game->viewManager()->closeView("Prologue");
  advance(1000);
  zarn->showFlotButton();
  ASSERT_TRUE(zarn->isFloatBtnShow());
  mainViews().hideMainViews();
  EXPECT_FALSE(zarn->isFloatBtnShow());
  advance(1000);
  for (const char* key : kBars) EXPECT_FALSE(inStage(key)) << key;
  mainViews().showMainViews();
  advance(1000);
  EXPECT_TRUE(inStage("MainHead"));
  EXPECT_EQ(sentCount("xp.req.EnterGame"), 1u);

  mainViews().hideMainViews();
  advance(1000);
  system->setHasEnterGame(false);
  mainViews().showMainViews();
  advance(1000);
  EXPECT_EQ(sentCount("xp.req.EnterGame"), 2u);
}

// The notices: dropped on the lord's first entry unless unchecked, the last
// three kept, and shown (with their sound) only while the city is current;
// waiting ones show when the city does.
TEST_F(MainViewsTest, NoticesKeepTheLastThreeAndShowOnlyInTheCity) {
  struct Step {
    bool firstEnter;
    const char* text;
    bool checkFirstEnter;
    std::vector<std::string> kept;
  };
  // Before the city: kept, silent, no list.
  const Step before[] = {
      {true, "a", true, {}},
      {true, "b", false, {"b"}},
      {false, "c", true, {"b", "c"}},
      {false, "", true, {"b", "c"}},
  };
  for (const auto& s : before) {
    lord().setFirstEnter(s.firstEnter);
    mainViews().showMainMessage(s.text, s.checkFirstEnter);
    EXPECT_EQ(
        std::vector<std::string>(mainViews().messages().begin(), mainViews().messages().end()),
        s.kept)
        << s.text;
  }
  advance(500);
  EXPECT_EQ(played("audio_message"), 0u);
  EXPECT_FALSE(inStage("MainMsgMenu"));

  showCity();  // the waiting notices come up with the bars, silently
  ASSERT_TRUE(inStage("MainMsgMenu"));
  auto* list = onStage<view::MainMsgMenuView>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->mBtn_Msg2->visible);
  EXPECT_FALSE(list->mBtn_Msg3->visible);
  EXPECT_EQ(played("audio_message"), 0u);

  for (const char* text : {"d", "e"}) mainViews().showMainMessage(text);
  mainViews().showMainMessage("", true);
  advance(500);
  EXPECT_EQ(std::vector<std::string>(mainViews().messages().begin(), mainViews().messages().end()),
            (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(played("audio_message"), 2u);  // one per non-empty notice
  EXPECT_TRUE(list->mBtn_Msg3->visible);

  // A pressed notice leaves the list for an OK-only box; the last one closes the list.
  list->mBtn_Msg2->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(std::vector<std::string>(mainViews().messages().begin(), mainViews().messages().end()),
            (std::vector<std::string>{"c", "e"}));
  advance(500);
  EXPECT_TRUE(inStage("TiShi"));
  EXPECT_FALSE(list->mBtn_Msg3->visible);
  for (int i = 0; i < 2; ++i) list->mBtn_Msg1->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_TRUE(mainViews().messages().empty());
  advance(1000);
  EXPECT_FALSE(inStage("MainMsgMenu"));
  EXPECT_EQ(onStage<view::MainMsgMenuView>(), nullptr);
}

// The gift-code button shows until the gift is taken and for three days
// after the lord's creation, by the device clock; it follows the lord, and
// opens the gift-code screen.
TEST_F(MainViewsTest, GiftCodeButtonShowsForThreeDaysUntilTheGiftIsTaken) {
  showCity();
  auto* menu = onStage<view::MainLeftMenuView>();
  ASSERT_TRUE(menu);
  const int64_t now = platform::runtime::Runtime::current().clock().epochMs();
  struct Case {
    int oneOff;
    int64_t age;
    bool shown;
  } cases[] = {{0, 0, true},
               {0, MainViewsController::JiHuoMaShowMs, true},
               {0, MainViewsController::JiHuoMaShowMs + 1, false},
               {16, 0, false},
               {15, 1000, true}};
  for (const auto& c : cases) {
    lord().setValues({{"oneOff", c.oneOff}, {"createTime", now - c.age}});
    EXPECT_EQ(menu->mBtnJiHuoMa->visible, c.shown) << c.oneOff << " " << c.age;
  }
  menu->mBtnJiHuoMa->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  advance(1000);
  EXPECT_TRUE(inStage("JiHuoMa"));
}

// The chat button blinks on request (brightened by turns); a press stops
// the blinking and opens the chat; a closed menu lets go of its blinking
// button.
TEST_F(MainViewsTest, ChatButtonBlinksUntilPressed) {
  showCity();
  auto* menu = onStage<view::MainLeftMenuView>();
  ASSERT_TRUE(menu);
  auto chat = menu->mBtnChat.ptr();
  menu->setChatBtnBlink(true);
  EXPECT_TRUE(menu->chatBtnBlinking());
  std::vector<bool> filtered;
  for (int i = 0; i < 4; ++i) {
    filtered.push_back(chat->filter != nullptr);
    advance(500);
  }
  EXPECT_EQ(filtered, (std::vector<bool>{true, false, true, false}));
  chat->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_FALSE(menu->chatBtnBlinking());
  EXPECT_EQ(chat->filter, nullptr);
  advance(1000);
  EXPECT_TRUE(inStage("LiaoTian"));
  game->viewManager()->closeView("LiaoTian");
  advance(1000);

  menu->setChatBtnBlink(true);
  mainViews().hideMainViews();
  advance(1000);
  EXPECT_FALSE(menu->chatBtnBlinking());
  EXPECT_EQ(onStage<view::MainLeftMenuView>(), nullptr);
}

// The notices belong to the session: a restart's reset drops those waiting.
TEST_F(MainViewsTest, ARestartDropsTheWaitingNotices) {
  mainViews().showMainMessage("a", false);
  ASSERT_EQ(mainViews().messages().size(), 1u);
  mainViews().reset();
  EXPECT_TRUE(mainViews().messages().empty());
  showCity();
  EXPECT_FALSE(inStage("MainMsgMenu"));
}

#ifdef QV_DEBUG_CONSOLE
// A touch on the resource bar held for half a second opens the debug
// console; a shorter one does not.
TEST_F(MainViewsTest, AHeldTouchOnTheResourceBarOpensTheConsole) {
  showCity();
  auto* bar = onStage<view::MainSourceBarView>();
  ASSERT_TRUE(bar && bar->control());
  auto& stage = platform::display::DisplayFramework::current()->stage();
  // On the money: the bar's empty areas let touches through to the city.
  const auto box = bar->mLabelMoney->getBounds(&stage);
  const double x = box.x + box.width / 2, y = box.y + box.height / 2;
  for (const auto& [heldMs, opens] : {std::pair{499, false}, std::pair{500, true}}) {
    SCOPED_TRACE(heldMs);
    stage.processTouch(1, platform::display::TouchPhase::Began, x, y, 0);
    advance(heldMs);
    stage.processTouch(1, platform::display::TouchPhase::Ended, x, y, heldMs);
    advance(1000);
    EXPECT_EQ(inStage("Console"), opens);
  }
}
#endif

}  // namespace
}  // namespace quorvel
