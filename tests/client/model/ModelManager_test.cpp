/*
 * Checks that a model manager builds each model from a table of factories when it is first asked
 * for, hands back the same object afterwards, rejects keys and classes that do not fit, and resets
 * its models in place. Each test makes its own manager over registry(), which offers two small
 * concrete models and a bare Model. The concrete reset() overrides leave a counter or starting
 * values behind, so a test can tell which reset ran and how often.
 */
#include "client/model/ModelManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace quorvel::model;
using quorvel::utils::Value;

namespace {
// Stand-ins registered under two real keys; the typed accessors take them as
// their class.
class TestSystemModel : public Model {
 public:
  explicit TestSystemModel(std::string name) : Model(std::move(name)) {}
  // Keeps its server entries across a restart: no base reset.
  void reset() override {
    // Both starting values are falsy, so setValue deletes the keys instead of storing them, and
    // getValue answers null after a reset.
    setValue("serverTime", 0);
    setValue("hasEnterGame", false);
  }
};
class TestJunZhuModel : public Model {
 public:
  explicit TestJunZhuModel(std::string name) : Model(std::move(name)) {}
  void reset() override {
    Model::reset();
    ++resets;
    setValue("level", 1);
  }
  // Set to 0 by the constructor, before the second stage calls reset(), so a freshly created model
  // reads 1.
  int resets = 0;
};

ModelRegistry registry() {
  return {
      {"System", modelFactory<TestSystemModel>("System")},
      {"JunZhu", modelFactory<TestJunZhuModel>("JunZhu")},
      {"Plain", modelFactory<Model>("Plain")},
  };
}
}  // namespace

TEST(ModelManager, CreatesOnFirstUseAndKeepsTheSameObject) {
  ModelManager manager(registry());
  EXPECT_FALSE(manager.hasModel("JunZhu"));
  auto junZhu = manager.junZhuModel<TestJunZhuModel>();
  ASSERT_NE(junZhu, nullptr);
  EXPECT_EQ(junZhu->name(), "JunZhu");
  EXPECT_EQ(junZhu->resets, 1);  // two-stage construction ran the concrete reset
  EXPECT_EQ(junZhu->getValue("level"), Value(1));
  EXPECT_EQ(manager.junZhuModel<TestJunZhuModel>(), junZhu);
  EXPECT_EQ(manager.getModel("JunZhu"), junZhu);
  EXPECT_FALSE(manager.hasModel("System"));
}

TEST(ModelManager, UnknownKeyIsAnErrorAndStoresNothing) {
  ModelManager manager(registry());
  EXPECT_THROW(manager.getModel("Nope"), std::invalid_argument);
  EXPECT_FALSE(manager.hasModel("Nope"));
  // The key is known here but its factory makes a bare Model, so the typed accessor has no
  // TestJunZhuModel to return.
  EXPECT_THROW(manager.getModelAs<TestJunZhuModel>("Plain"), std::logic_error);
}

TEST(ModelManager, ResetAllResetsEveryModelAndCreatesTheMissingOnes) {
  ModelManager manager(registry());
  auto system = manager.systemModel<TestSystemModel>();
  system->addSubModel("server", Model::create<Model>("server0"));
  system->setValue("serverTime", 12345);
  system->setValue("hasEnterGame", true);
  auto junZhu = manager.junZhuModel<TestJunZhuModel>();
  junZhu->setValue("level", 30);
  junZhu->setValue("gold", 99);
  int changes = 0;
  // Attached after the writes of 30 and 99, so it counts only what resetAll() causes.
  junZhu->addEventListener(Model::CHANGE, [&](platform::display::Event&) { ++changes; }).detach();

  manager.resetAll();

  EXPECT_TRUE(manager.hasModel("Plain"));
  EXPECT_EQ(manager.systemModel<TestSystemModel>(), system);  // the same objects, listeners kept
  EXPECT_EQ(manager.junZhuModel<TestJunZhuModel>(), junZhu);
  // The child survives because TestSystemModel::reset() skips Model::reset(), which would have
  // forgotten it.
  EXPECT_EQ(system->getSubModels("server").size(), 1u);
  EXPECT_TRUE(system->getValue("serverTime").isNull());
  EXPECT_TRUE(system->getValue("hasEnterGame").isNull());
  EXPECT_EQ(junZhu->getValue("level"), Value(1));
  EXPECT_TRUE(junZhu->getValue("gold").isNull());
  EXPECT_EQ(changes, 1);  // the starting value written through setValue
}
