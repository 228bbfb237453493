// Pop-up numbers: the pictures a value shows, how the row is centred, and a
// pop that always ends, out of its parent, with its callback run once.
#include "client/objects/PopNumber.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/TweenMaker.h"
#include "platform/runtime/Trace.h"

using platform::display::Texture;
using platform::display::TextureSource;
using quorvel::objects::PopNumber;
using quorvel::utils::TweenMaker;

namespace {

// Digits 10 wide, the minus sign 6, the icons 20.
std::shared_ptr<Texture> fake(const std::string& name) {
  // Finding the prefix at position 0 tests that the name starts with it.
  const int width = name == "-" ? 6 : name.rfind("gather_", 0) == 0 ? 20 : 10;
  return Texture::fromSource(TextureSource::solid(width, 12, 0xffffffff));
}

// Gives the numbers pictures of known widths and two tweens, one for hurt numbers and one for
// resources, so that row positions and end times can be worked out by hand.
class PopNumberTest : public motion_test::StageFixture {
 protected:
  PopNumberTest() {
    quorvel::objects::setStartupTextureSource(fake);
    doc.load_string(R"(<tweens>
      <t name="PopNumber">[{"interval":0.5,"animation":[{"property":"y","targetValue":-60}]}]</t>
      <t name="SourceNumber">[{"interval":0.8,"animation":[{"property":"alpha","targetValue":0}]}]</t>
      </tweens>)");
    TweenMaker::setScriptDocument([this] { return &doc; });
  }
  ~PopNumberTest() override {
    quorvel::objects::setStartupTextureSource(nullptr);
    TweenMaker::setScriptDocument(nullptr);
    TweenMaker::clearScriptCache();
  }
  pugi::xml_document doc;
};

}  // namespace

TEST_F(PopNumberTest, ValuesShowTheirPicturesCentredOnTheOrigin) {
  struct Case {
    double value;
    std::vector<std::string> pictures;
    double rowX;  // the row's left edge
  };
  // For -79 the row is 6 + 10 + 10 = 26 wide; centring gives -13, and half the sign's width moves
  // it to -16, so the digits run from -10 to 10. Fractions are cut off, not rounded: 12.9 shows
  // 12.
  const Case hurts[] = {
      {-79, {"-", "n7_red", "n9_red"}, -(26.0 / 2) - 3},  // the digits centred, the sign left
      {120, {"n1_red", "n2_red", "n0_red"}, -15},
      {12.9, {"n1_red", "n2_red"}, -10},
      {-0.5, {"-"}, -6},
  };
  for (const auto& c : hurts) {
    auto n = PopNumber::createHurtNumber(c.value);
    ASSERT_TRUE(n) << c.value;
    EXPECT_EQ(n->pictureNames(), c.pictures) << c.value;
    EXPECT_DOUBLE_EQ(n->row()->x, c.rowX) << c.value;
  }
  // Null is the answer for a value with nothing to show, so callers must check the pointer before
  // using it.
  for (double none : {0.0, 0.7, -0.0, std::nan("")})
    EXPECT_EQ(PopNumber::createHurtNumber(none), nullptr) << none;

  struct Res {
    double value;
    int type;
    std::vector<std::string> pictures;
  };
  // Resource numbers show no sign: -35 gives the digits 3 and 5. Type 0 adds no icon, and a value
  // of 0 leaves the icon alone.
  const Res resources[] = {
      {-35, 3, {"gather_food", "n3_gold", "n5_gold"}},
      {40, 0, {"n4_gold", "n0_gold"}},
      {0, 2, {"gather_metal"}},
      {7, 1, {"gather_money", "n7_gold"}},
  };
  for (const auto& c : resources) {
    auto n = PopNumber::createResNumber(c.value, c.type);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->pictureNames(), c.pictures) << c.value;
  }
  // Unlike a hurt number's sign, the icon counts in the centring: 20 + 10 + 10 = 40, so the left
  // edge is at -20.
  EXPECT_DOUBLE_EQ(PopNumber::createResNumber(-35, 3)->row()->x, -20) << "centred as a whole";
}

TEST_F(PopNumberTest, APopEndsOutOfItsParentWithItsCallbackRunOnce) {
  auto parent = std::make_shared<platform::display::Sprite>();
  stage().addChild(parent);
  auto n = PopNumber::createHurtNumber(-12);
  parent->addChild(n);
  int ended = 0;
  bool shownAtTheCallback = false;
  n->popUp([&] {
    ++ended;
    shownAtTheCallback = n->parent() != nullptr;
  });
  // The hurt tween lasts 500 ms, so the number still shows at 300 ms and is gone by 700 ms; the
  // further second would reveal a repeated callback.
  advance(300);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(n->parent(), parent.get());
  advance(400);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(shownAtTheCallback) << "the callback runs while the number still shows";
  EXPECT_EQ(n->parent(), nullptr);
  // The row is emptied as well, so the pictures do not stay attached to a number that someone
  // still holds.
  EXPECT_EQ(n->row()->numChildren(), 0);
  advance(1000);
  EXPECT_EQ(ended, 1);
}

TEST_F(PopNumberTest, APopWhoseTweenIsMissingEndsAtOnce) {
  doc.load_string("<tweens/>");
  // Without this, a script cached from the earlier document could still run and the missing tween
  // would go unnoticed.
  TweenMaker::clearScriptCache();
  platform::runtime::TraceCapture traces;
  auto parent = std::make_shared<platform::display::Sprite>();
  auto n = PopNumber::createResNumber(5, 1);
  parent->addChild(n);
  int ended = 0;
  // The parent is not on the stage and no time is advanced, so the end must come from popUp
  // itself.
  n->popUp([&] { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(n->parent(), nullptr);
  EXPECT_TRUE(traces.contains("PopNumber: the tween \"SourceNumber\" does not run"));
}
