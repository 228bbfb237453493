// Each box's declared controls against its layout in the pack: every control
// it declares is there, of its kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/view/msg/BoxFixture.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"

using namespace quorvel::view::msg;

namespace {

class BoxLayoutTest : public box_test::BoxFixture {};

TEST_F(BoxLayoutTest, EveryBoundControlIsInThePacksLayout) {
  const std::shared_ptr<quorvel::view::View> boxes[] = {
      std::make_shared<TiShiView>(), std::make_shared<HuaFeiView>(), std::make_shared<ShuMuView>()};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box->name);
    auto tree = host.buildLayout(box->xmlFileName(), box->name);
    ASSERT_TRUE(tree);
    for (const auto& p : box->checkBindings(*tree)) ADD_FAILURE() << p.describe();
  }
  EXPECT_TRUE(host.buildLayout("Loading", "Loading"));
}

}  // namespace
