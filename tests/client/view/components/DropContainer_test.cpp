/*
 * Drags heroes between slots by feeding touches to a stage and checks where they end up. Each slot
 * is wrapped in a container that shares one drag manager; the containers report starts and
 * completed drops to a common log. A drop on a container of the same format moves the hero, or
 * exchanges it with the one already there, and any other drop leaves it at home.
 */
#include "client/view/components/DropContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using platform::display::Point;
using platform::display::Quad;
using platform::display::Sprite;
using platform::display::TouchPhase;
using quorvel::view::components::DropContainer;

namespace {

// Three slots side by side, each a 100 x 100 background: "a" at x 0 holding
// the hero Zhao (a child named "hero") at (10, 20), "b" at x 200 (empty), and "c" at x 300 of
// another format. Slots a and b are cells of one formation.
struct Fixture {
  // The order of the members matters: the manager needs the stage, and slot() adds to the stage
  // while the later members are being initialised.
  platform::display::Stage stage{500, 200};
  platform::ui::DragDropManager drags{stage};
  std::shared_ptr<Sprite> a = slot(0), b = slot(200), c = slot(300);
  std::shared_ptr<Quad> zhao = hero();
  std::shared_ptr<Quad> guan = hero();
  std::shared_ptr<DropContainer> boxA, boxB, boxC;
  std::vector<std::string> log;

  Fixture() {
    zhao->setPosition(10, 20);
    a->addChild(zhao);
    boxA = DropContainer::create(drags, a, "hero");
    boxB = DropContainer::create(drags, b, "hero");
    // The extra argument gives this container a format of its own; the other two share the
    // default, so only they accept each other's heroes.
    boxC = DropContainer::create(drags, c, "hero", "other-format");
    for (auto* box : {boxA.get(), boxB.get(), boxC.get()}) {
      // The callbacks hold a pointer to this fixture, so it must stay where it was built.
      box->onDragStart = [this](DropContainer& from, platform::display::DisplayObject& o) {
        log.push_back("start " + from.target()->name + " " + who(&o));
      };
      box->onDragDropComplete = [this](DropContainer& from, platform::display::DisplayObject& o,
                                       DropContainer& to, platform::display::DisplayObject* back) {
        log.push_back("complete " + from.target()->name + " " + who(&o) + " to " +
                      to.target()->name + " back " + who(back));
      };
    }
  }
  std::shared_ptr<Sprite> slot(double x) {
    auto s = std::make_shared<Sprite>();
    // The name follows from the position, and the log entries are built from it.
    s->name = x == 0 ? "a" : x == 200 ? "b" : "c";
    s->setPosition(x, 0);
    s->addChild(std::make_shared<Quad>(100, 100));
    stage.addChild(s);
    return s;
  }
  static std::shared_ptr<Quad> hero() {
    auto q = std::make_shared<Quad>(20, 20);
    q->name = "hero";
    return q;
  }
  std::string who(const platform::display::DisplayObject* o) const {
    return o == zhao.get() ? "zhao" : o == guan.get() ? "guan" : o ? "?" : "none";
  }
  void drag(Point from, Point to) {
    stage.processTouch(0, TouchPhase::Began, from.x, from.y, 0);
    // A short move comes first, while the finger is still over the source slot, so that the drag
    // begins there before the jump to the target.
    stage.processTouch(0, TouchPhase::Moved, from.x + 5, from.y, 16);
    stage.processTouch(0, TouchPhase::Moved, to.x, to.y, 32);
    stage.processTouch(0, TouchPhase::Ended, to.x, to.y, 48);
  }
};

TEST(DropContainer, TakesTheSlotsPlaceAndHoldsTheSlotAtTheOrigin) {
  Fixture f;
  // The container took over the slot's index and its x of 200, and the slot went to 0 inside it,
  // so on the stage nothing appears to move.
  EXPECT_EQ(f.stage.getChildIndex(f.boxB.get()), 1);
  EXPECT_DOUBLE_EQ(f.boxB->x, 200);
  EXPECT_EQ(f.b->parent(), f.boxB.get());
  EXPECT_DOUBLE_EQ(f.b->x, 0);
  EXPECT_THROW(f.boxA->setDrag(nullptr), std::invalid_argument);
}

TEST(DropContainer, ADropOnASlotOfTheFormatMovesTheHeroAndADropElsewhereIsRefused) {
  struct Case {
    const char* name;
    Point to;
    const char* endsIn;
    std::vector<std::string> log;
  };
  // Slot a covers x 0 to 100, b 200 to 300 and c 300 to 400, so x = 150 falls in the gap. Dropping
  // on the own slot still counts as complete, while a refused drop logs only its start.
  const Case cases[] = {
      {"on an empty slot", {250, 50}, "b", {"start a zhao", "complete a zhao to b back none"}},
      {"on its own slot", {60, 60}, "a", {"start a zhao", "complete a zhao to a back none"}},
      {"outside every slot", {150, 150}, "a", {"start a zhao"}},
      {"on a slot of another format", {350, 50}, "a", {"start a zhao"}},
  };
  for (const auto& c : cases) {
    Fixture f;
    // The press at (50, 50) misses the hero, which covers (10, 20) to (30, 40): the whole slot
    // starts the drag.
    f.drag({50, 50}, c.to);
    EXPECT_EQ(f.log, c.log) << c.name;
    EXPECT_FALSE(f.drags.isDragging());
    ASSERT_NE(f.zhao->parent(), nullptr) << c.name;
    EXPECT_EQ(f.zhao->parent()->name, c.endsIn) << c.name;
    // Index 1 puts the hero back above the slot's background, also after a refused drop.
    EXPECT_EQ(f.zhao->parent()->getChildIndex(f.zhao.get()), 1) << c.name;
    EXPECT_EQ(f.zhao->x, 10) << c.name;
    EXPECT_EQ(f.zhao->y, 20) << c.name;
    auto* holder = c.endsIn == std::string("a") ? f.boxA.get() : f.boxB.get();
    EXPECT_EQ(holder->dragObject(), f.zhao) << c.name;
  }
}

TEST(DropContainer, TwoHeroesChangePlaces) {
  Fixture f;
  auto& guan = f.guan;
  guan->setPosition(40, 40);
  f.b->addChild(guan);
  // The drop point lies beside guan, who starts at (40, 40) in the slot, so the exchange depends
  // on the slot and not on hitting the hero.
  f.drag({50, 50}, {210, 10});
  EXPECT_EQ(f.log, (std::vector<std::string>{"start a zhao", "complete a zhao to b back guan"}));
  EXPECT_EQ(f.zhao->parent(), f.b.get());
  EXPECT_EQ(guan->parent(), f.a.get());
  // Both take the place the dragged hero had in its slot.
  EXPECT_EQ(guan->x, 10);
  EXPECT_EQ(guan->y, 20);
  EXPECT_EQ(f.boxA->dragObject(), guan);
  EXPECT_EQ(f.boxB->dragObject(), f.zhao);

  // And back again, from the other cell.
  f.log.clear();
  f.drag({250, 50}, {50, 50});
  EXPECT_EQ(f.log, (std::vector<std::string>{"start b zhao", "complete b zhao to a back guan"}));
  EXPECT_EQ(f.zhao->parent(), f.a.get());
  EXPECT_EQ(guan->parent(), f.b.get());
}

TEST(DropContainer, AnEmptySlotOrListenersTakenAwayStartNoDrag) {
  Fixture f;
  f.drag({250, 50}, {50, 50});
  EXPECT_TRUE(f.log.empty());
  // Only the source loses its listeners; slot b could still accept a drop, but no drag ever
  // begins. initEvent() below makes the same gesture work again.
  f.boxA->disposeEvent();
  f.drag({50, 50}, {250, 50});
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.zhao->parent(), f.a.get());
  f.boxA->initEvent();
  f.drag({50, 50}, {250, 50});
  EXPECT_EQ(f.zhao->parent(), f.b.get());
}

}  // namespace
