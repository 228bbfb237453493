// Each box's binding table against its layout in the pack: every control it
// binds is there, of its kind.
#include <gtest/gtest.h>

#include <string>

#include "client/view/msg/BoxFixture.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"

using namespace quorvel::view::msg;

namespace {

class BoxLayoutTest : public box_test::BoxFixture {};

TEST_F(BoxLayoutTest, EveryBoundControlIsInThePacksLayout) {
  struct Case {
    const char* layout;
    const quorvel::view::ViewBindings& table;
  } cases[] = {{"TiShi", TiShiView::bindings()},
               {"HuaFei", HuaFeiView::bindings()},
               {"ShuMu", ShuMuView::bindings()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    auto tree = host.buildLayout(c.layout, c.layout);
    ASSERT_TRUE(tree);
    for (const auto& p : c.table.check(*tree)) ADD_FAILURE() << p.describe();
  }
  EXPECT_TRUE(host.buildLayout("Loading", "Loading"));
}

}  // namespace
