#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Quad.h"

using namespace platform::display;

namespace {
template <typename T, typename... Args>
std::shared_ptr<T> named(const std::string& name, Args&&... args) {
  auto o = std::make_shared<T>(std::forward<Args>(args)...);
  o->name = name;
  return o;
}
}  // namespace

// root
// ├─ Panel_A (Sprite)
// │  ├─ Deep (Quad)         the deeper of two objects named "Deep"
// │  └─ Panel_B (Sprite)
// │     └─ Btn_Ok (Quad)
// ├─ Lab_Text (Quad)
// └─ Panel_C (Sprite)
//    └─ Deep (Sprite)       ... and a later sibling's child at the same level
TEST(ContainerFind, FindsByNameLevelByLevelAndChecksTheType) {
  auto root = std::make_shared<Sprite>();
  auto panelA = named<Sprite>("Panel_A");
  auto deepQuad = named<Quad>("Deep", 1, 1);
  auto panelB = named<Sprite>("Panel_B");
  auto ok = named<Quad>("Btn_Ok", 1, 1);
  auto text = named<Quad>("Lab_Text", 1, 1);
  auto panelC = named<Sprite>("Panel_C");
  auto deepSprite = named<Sprite>("Deep");
  root->addChild(panelA);
  panelA->addChild(deepQuad);
  panelA->addChild(panelB);
  panelB->addChild(ok);
  root->addChild(text);
  root->addChild(panelC);
  panelC->addChild(deepSprite);

  EXPECT_EQ(root->findChild<Quad>("Lab_Text"), text);
  EXPECT_EQ(root->findChild<Quad>("Btn_Ok"), ok);
  EXPECT_EQ(root->findChild<Sprite>("Panel_B"), panelB);
  EXPECT_EQ(root->findChild("Btn_Ok"), ok);  // untyped: any display object
  // The first of a name in breadth-first order wins, whatever its type.
  EXPECT_EQ(root->findChild<Quad>("Deep"), deepQuad);
  EXPECT_EQ(root->findChild<Sprite>("Deep"), nullptr);
  // Wrong type, unknown name, the empty name, and the container itself.
  EXPECT_EQ(root->findChild<Sprite>("Btn_Ok"), nullptr);
  EXPECT_EQ(root->findChild<Quad>("Nothing"), nullptr);
  EXPECT_EQ(root->findChild(""), nullptr);
  root->name = "Root";
  EXPECT_EQ(root->findChild("Root"), nullptr);
  // A subtree answers for itself only.
  EXPECT_EQ(panelC->findChild<Quad>("Btn_Ok"), nullptr);
  EXPECT_EQ(panelA->findChild<Quad>("Btn_Ok"), ok);
}

TEST(ContainerFind, ANearerObjectOfTheNameWinsOverADeeperEarlierOne) {
  auto root = std::make_shared<Sprite>();
  auto first = std::make_shared<Sprite>();
  auto deep = named<Quad>("X", 1, 1);
  auto near = named<Quad>("X", 1, 1);
  root->addChild(first);
  first->addChild(deep);
  root->addChild(near);
  EXPECT_EQ(root->findChild<Quad>("X"), near);
}
