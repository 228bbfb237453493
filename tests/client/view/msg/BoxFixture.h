#pragma once
// The boxes on the real screen manager: the nine layers on a stage on the
// manual clock, the pack's own layouts (assets/ui) and texts, a plain screen
// "Screen" on layer 4 beneath, and the message controller on a context made
// of them, with the main screen's controller for its message list.
// Buttons are pressed as the player does, by a touch through the stage.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "client/Constants.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/FakeMessageSource.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/MessageController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/TextTable.h"
#include "client/view/PackLayoutHost.h"
#include "client/view/ViewManager.h"
#include "client/view/ViewTestSupport.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/ui/Button.h"
#include "support/TestContext.h"

namespace box_test {

// Builds the pack's layout of a name when there is one, else the fixture's.
class PackHost : public view_test::PackLayoutHost {
 public:
  std::shared_ptr<platform::display::Container> buildLayout(const std::string& layoutName,
                                                            const std::string& viewName) override {
    auto built = PackLayoutHost::buildLayout(layoutName, viewName);
    return built ? built : TestHost::buildLayout(layoutName, viewName);
  }
  void convertLayout(const std::string& layoutName) override {
    try {
      PackLayoutHost::convertLayout(layoutName);
    } catch (const std::exception&) {
      TestHost::convertLayout(layoutName);
    }
  }
};

inline quorvel::utils::TextTable& packTexts() {
  static quorvel::utils::TextTable table = [] {
    pugi::xml_document doc;
    doc.load_file(QV_SOURCE_DIR "/assets/data/texts.xml");
    return quorvel::utils::TextTable(doc);
  }();
  return table;
}

class BoxFixture : public motion_test::StageFixture {
 protected:
  BoxFixture() {
    quorvel::utils::LayoutGlue::installWithTheme(
        [](const std::string&) { return std::shared_ptr<platform::display::Texture>(); });
    for (int i = 0; i < quorvel::Constants::LayerCount; ++i) {
      auto layer = std::make_shared<platform::display::Sprite>();
      stage().addChild(layer);
      host.layers.push_back(layer);
    }
    quorvel::view::View::setHost(&host);
    registry = quorvel::Constants::ViewTypes();
    registry["Screen"] = {
        [] { return std::make_shared<view_test::TestView>("Screen", "test_view"); }, "test_view"};
    views = std::make_unique<quorvel::view::ViewManager>(registry);
    models = std::make_unique<quorvel::model::ModelManager>(quorvel::model::ModelRegistry{
        {"JunZhu", quorvel::model::modelFactory<quorvel::model::JunZhuModel>("JunZhu")}});
    context.ctx.screensPtr = views.get();
    context.ctx.modelsPtr = models.get();
    context.ctx.textsPtr = &packTexts();
    controllers = std::make_unique<quorvel::controller::ControllerManager>(
        &context.ctx,
        quorvel::controller::ControllerRegistry{
            {"MainViews",
             quorvel::controller::controllerFactory<quorvel::controller::MainViewsController>(
                 "MainViews")}});
    context.ctx.controllersPtr = controllers.get();
    messages = context.make<quorvel::controller::MessageController>();
  }
  ~BoxFixture() override {
    messages.reset();
    controllers.reset();
    views.reset();
    quorvel::view::View::setHost(nullptr);
    quorvel::utils::LayoutGlue::install(nullptr);
  }

  // The main screen's message list, oldest first.
  std::vector<std::string> mainMessages() {
    const auto& kept = controllers->mainViewController()->messages();
    return {kept.begin(), kept.end()};
  }

  // A tap at the centre of the control: began and ended through the stage.
  void tap(const platform::display::DisplayObject& control, int64_t id = 1) {
    const auto b = control.getBounds(nullptr);
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    stage().processTouch(id, platform::display::TouchPhase::Began, x, y, 0);
    stage().processTouch(id, platform::display::TouchPhase::Ended, x, y, 0);
  }
  void touch(const platform::display::DisplayObject& control, platform::display::TouchPhase phase,
             int64_t id = 1) {
    const auto b = control.getBounds(nullptr);
    stage().processTouch(id, phase, b.x + b.width / 2, b.y + b.height / 2, 0);
  }

  PackHost host;
  std::map<std::string, quorvel::view::ViewType> registry;
  std::unique_ptr<quorvel::view::ViewManager> views;
  std::unique_ptr<quorvel::model::ModelManager> models;
  quorvel::testing::TestContext context;
  quorvel::testing::FakeMessageSource& source = context.source;
  std::unique_ptr<quorvel::controller::ControllerManager> controllers;
  std::shared_ptr<quorvel::controller::MessageController> messages;
};

}  // namespace box_test
