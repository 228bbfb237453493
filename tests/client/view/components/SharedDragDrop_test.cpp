/*
 * Checks that a stage has one drag manager, shared by the drop containers of different screens.
 * The first part follows the manager's lifetime: made on first request, found again afterwards,
 * destroyed with its stage. The second drags a quad between slots on two separate screens, and the
 * last asks for a manager when no stage fixture is running.
 */
#include "client/view/components/SharedDragDrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "client/objects/StageFixture.h"
#include "client/view/components/DropContainer.h"
#include "platform/display/Quad.h"

using platform::display::Quad;
using platform::display::Sprite;
using platform::display::TouchPhase;
using quorvel::view::components::DropContainer;
using quorvel::view::components::SharedDragDrop;

namespace {

class SharedDragDropTest : public motion_test::StageFixture {
 protected:
  // A slot of 100 x 100 at x on a screen of its own, under the stage's root.
  std::shared_ptr<Sprite> slot(Sprite& screen, double x) {
    auto s = std::make_shared<Sprite>();
    s->setPosition(x, 0);
    // The quad gives the otherwise empty sprite an area that touches can land on.
    s->addChild(std::make_shared<Quad>(100, 100));
    screen.addChild(s);
    return s;
  }
};

TEST_F(SharedDragDropTest, OneManagerPerStageMadeAtTheFirstAskAndGoneWithTheStage) {
  // Counted before the first request, since that request adds one child to the stage.
  const int before = stage().numChildren();
  auto drags = SharedDragDrop::get();
  ASSERT_TRUE(drags);
  EXPECT_EQ(SharedDragDrop::get(), drags);
  EXPECT_EQ(SharedDragDrop::of(stage()), drags);
  EXPECT_EQ(stage().numChildren(), before + 1);  // made once
  SharedDragDrop::get();
  EXPECT_EQ(stage().numChildren(), before + 1);
  // Its holder is never hit.
  EXPECT_EQ(stage().hitTest({10, 10}), &stage());

  // A weak pointer, so that the test itself does not keep the manager alive after its stage is
  // destroyed.
  std::weak_ptr<platform::ui::DragDropManager> gone;
  {
    platform::display::Stage other(100, 100);
    gone = SharedDragDrop::of(other);
    EXPECT_NE(gone.lock(), drags);
  }
  EXPECT_TRUE(gone.expired());
}

TEST_F(SharedDragDropTest, ContainersOfTwoScreensDragThroughTheOneManager) {
  auto left = std::make_shared<Sprite>(), right = std::make_shared<Sprite>();
  stage().addChild(left);
  stage().addChild(right);
  // The slots cover x 0 to 100 and 200 to 300, so the touches at 50 and 250 fall into one each.
  auto a = slot(*left, 0), b = slot(*right, 200);
  auto hero = std::make_shared<Quad>(20, 20);
  hero->name = "hero";
  a->addChild(hero);
  auto boxA = DropContainer::create(a, "hero");
  auto boxB = DropContainer::create(b, "hero");
  int completed = 0;
  boxA->onDragDropComplete = [&](auto&, auto&, DropContainer& to, auto*) {
    EXPECT_EQ(&to, boxB.get());
    ++completed;
  };
  stage().processTouch(0, TouchPhase::Began, 50, 50, 0);
  // A move of 5 is already enough to start the drag.
  stage().processTouch(0, TouchPhase::Moved, 55, 50, 16);
  EXPECT_TRUE(SharedDragDrop::get()->isDragging());
  stage().processTouch(0, TouchPhase::Moved, 250, 50, 32);
  stage().processTouch(0, TouchPhase::Ended, 250, 50, 48);
  EXPECT_FALSE(SharedDragDrop::get()->isDragging());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(hero->parent(), b.get());
}

TEST(SharedDragDrop, NoDisplayFrameworkNoManager) {
  EXPECT_EQ(SharedDragDrop::get(), nullptr);
  EXPECT_THROW(DropContainer::create(std::make_shared<Sprite>(), "hero"), std::logic_error);
}

}  // namespace
