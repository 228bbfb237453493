#include "platform/display/ObjectTransition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using namespace platform::display;

namespace {
// A transition that holds one touch block and notes being cut.
struct Blocking : ObjectTransition {
  explicit Blocking(DisplayObject& o, std::vector<int>& log, int id) : log(log), id(id) {
    o.blockTouches();
  }
  void cut(DisplayObject& o) override {
    o.unblockTouches();
    log.push_back(id);
  }
  std::vector<int>& log;
  int id;
};
}  // namespace

TEST(ObjectTransition, TouchBlocksCountAndLeaveTouchableAlone) {
  auto stage = std::make_shared<Stage>(100, 100);
  auto q = std::make_shared<Quad>(10, 10);
  stage->addChild(q);
  q->blockTouches();
  q->blockTouches();
  EXPECT_EQ(stage->hitTest({5, 5}), stage.get());
  EXPECT_TRUE(q->touchable);
  q->unblockTouches();
  EXPECT_FALSE(q->takesTouches());
  q->unblockTouches();
  q->unblockTouches();  // one too many is no negative count
  EXPECT_EQ(q->touchBlocks(), 0);
  EXPECT_EQ(stage->hitTest({5, 5}), q.get());
  // A blocked container hides its children's touches as untouchable does.
  auto group = std::make_shared<Sprite>();
  auto inner = std::make_shared<Quad>(10, 10);
  group->addChild(inner);
  group->setPosition(50, 50);
  stage->addChild(group);
  group->blockTouches();
  EXPECT_EQ(stage->hitTest({55, 55}), stage.get());
}

TEST(ObjectTransition, StartingOneCutsTheOneRunningAndOnlyTheCurrentOneEnds) {
  Quad q(10, 10);
  std::vector<int> cut;
  auto first = std::make_shared<Blocking>(q, cut, 1);
  q.startTransition(first);
  auto second = std::make_shared<Blocking>(q, cut, 2);
  q.startTransition(second);
  EXPECT_EQ(cut, std::vector<int>{1});
  EXPECT_EQ(q.transition(), second.get());
  EXPECT_EQ(q.touchBlocks(), 1);
  q.endTransition(first.get());  // a stale end changes nothing
  EXPECT_EQ(q.transition(), second.get());
  q.endTransition(second.get());
  EXPECT_EQ(q.transition(), nullptr);
  EXPECT_EQ(cut, std::vector<int>{1});  // ending is not cutting
  q.cutTransition();                    // nothing running: nothing to cut
  EXPECT_EQ(cut, std::vector<int>{1});
}
