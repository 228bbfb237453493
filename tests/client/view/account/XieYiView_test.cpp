/*
 * Checks that opening the view swaps the layout's text area for a scrolling text with the same
 * parent panel, place, size and format, and that closing takes it away again. The view object
 * itself is kept between openings, along with the text it was given.
 */
#include "client/view/account/XieYiView.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/view/PackLayoutHost.h"
#include "client/view/ViewManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

using quorvel::view::XieYiView;

namespace {

class XieYiScreen : public view_test::PackViewFixture {
 protected:
  quorvel::view::ViewManager views;
};

TEST_F(XieYiScreen, TheTextAreaIsReplacedByAScrollingTextOfItsPlaceAndLook) {
  auto view = std::dynamic_pointer_cast<XieYiView>(views.openView("XieYi"));
  ASSERT_TRUE(view);
  advance(300);
  ASSERT_TRUE(view->isOpen());
  EXPECT_FALSE(view->modalBackground());
  const auto& area = *view->mTextarea_XieYi;
  // Holding the pointer keeps the first scrolling text alive past closing, so its lost parent can
  // be checked and the second one is surely a different object.
  const auto scroll = view->scrollText();
  ASSERT_TRUE(scroll);
  view->setText("甲乙");
  EXPECT_EQ(scroll->text(), "甲乙");
  EXPECT_EQ(scroll->parent(), view->mWuJiangQiangHua1.ptr().get());
  EXPECT_FALSE(area.parent());
  EXPECT_EQ(scroll->x, area.x);
  EXPECT_EQ(scroll->y, area.y);
  EXPECT_EQ(scroll->localBounds().width, area.localBounds().width);
  EXPECT_EQ(scroll->localBounds().height, area.localBounds().height);
  EXPECT_EQ(scroll->format(), area.format());
  EXPECT_EQ(scroll->padding(), 10);

  views.closeView("XieYi");
  advance(300);
  EXPECT_FALSE(view->scrollText());
  EXPECT_FALSE(scroll->parent());
  // A second opening builds it afresh.
  views.openView("XieYi");
  advance(300);
  ASSERT_TRUE(view->scrollText());
  EXPECT_NE(view->scrollText(), scroll);
  EXPECT_EQ(view->scrollText()->text(), "甲乙");  // the text given stays
}

}  // namespace
