/*
 * Plays whole drags on a Stage and checks what the targets and the source hear. A touch moving on
 * the source starts the drag through DragDropManager, which moves the avatar along and sends
 * enter, exit and drop events to the targets under the finger. A target has to call acceptDrag
 * when the drag enters, or the release is no drop for it. At the end the source gets a
 * drag-complete event that says whether the data was taken, also when the drag was refused or
 * cancelled.
 */
#include "platform/ui/DragDropManager.h"

#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/DragDropEvent.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TouchCancel.h"

using namespace platform::display;
using namespace platform::ui;

namespace {

// A source at (0, 0), a target that takes "hero" drags at (200, 0) and one
// that takes only "item" drags at (200, 200), each 100 x 100.
struct Fixture {
  // Declared before the manager, which is built on it and so has to be destroyed first.
  Stage stage{400, 400};
  DragDropManager drags{stage};
  std::shared_ptr<Quad> source = std::make_shared<Quad>(100, 100);
  std::shared_ptr<Quad> heroes = std::make_shared<Quad>(100, 100);
  std::shared_ptr<Quad> items = std::make_shared<Quad>(100, 100);
  std::shared_ptr<Quad> avatar = std::make_shared<Quad>(10, 10);
  std::vector<std::string> log;
  // Declared after the quads, so the listeners are removed before the quads they listen to are
  // released.
  std::vector<Subscription> subs;
  // Empty until the source hears that the drag is over, which tells "never told" apart from "told
  // that it was not dropped".
  std::optional<bool> dropped;
  Point dropAt;

  Fixture() {
    heroes->setPosition(200, 0);
    items->setPosition(200, 200);
    for (auto& q : {source, heroes, items}) stage.addChild(q);
    watch(heroes, "heroes", "hero");
    watch(items, "items", "item");
    subs.push_back(source->addEventListener(EVENT_TOUCH, [this](Event& e) {
      auto& te = static_cast<TouchEvent&>(e);
      // The drag starts on the first move, not on the press. Further moves may reach the source
      // while it runs, and the isDragging check keeps them from starting a second one.
      if (const Touch* t = te.getTouch(source.get(), TouchPhase::Moved); t && !drags.isDragging()) {
        DragData data;
        data.setData("hero", std::string("Zhao"));
        // The offset of -5 on both axes centres the 10 x 10 avatar on the finger.
        drags.startDrag(source, *t, std::move(data), avatar, -5, -5);
      }
    }));
    subs.push_back(source->addEventListener(EVENT_DRAG_COMPLETE, [this](Event& e) {
      dropped = static_cast<DragDropEvent&>(e).dropped();
    }));
  }
  // Logs what the target hears and accepts a drag that carries the given format. The arguments are
  // copied into the listeners, because those go on running after this call has returned.
  void watch(const std::shared_ptr<Quad>& target, std::string who, std::string format) {
    for (const char* type : {EVENT_DRAG_ENTER, EVENT_DRAG_EXIT, EVENT_DRAG_DROP}) {
      subs.push_back(target->addEventListener(type, [=, this](Event& e) {
        auto& d = static_cast<DragDropEvent&>(e);
        log.push_back(who + " " + e.type());
        // Acceptance is given on entering, well before the release. A target that stays silent
        // here gets an exit at the end and no drop.
        if (e.type() == EVENT_DRAG_ENTER && d.dragData().hasFormat(format))
          drags.acceptDrag(*target);
        if (e.type() == EVENT_DRAG_DROP) {
          // The location is in the target's own coordinates: a release at (240, 50) over the
          // target at (200, 0) reads (40, 50).
          dropAt = d.location();
          const std::string* name = d.dragData().getDataAs<std::string>("hero");
          log.push_back(who + " got " + (name ? *name : "nothing"));
        }
      }));
    }
  }
  // Presses in the middle of the source, moves through the points 16 time units apart and releases
  // at the last one. The list must not be empty, since the release reads points.back().
  void dragThrough(std::vector<Point> points) {
    stage.processTouch(0, TouchPhase::Began, 50, 50, 0);
    int64_t t = 0;
    for (auto p : points) stage.processTouch(0, TouchPhase::Moved, p.x, p.y, t += 16);
    stage.processTouch(0, TouchPhase::Ended, points.back().x, points.back().y, t += 16);
  }
};

TEST(DragDropManager, TargetsAcceptOrRefuseAndTheSourceHearsWhetherItWasDropped) {
  struct Case {
    const char* name;
    std::vector<Point> path;
    std::vector<std::string> log;
    bool dropped;
  };
  const Case cases[] = {
      {"dropped on a target that takes it",
       {{60, 50}, {150, 50}, {230, 40}, {240, 50}},
       {"heroes dragEnter", "heroes dragDrop", "heroes got Zhao"},
       true},
      {"refused", {{60, 50}, {250, 250}, {260, 260}}, {"items dragEnter", "items dragExit"}, false},
      {"over a taker, then let go over a refuser",
       {{60, 50}, {250, 50}, {250, 250}},
       {"heroes dragEnter", "heroes dragExit", "items dragEnter", "items dragExit"},
       false},
      {"let go over nothing", {{60, 50}, {150, 350}}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture per case, because the log and the result would otherwise carry over.
    Fixture f;
    f.dragThrough(c.path);
    EXPECT_EQ(f.log, c.log);
    // Stops here if the source was never told, since the next line reads the optional.
    ASSERT_TRUE(f.dropped.has_value());
    EXPECT_EQ(*f.dropped, c.dropped);
    EXPECT_FALSE(f.drags.isDragging());
    // Whatever the outcome, the avatar leaves the stage and can be touched again, so it can be
    // used for another drag.
    EXPECT_EQ(f.avatar->parent(), nullptr);
    EXPECT_TRUE(f.avatar->touchable);
    if (c.dropped) {
      EXPECT_DOUBLE_EQ(f.dropAt.x, 40);
      EXPECT_DOUBLE_EQ(f.dropAt.y, 50);
    }
  }
}

TEST(DragDropManager, TheAvatarFollowsTheTouchAboveEverything) {
  Fixture f;
  f.stage.processTouch(0, TouchPhase::Began, 50, 50, 0);
  f.stage.processTouch(0, TouchPhase::Moved, 60, 55, 16);
  ASSERT_TRUE(f.drags.isDragging());
  // The last child is drawn on top, so the avatar must hold the highest index.
  EXPECT_EQ(f.stage.getChildIndex(f.avatar.get()), f.stage.numChildren() - 1);
  EXPECT_DOUBLE_EQ(f.avatar->x, 55);
  f.stage.processTouch(0, TouchPhase::Moved, 245, 50, 32);
  EXPECT_DOUBLE_EQ(f.avatar->x, 240);
  EXPECT_DOUBLE_EQ(f.avatar->y, 45);
  // The avatar under the finger does not hide the target.
  EXPECT_EQ(f.log, std::vector<std::string>{"heroes dragEnter"});
  f.drags.cancelDrag();
  // Cancelling reports to the source like a failed drop and needs no release of the finger.
  EXPECT_FALSE(*f.dropped);
  EXPECT_EQ(f.avatar->parent(), nullptr);
}

TEST(DragDropManager, StartingADragCancelsThePressAndStopsAScrollingParent) {
  Stage stage{400, 400};
  FrameScheduler scheduler;
  DragDropManager drags{stage};
  auto view = std::make_shared<ScrollContainer>(scheduler);
  view->setSize(100, 100);
  // Ten times as high as the view, so the view could scroll if it still followed the finger.
  auto row = std::make_shared<Quad>(100, 1000);
  view->content()->addChild(row);
  stage.addChild(view);
  int cancels = 0;
  auto s1 = row->addEventListener(EVENT_TOUCH_CANCEL, [&](Event&) { ++cancels; });
  auto s2 = row->addEventListener(EVENT_TOUCH, [&](Event& e) {
    const Touch* t = static_cast<TouchEvent&>(e).getTouch(row.get(), TouchPhase::Moved);
    if (t && !drags.isDragging()) drags.startDrag(row, *t, DragData());
  });
  stage.processTouch(0, TouchPhase::Began, 50, 50, 0);
  stage.processTouch(0, TouchPhase::Moved, 52, 52, 10);
  EXPECT_TRUE(drags.isDragging());
  // Exactly one cancel: it ends the row's press, and starting the drag must not send it twice.
  EXPECT_EQ(cancels, 1);
  // A move of 42 up would scroll the view if it still had the touch. The drag owns the touch now,
  // so the position stays at 0.
  stage.processTouch(0, TouchPhase::Moved, 50, 10, 20);
  stage.processTouch(0, TouchPhase::Ended, 50, 10, 30);
  EXPECT_EQ(view->verticalScrollPosition(), 0);
  // The drag ends with the touch even though no target took it.
  EXPECT_FALSE(drags.isDragging());

  platform::runtime::TraceCapture trace;
  Touch none;
  // No touch with this id was ever pressed on the stage, so startDrag must refuse, return false
  // and leave a trace message.
  none.id = 7;
  EXPECT_FALSE(drags.startDrag(row, none, DragData()));
  EXPECT_TRUE(trace.contains("not down"));
}

}  // namespace
