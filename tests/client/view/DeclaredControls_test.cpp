// Every registered screen against the sample pack's layout of its key: the
// layout is there, and so is each control the screen declares, with its
// declared type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/view/PackLayoutHost.h"
#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace view_test {
namespace {

using DeclaredControlsTest = PackViewFixture;

TEST_F(DeclaredControlsTest, EveryRegisteredScreenFindsEachDeclaredControlInItsLayout) {
  for (const auto& [key, type] : quorvel::Constants::ViewTypes()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(type.clazz);
    auto view = type.clazz();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name, key);  // a screen is named by its registry key
    // Every registered screen has its layout in the pack, declared controls or none.
    auto tree = pack.buildLayout(view->xmlFileName(), key);
    ASSERT_TRUE(tree) << "the pack has no layout " << view->xmlFileName();
    std::vector<std::string> problems;
    for (const auto& p : view->checkBindings(*tree)) problems.push_back(p.describe());
    EXPECT_EQ(problems, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace view_test
