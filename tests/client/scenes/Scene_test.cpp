/*
 * Checks how scenes move, react to touches and replace each other under a SceneManager, using
 * plain scenes of known size in place of the game's own. The fixture registers makers for the city
 * and the battle, puts the manager on a stage, and the tests then inject touches and advance time
 * by hand. Showing a scene builds it and fades it in, and a switch first fades the old one out, so
 * tests must advance past the fades before they touch a scene or read its final state. Scene
 * makers are static and have to be put back after use.
 */
#include "client/scenes/Scene.h"
#include "client/scenes/BattleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/objects/StageFixture.h"
#include "client/scenes/SceneManager.h"
#include "platform/display/Quad.h"

using namespace platform::display;
using quorvel::scenes::BattleScene;
using quorvel::scenes::Scene;
using quorvel::scenes::SceneManager;
namespace C = quorvel::Constants;

namespace {

// A scene of a given size covered by one quad, so touches hit it.
class SizedScene : public Scene {
 public:
  SizedScene(int id, SceneManager* m, double w, double h) : Scene(id, m), mW(w), mH(h) {}
  // May be called again on a scene that is kept, as the city is: builds counts the calls, while
  // the quad is added only once. The size has to be set before done runs, because clamping and
  // touch handling depend on it.
  void createScene(Callback done) override {
    ++builds;
    if (!mBuilt) {
      layer(1)->addChild(std::make_shared<Quad>(mW, mH));
      mSceneWidth = mW;
      mSceneHeight = mH;
      mBuilt = true;
    }
    if (done) done();
  }
  // Keeps the view ports in order, so a test can compare the newest one with the scene's position.
  void updateViewPort(const Rect& vp) override { viewPorts.push_back(vp); }
  int builds = 0;
  std::vector<Rect> viewPorts;

 private:
  double mW, mH;
  bool mBuilt = false;
};

class SceneTest : public motion_test::StageFixture {
 protected:
  SceneTest() : manager(std::make_shared<SceneManager>()) {
    Scene::setSceneClass(C::SceneID_Base, [](int id, SceneManager* m) {
      auto s = std::make_shared<SizedScene>(id, m, 2122, 1194);
      // Makes the city outlive a switch to another scene; the battle below lacks this call and is
      // disposed when it is replaced.
      s->setAudoDispose(false);
      return s;
    });
    Scene::setSceneClass(C::SceneID_Battle, [](int id, SceneManager* m) {
      return std::make_shared<SizedScene>(id, m, 1600, 900);
    });
    stage().addChild(manager);
  }
  // Makers and the kept city are reached through static functions; left in place, they would carry
  // over into the next test.
  ~SceneTest() override {
    Scene::setSceneClass(C::SceneID_Base, nullptr);
    Scene::setSceneClass(C::SceneID_Battle, nullptr);
    Scene::releaseMainMapScene();
  }

  std::shared_ptr<SizedScene> shownCity() {
    auto city = std::static_pointer_cast<SizedScene>(manager->showScene(C::SceneID_Base));
    // Runs past the fade-in: after 300 ms a shown city does not yet count as the main scene, after
    // 700 ms it does.
    advance(700);
    return city;
  }
  void touch(TouchPhase phase, double x, double y) { framework.injectTouch(0, phase, x, y); }

  std::shared_ptr<SceneManager> manager;
};

}  // namespace

// A test's own scene maker leaves no trace on the next test: null puts the
// game's class back.
TEST(SceneClasses, ANullMakerPutsTheGamesOwnClassBack) {
  Scene::setSceneClass(C::SceneID_Battle, [](int id, SceneManager* m) {
    return std::make_shared<SizedScene>(id, m, 10, 10);
  });
  ASSERT_FALSE(
      std::dynamic_pointer_cast<BattleScene>(Scene::createScene(C::SceneID_Battle, nullptr)));
  Scene::setSceneClass(C::SceneID_Battle, nullptr);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<BattleScene>(Scene::createScene(C::SceneID_Battle, nullptr)));
}

TEST_F(SceneTest, MovesStandOnWholePointsClampedToCoverTheScreen) {
  auto city = shownCity();
  auto battle = std::make_shared<SizedScene>(3, manager.get(), 1000, 500);
  battle->createScene(nullptr);
  struct Case {
    SizedScene* scene;
    double x, y, ex, ey;
  };
  // The city may go down to 1280 - 2122 = -842 and 720 - 1194 = -474, and fractions are rounded,
  // so -3.6 becomes -4. For the small battle the lower limits are positive, 280 and 220: a value
  // below them is raised to them, so 0 becomes 220, while 900 is above and comes down to 0.
  const Case cases[] = {
      {city.get(), 100, 100, 0, 0},       {city.get(), -5000, -5000, -842, -474},
      {city.get(), -10.4, -3.6, -10, -4}, {city.get(), -841.6, 0, -842, 0},
      {battle.get(), 0, 0, 280, 220},     {battle.get(), -50, 900, 280, 0},
  };
  for (const auto& c : cases) {
    c.scene->moveTo(c.x, c.y);
    EXPECT_EQ(c.scene->x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(c.scene->y, c.ey) << c.x << "," << c.y;
    // The view port is the screen's window into the scene, so its corner is the negated position.
    const Rect& vp = c.scene->viewPorts.back();
    EXPECT_EQ(vp.x, -c.ex);
    EXPECT_EQ(vp.y, -c.ey);
    EXPECT_EQ(vp.width, 1280);
    EXPECT_EQ(vp.height, 720);
  }
  // Only x changes; y keeps the 0 from the last city case.
  city->setPosX(-300);
  EXPECT_EQ(city->x, -300);
  EXPECT_EQ(city->y, 0);
}

TEST_F(SceneTest, SmallMovesAreIgnoredAndNotAddedUp) {
  auto city = shownCity();
  city->moveTo(-400, -200);
  touch(TouchPhase::Began, 600, 300);
  for (int i = 1; i <= 5; ++i) {
    advance(10);
    touch(TouchPhase::Moved, 600 - 3 * i, 300);
  }
  EXPECT_EQ(city->x, -400);
  advance(10);
  // An ignored move still becomes the new reference point. The finger goes from 585 to 575, so the
  // city moves by 10 to -410; adding up the five ignored moves of 3 would give -425.
  touch(TouchPhase::Moved, 600 - 15 - 10, 300 + 6);
  EXPECT_EQ(city->x, -410);
  EXPECT_EQ(city->y, -194);
  touch(TouchPhase::Ended, 585, 306);
}

TEST_F(SceneTest, TheDragFlagIsSetFromOneHundredMillisecondsUntilTheTouchEnds) {
  auto city = shownCity();
  city->moveTo(-400, -200);
  touch(TouchPhase::Began, 600, 300);
  // The scene follows the finger from the first big enough move, but the flag waits until the
  // touch is 100 ms old: at 80 ms the city has moved by 20 and is not yet being dragged.
  advance(80);
  touch(TouchPhase::Moved, 580, 300);
  EXPECT_EQ(city->x, -420);
  EXPECT_FALSE(city->isDraging());
  advance(20);
  touch(TouchPhase::Moved, 560, 300);
  EXPECT_TRUE(city->isDraging());
  // The long pause before release brings the drag speed down, which keeps the touch end from
  // starting a fling.
  advance(600);
  touch(TouchPhase::Ended, 560, 300);
  EXPECT_FALSE(city->isDraging());
  EXPECT_FALSE(city->isFlinging());  // too slow a drag to fling
}

TEST_F(SceneTest, AQuickDragFlingsWithADecayingSpeedUntilItFallsBelowATenth) {
  auto city = shownCity();
  city->moveTo(-400, -200);
  touch(TouchPhase::Began, 600, 300);
  for (int i = 1; i <= 3; ++i) {
    advance(10);
    touch(TouchPhase::Moved, 600 - 10 * i, 300);
  }
  touch(TouchPhase::Ended, 570, 300);
  EXPECT_EQ(city->x, -430);
  ASSERT_TRUE(city->isFlinging());
  // The drag ran at 10 points per 10 ms, giving a start speed of 20 per frame; the slowing comes
  // before the step, so the first frame moves 18, from -430 to -448.
  advance(10);  // one frame: speed 2 x 10, slowed by 0.9
  EXPECT_EQ(city->x, -448);
  // The speed falls below 0.1 in the frame after 20 x 0.9^n passes it.
  int frames = 1;
  while (city->isFlinging() && frames < 500) {
    advance(10);
    ++frames;
  }
  int expected = 0;
  // Repeats the decay by itself to find the stopping frame: 20 x 0.9^51 is the first value below
  // 0.1, so expected is 52. The frame counter starts at 1 for the frame already run above.
  for (double s = 20;; s *= 0.9) {
    ++expected;
    if (std::fabs(s) < 0.1) break;
  }
  EXPECT_EQ(frames, expected);
  const double stopped = city->x;
  advance(200);
  EXPECT_EQ(city->x, stopped);
  // The steps 18, 16.2 and so on add up to about 179, which ends near -609, well short of the -842
  // limit. The tolerance allows one point per frame because positions are whole numbers.
  EXPECT_NEAR(stopped, -430 - 18 * (1 - std::pow(0.9, expected)) / 0.1, expected);
}

TEST_F(SceneTest, CentringIsIgnoredWhileOneRunsAndDroppedWhenTheSceneHides) {
  auto city = shownCity();
  int first = 0, second = 0;
  city->tweenMoveToCenter(1000, 600, [&] { ++first; });
  // Refused because the first move is still running, and its callback is lost with it. The city
  // ends where (1000, 600) is mid-screen: 640 - 1000 = -360 and 360 - 600 = -240.
  city->tweenMoveToCenter(0, 0, [&] { ++second; });
  advance(520);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(city->x, -360);
  EXPECT_EQ(city->y, -240);

  int dropped = 0;
  city->tweenMoveToCenter(2000, 1100, [&] { ++dropped; });
  // Hides the city while the move is still under way, so its callback must not come later.
  advance(100);
  manager->closeCurrentScene();
  advance(1000);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(city->parent(), nullptr);
  EXPECT_EQ(manager->currentScene(), city);  // the city stays current, hidden
}

TEST_F(SceneTest, SwitchingScenesFadesKeepsTheCityAndDisposesBattles) {
  std::vector<std::string> calls;
  auto log = [&](const char* what) {
    return
        [&calls, what](Scene& s) { calls.push_back(std::string(what) + std::to_string(s.id())); };
  };
  auto city = manager->showScene(C::SceneID_Base, log("done"), log("before"));
  // The before callback has already run when showScene returns, as this scene builds at once; done
  // waits for the end of the fade-in.
  EXPECT_EQ(calls, std::vector<std::string>{"before2"});
  advance(300);
  EXPECT_FALSE(manager->isInMainScenen());
  advance(400);
  EXPECT_TRUE(manager->isInMainScenen());
  EXPECT_EQ(calls.back(), "done2");

  calls.clear();
  manager->showScene(C::SceneID_Base, log("done"), log("before"));
  advance(700);
  EXPECT_TRUE(calls.empty());  // asked for the state it is in

  auto battle = manager->showScene(C::SceneID_Battle, log("done"), log("before"));
  // The new scene is current at once but joins the stage only when the city's fade-out has
  // finished.
  EXPECT_EQ(manager->currentScene(), battle);
  EXPECT_EQ(battle->parent(), nullptr);
  advance(650);  // the city's fade-out and its completion
  EXPECT_EQ(city->parent(), nullptr);
  EXPECT_FALSE(city->disposed());
  EXPECT_EQ(battle->parent(), manager.get());
  advance(700);
  EXPECT_TRUE(battle->isShow());
  EXPECT_EQ(calls, (std::vector<std::string>{"before3", "done3"}));

  EXPECT_EQ(manager->showScene(C::SceneID_Base), city);
  // Covers the battle's fade-out and the city's fade-in, one after the other.
  advance(1400);
  EXPECT_TRUE(battle->disposed());
  EXPECT_TRUE(manager->isInMainScenen());
  // One build for the first show and one for the return; the repeated request while the city was
  // shown built nothing.
  EXPECT_EQ(std::static_pointer_cast<SizedScene>(city)->builds, 2);
}

TEST_F(SceneTest, SwitchingAwayFromASceneOffTheStageStillLoadsTheNewOne) {
  auto battle = manager->loadScene(C::SceneID_Battle);  // loaded, never shown
  bool loaded = false;
  // A battle off the stage has no fade-out to wait for, so the switch completes inside this call
  // and no time is advanced before the checks.
  auto city = manager->loadScene(C::SceneID_Base, [&] { loaded = true; });
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(battle->disposed());
  EXPECT_EQ(manager->currentScene(), city);
}

TEST_F(SceneTest, ACityHiddenWhileFadingInCanStillBeDraggedOnceShownAgain) {
  auto city = std::static_pointer_cast<SizedScene>(manager->showScene(C::SceneID_Base));
  // Stops the fade-in partway, so the city is hidden before it was ever fully shown; the second
  // show must still leave it open to touches.
  advance(200);
  manager->closeCurrentScene();
  advance(700);
  manager->showScene(C::SceneID_Base);
  advance(700);
  ASSERT_TRUE(manager->isInMainScenen());
  EXPECT_TRUE(city->takesTouches());
  touch(TouchPhase::Began, 600, 300);
  touch(TouchPhase::Moved, 560, 280);
  touch(TouchPhase::Ended, 560, 280);
  EXPECT_EQ(city->x, -40);
}

TEST_F(SceneTest, HiddenCityShowsAgainWithBothCallbacks) {
  auto city = shownCity();
  manager->closeCurrentScene();
  advance(700);
  int before = 0, done = 0;
  // A hidden city is still the current scene, yet this request is not skipped like one for a shown
  // city: both callbacks run once.
  manager->showScene(
      C::SceneID_Base, [&](Scene&) { ++done; }, [&](Scene&) { ++before; });
  advance(700);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(manager->isInMainScenen());
}

TEST_F(SceneTest, UnknownIdsAndTheBaseBuildAreErrors) {
  // The manager turns an id it cannot build into an exception, whereas Scene::createScene returns
  // null for 7.
  EXPECT_THROW(manager->loadScene(C::SceneID_World), std::invalid_argument);
  EXPECT_EQ(Scene::createScene(7, manager.get()), nullptr);
  auto bare = std::make_shared<Scene>(5, manager.get());
  try {
    bare->createScene(nullptr);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Must implement createScene method in the derived class!");
  }
  // A scene without a size ignores touches.
  stage().addChild(bare);
  // Fills the screen so that the touch does hit the scene; x staying 0 is then due to the missing
  // size and not to a missed touch.
  bare->addChild(std::make_shared<Quad>(1280, 720));
  bare->show(true);
  touch(TouchPhase::Began, 100, 100);
  advance(10);
  touch(TouchPhase::Moved, 50, 50);
  EXPECT_EQ(bare->x, 0);
}

TEST_F(SceneTest, DisposingAShownSceneStopsItsMotionAndTakesItOff) {
  auto battle = std::static_pointer_cast<SizedScene>(manager->showScene(C::SceneID_Battle));
  advance(700);
  ASSERT_TRUE(battle->isShow());
  bool centred = false;
  battle->tweenMoveToCenter(1500, 800, [&] { centred = true; });
  // Comes while the centring move is running; the move must end without its callback and leave no
  // tween behind. The test still holds the scene, so its pointer stays valid for the last check.
  battle->dispose();
  advance(1000);
  EXPECT_EQ(battle->parent(), nullptr);
  EXPECT_FALSE(centred);
  EXPECT_FALSE(scheduler().containsTweens(battle.get()));
}
