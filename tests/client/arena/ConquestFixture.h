/*
 * Sets up what an arena, raid or city controller needs without a server or a screen. A test fills
 * the models or pushes a message, calls a controller from make, then reads asked, notices and
 * sentOf; pressOk carries on past a confirm box. Tables and texts are built before the models and
 * the context after them, and teardown runs in reverse, so the pointers the context holds stay
 * valid while it lives.
 */
#pragma once
// The arena, raid and city controllers on a test context: the lord, the
// clocks, the three models and the sample tables, boxes that record what
// they are asked and keep their OK actions, and hooks that record the rest.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include "ArenaFixture.h"
#include "client/controller/arena/Hooks.h"
#include "client/controller/military/Boxes.h"
#include "client/model/ArenaModel.h"
#include "client/model/AttackCityModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelFactory.h"
#include "client/model/ModelManager.h"
#include "client/model/RobModel.h"
#include "client/model/SystemModel.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "support/TestContext.h"

namespace arena_test {

using namespace quorvel;

// The city Luoyang of arenaTables has needRepuLevel 2, which here is the row with value 100.
inline std::string conquestTables() {
  return arenaTables() +
         cfg({"<repuLevel>", "[key:int,value:int,name:String,level:int]", "{1;0;Private;1}",
              "{2;100;Captain;2}", "{3;1000;General;3}", "<initValue>",
              "[key:int,actionPoint:int,actPtIncLevel:int,actPtIncNum:int]", "{0;40;10;5}"});
}

// Each text is its key with its placeholders, so a box names what it says.
inline const pugi::xml_document& textDocument() {
  // Built on the first call and shared by later fixtures; a key not listed below has no text.
  static pugi::xml_document doc;
  if (!doc.first_child()) {
    std::string xml = "<texts>";
    for (const char* key :
         {"RefreshArenaTargetsTip", "AddArenaTimesTip", "NoArmyUnit", "MainMessage2",
          "MainMessage3", "RobCost", "RobErr1", "RobErr2", "RobErr3", "NotEnoughActionPoint",
          "AutoAllocFail", "AttackCityRepuLimit", "AttackCityCostTip", "AttackSecondCityTip"})
      xml += std::string("<text key=\"") + key + "\" value=\"" + key + " {0} {1}\"/>";
    xml += "</texts>";
    doc.load_string(xml.c_str());
  }
  return doc;
}

class ConquestFixture {
 public:
  ConquestFixture() {
    context.ctx.modelsPtr = &models;
    context.ctx.tablesPtr = &tables;
    context.ctx.textsPtr = &texts;
    lord = models.junZhuModel();
    system = models.systemModel();
    system->setServerTime(1'800'000'000'000);
    // This is 9007199254740993, which a double would round to 9007199254740992.
    lord->setId(kLord);
    lord->setLevel(50);
    // The cancel action is dropped, so a test can press OK but not Cancel.
    boxes.confirm = [this](const std::string& text, std::function<void()> ok,
                           std::function<void()>) {
      asked.push_back(text);
      // okActions grows only here, while asked also takes the other boxes and some hooks, so their
      // indices need not match.
      okActions.push_back(std::move(ok));
    };
    boxes.simple = [this](const std::string& text) { asked.push_back("simple:" + text); };
    boxes.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    hooks.notice = [this](const std::string& text) { notices.push_back(text); };
    // A fixed answer: a test that needs another replaces the hook before make, which hands the
    // hooks to the controller.
    hooks.inCity = [] { return true; };
    // Reads the member when called, so a test may change activeArmy after make; shortType works
    // the same way.
    hooks.hasActiveArmy = [this] { return activeArmy; };
    hooks.allUnitsFull = [] { return false; };
    hooks.showFormation = [this] { asked.push_back("formation"); };
    hooks.buyActionPoint = [this] { asked.push_back("buy action points"); };
    hooks.autoAllocArmy = [this] { return shortType; };
    hooks.showBarracks = [this] { asked.push_back("barracks"); };
    hooks.updateSourceBar = [this] { ++sourceBarUpdates; };
  }
  // A controller made as the manager makes it, with the recording boxes and hooks.
  template <typename C>
  std::shared_ptr<C> make() {
    auto c = std::make_shared<C>();
    c->setContext(&context.ctx);
    c->setBoxes(boxes);
    c->setHooks(hooks);
    // Last, so that reset finds the context, boxes and hooks in place.
    c->reset();
    return c;
  }
  void push(const google::protobuf::Message& m) { context.source.deliverCopy(m); }
  // OK on the box asked for last.
  void pressOk() { okActions.back()(); }
  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    return context.sentOf<T>();
  }

  // Beyond 2^53: a real would name another lord.
  static constexpr int64_t kLord = (int64_t{1} << 53) + 1;

  // Declared first, so it exists before the models are made and outlives them.
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  utils::DataTable tables{conquestTables()};
  utils::TextTable texts{textDocument()};
  // Makes these tables and texts the ones the models look up; it must follow both and come before
  // models.
  model::TableSource::Use use{&tables, &texts};
  model::ModelManager models{model::ModelRegistry{
      {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
      {"System", model::modelFactory<model::SystemModel>("System")},
      {"Military", model::modelFactory<model::MilitaryModel>("Military")},
      {"Arena", model::modelFactory<model::ArenaModel>("Arena")},
      {"Rob", model::modelFactory<model::RobModel>("Rob")},
      {"AttackCity", model::modelFactory<model::AttackCityModel>("AttackCity")}}};
  quorvel::testing::TestContext context;
  std::shared_ptr<model::JunZhuModel> lord;
  std::shared_ptr<model::SystemModel> system;
  controller::military::Boxes boxes;
  controller::arena::Hooks hooks;
  bool activeArmy = true;
  int shortType = 0;
  int sourceBarUpdates = 0;
  std::vector<std::string> asked;
  // pressOk runs the last one and leaves it here: a confirm box must have been asked for first,
  // and a second press with no new box runs the same action again.
  std::vector<std::function<void()>> okActions;
  std::vector<std::string> notices;
};

}  // namespace arena_test
