/*
 * Pushes made-up SDL events and checks what the display framework turns them into: mouse events
 * become touches in stage coordinates, window changes become activation notices, and quit becomes
 * an exit request. Pushed events only wait in SDL's queue; the tests see their effect after
 * runOnce(). The fixture starts the event subsystem for each test and empties the queue
 * afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Quad.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {
struct WindowInput : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override {
    // The queue is shared by the whole process, so events left by a test that ended early could
    // reach the next one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  // SDL_Event is a union, so the coordinates must go into the member that matches the type.
  // Buttons are always the left one.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
    }
    return e;
  }
  static SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
};
}  // namespace

TEST_F(WindowInput, MouseBecomesTouchZeroThroughTheViewport) {
  Runtime runtime(std::make_shared<ManualClock>());
  DisplayFramework display(runtime, nullptr);
  // A window point maps to the stage by taking off the offset and doubling. The press at (125,
  // 185) becomes (250, (185 - 60) * 2 = 250), inside the button's 200 to 300.
  display.setViewport({0, 60, 640, 360});  // stage at half size, letterboxed
  auto button = std::make_shared<Quad>(100, 100);
  button->setPosition(200, 200);
  display.stage().addChild(button);
  display.start();
  std::vector<std::pair<TouchPhase, Point>> seen;
  button
      ->addEventListener(EVENT_TOUCH,
                         [&](Event& e) {
                           const Touch& t = static_cast<TouchEvent&>(e).touches().front();
                           EXPECT_EQ(t.id, 0);
                           seen.push_back({t.phase, {t.globalX, t.globalY}});
                         })
      .detach();
  push(mouse(SDL_MOUSEBUTTONDOWN, 125, 60 + 125));
  // This is stage point (1200, 680), far off the button. The button still hears the move and the
  // release, because the touch began on it.
  push(mouse(SDL_MOUSEMOTION, 600, 400));
  push(mouse(SDL_MOUSEBUTTONUP, 600, 400));
  push(mouse(SDL_MOUSEMOTION, 125, 185));                         // no button held: nothing
  push(mouse(SDL_MOUSEBUTTONDOWN, 125, 185, SDL_TOUCH_MOUSEID));  // a finger's copy: ignored
  runtime.runOnce();
  // Five events went in; the last two make no touch.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, TouchPhase::Began);
  EXPECT_DOUBLE_EQ(seen[0].second.x, 250);
  EXPECT_DOUBLE_EQ(seen[0].second.y, 250);
  EXPECT_EQ(seen[1].first, TouchPhase::Moved);
  EXPECT_EQ(seen[2].first, TouchPhase::Ended);
  EXPECT_DOUBLE_EQ(seen[2].second.x, 1200);
}

TEST_F(WindowInput, FocusAndMinimiseDeactivateAndQuitExits) {
  Runtime runtime(std::make_shared<ManualClock>());
  DisplayFramework display(runtime, nullptr);
  std::vector<bool> heard;
  runtime.addActivateListener([&](bool active) { heard.push_back(active); }).detach();
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  push(window(SDL_WINDOWEVENT_MINIMIZED));
  push(window(SDL_WINDOWEVENT_RESTORED));
  runtime.runOnce();
  // Three window events give two notices: minimising a window that has already lost focus changes
  // nothing, so it is not announced again.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // Being deactivated is not a request to leave; only the quit event below is.
  EXPECT_FALSE(runtime.exitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  runtime.runOnce();
  EXPECT_TRUE(runtime.exitRequested());
}
