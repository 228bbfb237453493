/*
 * Tests a registry that makes objects by key from a map of factories, resets each one when it is
 * made and hands out the same object afterwards. The fixture's factories count in made what they
 * create, while each Thing counts its own resets, and the tests compare these counts. The factory
 * of Asking calls back into the registry through self, so a test must set self before that key is
 * asked for or resetAll runs.
 */
#include "client/utils/Registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

using quorvel::utils::Registry;

namespace {

struct Thing {
  virtual ~Thing() = default;
  // The count goes up before the hook runs, so a reset that throws is counted as well.
  virtual void reset() {
    ++resets;
    if (onReset) onReset();
  }
  int resets = 0;
  std::function<void()> onReset;
};
// Differs from Thing in type alone, which is what getAs has to tell apart.
struct Special : Thing {};

struct RegistryTest : ::testing::Test {
  int made = 0;
  bool failReset = false;
  // Set after construction, since the registry needs the factories first; the hook reads it only
  // when it runs.
  Registry<Thing>* self = nullptr;
  std::shared_ptr<Thing> seenInReset;

  Registry<Thing>::Factories factories() {
    return {
        {"Plain",
         [this] {
           ++made;
           return std::make_shared<Thing>();
         }},
        {"Special",
         [this] {
           ++made;
           return std::make_shared<Special>();
         }},
        // Its reset asks the registry for itself, and may throw.
        {"Asking",
         [this] {
           ++made;
           auto t = std::make_shared<Thing>();
           // Captures the fixture and not t: a hook holding its own object's shared_ptr would keep
           // that object alive for ever.
           t->onReset = [this] {
             seenInReset = self->get("Asking");
             if (failReset) throw std::runtime_error("broken table");
           };
           return t;
         }},
        {"Empty", [] { return std::shared_ptr<Thing>(); }},
        {"Unset", nullptr},
    };
  }
};

}  // namespace

TEST_F(RegistryTest, MakesOnDemandOnceAndRunsTheResetOfTheConcreteObject) {
  Registry<Thing> registry("widget", factories());
  self = &registry;
  EXPECT_EQ(registry.size(), 0u);
  auto plain = registry.get("Plain");
  EXPECT_EQ(plain->resets, 1);
  EXPECT_EQ(registry.get("Plain"), plain);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(registry.has("Plain"));
  EXPECT_FALSE(registry.has("Special"));

  // Stored before its reset: a reset that asks for its own key gets the
  // object being made instead of making another.
  auto asking = registry.get("Asking");
  EXPECT_EQ(seenInReset, asking);
  EXPECT_EQ(made, 2);

  EXPECT_NE(registry.getAs<Special>("Special"), nullptr);
  // Plain, Asking and Special.
  EXPECT_EQ(registry.size(), 3u);
}

TEST_F(RegistryTest, ErrorsNameTheKeyAndStoreNothing) {
  Registry<Thing> registry("widget", factories());
  self = &registry;
  struct Case {
    const char* key;
    std::function<void()> call;
    std::string message;
  } cases[] = {
      {"Nope", [&] { registry.get("Nope"); }, "No widget class registered for key: Nope"},
      {"Unset", [&] { registry.get("Unset"); }, "No widget class registered for key: Unset"},
      {"Empty", [&] { registry.get("Empty"); }, "The factory of widget Empty made nothing"},
      {"Plain", [&] { registry.getAs<Special>("Plain"); },
       "Widget Plain is not of the requested class"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.key;
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(registry.size(), 1u);  // only Plain, made before its class was refused
  EXPECT_THROW(registry.get("Nope"), std::invalid_argument);
  EXPECT_THROW(registry.get("Empty"), std::runtime_error);
  EXPECT_THROW(registry.getAs<Special>("Plain"), std::logic_error);

  // A reset that throws leaves nothing behind; the next ask makes a new one.
  failReset = true;
  EXPECT_THROW(registry.get("Asking"), std::runtime_error);
  EXPECT_FALSE(registry.has("Asking"));
  failReset = false;
  auto again = registry.get("Asking");
  // seenInReset kept the failed object alive until this reset replaced it, yet the registry did
  // not hand that one out again.
  EXPECT_EQ(again->resets, 1);
  // Plain, the Asking whose reset threw, and its successor. The factory of Empty does not count.
  EXPECT_EQ(made, 3);
}

TEST_F(RegistryTest, ResetAllResetsTheExistingAndMakesTheMissing) {
  // resetAll makes what is missing, so the two keys that cannot yield an object are taken out
  // first.
  auto table = factories();
  table.erase("Empty");
  table.erase("Unset");
  Registry<Thing> registry("widget", table);
  self = &registry;
  auto plain = registry.get("Plain");
  registry.resetAll();
  EXPECT_EQ(registry.get("Plain"), plain);
  // One reset when it was made and one from resetAll.
  EXPECT_EQ(plain->resets, 2);
  EXPECT_EQ(registry.size(), 3u);
  // An object that resetAll itself makes is reset once, not once for the making and again for the
  // round.
  EXPECT_EQ(registry.get("Special")->resets, 1);
  registry.resetAll();
  EXPECT_EQ(plain->resets, 3);
  EXPECT_EQ(registry.get("Special")->resets, 2);
  // The second round found all three in place and made nothing.
  EXPECT_EQ(made, 3);
}
