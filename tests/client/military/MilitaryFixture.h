/*
 * Lets a test drive the controller without a server or a screen. Messages go in through push and
 * the helpers built on it, the controller writes them into the models, and the requests it sends
 * are read back with sentOf. The city's answers are looked up in the maps at each call, so a test
 * may change them midway. Box callbacks wait in vectors until the test runs them, which allows
 * several boxes to be open before one is confirmed.
 */
#pragma once
// The military controller on a test context: the lord, the system clock and
// the military model, a small set of tables, a city whose sciences and
// levels the test sets, and boxes that record what they were asked and
// keep their OK actions for the test to press.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/controller/MilitaryController.h"
#include "client/model/ArmyModel.h"
#include "client/model/ArmyUnitModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelFactory.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "support/TestContext.h"

namespace military_test {

using namespace quorvel;

// Tables in the cfg format (CR LF line ends).
inline std::string cfg(std::initializer_list<const char*> lines) {
  std::string out;
  // The last line gets its line end too, so a table's final row is closed like the others.
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

// The model and screen tests read these tables as well, so a changed number shifts expected values
// there. Several rows depend on each other: 10001 is reborn as 10501, whose superGeneral row names
// 10001 in turn, and army record 5 is reached through a science, not as a type of its own.
inline std::string sampleTables() {
  return cfg({
      "<general>",
      "[tid:int,name:String,figure:int,type:int,force:int,brains:int,command:int,quality:int,"
      "priceMoney:int,priceGold:int,armyType:int,strenAddPoint:int,strenAddPoint2:int,"
      "fireItem:int,fireItemNum:int,rebirthId:int]",
      "{10001;Guan;12;1;90;40;70;4;1000;0;1;5;2;2001;5;10501}",
      "{10002;Zhuge;7;2;30;100;60;5;0;200;3;4;1;0;0;0}",
      "{10003;Zhang;3;1;80;20;30;2;500;0;2;3;1;0;0;0}",
      "{10501;Guan Super;112;1;120;50;90;5;0;0;1;0;0;0;0;0}",
      "{10006;Sun;9;3;40;40;90;3;500;0;1;4;0;0;0;0}",
      "{10007;Ma;14;1;85;20;40;3;500;0;1;6;0;0;0;0}",
      "<superGeneral>",
      "[tid:int,needGeneral:int,strenIncMainAttr:int,strenIncSubAttr:int,strenItem:int,"
      "strenItemNum:int,item:int,itemNum:int,money:int,iron:int,food:int,incMainAttr:int,"
      "incSubAttr:int]",
      "{10501;10001;9;4;2014;1;2014;3;1000;1000;1000;20;10}",
      "<skill>",
      "[tid:int,icon:int,desc1:String,desc2:String,desc3:String]",
      "{4001;15;Cleave;Strikes a row;Once a fight}",
      "<army>",
      "[tid:int,name:String,attack:int,defence:int,hp:int,recruitCost:int]",
      "{1;Spear;10;10;11;10}",
      "{2;Blade;12;8;10;8}",
      "{3;Bow;15;5;10;12}",
      "{5;Blade II;100;20;30;9}",
      "<barracks>",
      "[level:int,armys,armyRecruitSpeedUp,speedUpCost]",
      "{1;[1,2,3];0;1}",
      "{5;[1,2,3];0.25;7}",
      "{6;[1,2,3];1;7}",
      "<repuLevel>",
      "[id:int,value:int,name:String,level:int]",
      "{1;0;Commoner;1}",
      "{2;100;Elder;2}",
      "<recruit>",
      "[level:int,goldRefreshCost,probDesc]",
      "{0;[90,95];[1,2,3,4,5]}",
      "{1;[10,30];[1,2,3]}",
  });
}

class MilitaryFixture {
 public:
  // The context gets its models and tables before the controller is made on it, and the city and
  // boxes are in place before the closing reset. Lord level 5 gives a unit capacity of 500, on
  // which the allocation cases rely.
  MilitaryFixture() : tables(sampleTables()) {
    context.ctx.modelsPtr = &models;
    context.ctx.tablesPtr = &tables;
    lord = models.junZhuModel();
    system = models.systemModel();
    military = models.militaryModel();
    // A fixed time well above zero, so that finish times can be set as offsets from it.
    system->setServerTime(1'000'000'000);
    lord->setLevel(5);
    ctl = context.make<controller::MilitaryController>();
    controller::military::City city;
    city.generalCapacity = [this] { return capacity; };
    // A building without an entry is level 1, so barracks read record 1 unless a test sets another
    // level.
    city.buildingLevel = [this](int id) { return levels.count(id) ? levels[id] : 1; };
    city.isBuildingInQueue = [](int) { return false; };
    // A science without an entry is reported as not researched, which differs from one at level 0.
    city.science = [this](int id) -> std::optional<model::MilitaryLinks::Science> {
      auto it = sciences.find(id);
      if (it == sciences.end()) return std::nullopt;
      return it->second;
    };
    city.model = [this] { return building; };
    // Clears the barracks that messages have hung under building when the controller starts a new
    // session.
    city.startOver = [this] { building->reset(); };
    ctl->setCity(city);
    controller::military::Boxes boxes;
    // Both callbacks are kept and nothing runs by itself. The indexes of okActions match those of
    // closeActions but not those of asked, which also records the other boxes.
    boxes.confirm = [this](const std::string& text, std::function<void()> ok,
                           std::function<void()> close) {
      closeActions.push_back(std::move(close));
      asked.push_back(text);
      okActions.push_back(std::move(ok));
    };
    boxes.simple = [this](const std::string& text) { asked.push_back("simple:" + text); };
    boxes.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    boxes.notEnoughMoney = [this](int n) { asked.push_back("money:" + std::to_string(n)); };
    // Recorded as "buy:name:icon:ms:food"; of the price, just the food part is written down.
    boxes.buy = [this](const std::string& name, int icon, int64_t ms,
                       const utils::Value::Record& price, std::function<void(int)> ok) {
      asked.push_back("buy:" + name + ":" + std::to_string(icon) + ":" + std::to_string(ms) + ":" +
                      std::to_string(price.at("food").asInt()));
      quantityActions.push_back(std::move(ok));
    };
    ctl->setBoxes(boxes);
    ctl->reset();
  }

  void push(const google::protobuf::Message& m) { context.source.deliverCopy(m); }

  // Attributes not set here stay absent from the message, so a push to an existing general leaves
  // them alone. State is a set of bits: 1 is in a unit, 2 is training, and the position is sent
  // only with bit 1. The callback runs last and can override what was set before.
  void general(int64_t iid, int tid, int level = 1, int state = 0, int pos = 0,
               std::function<void(::xp::data::General&)> more = nullptr) {
    ::xp::data::General g;
    g.set_iid(iid);
    g.set_tid(tid);
    g.set_level(level);
    g.set_state(state);
    if (state & 1) g.set_armyunitpos(pos);
    if (more) more(g);
    push(g);
  }
  void army(int type, int available, int total) {
    ::xp::data::Army a;
    a.set_armytype(type);
    a.set_available(available);
    a.set_total(total);
    push(a);
  }
  // Position -1 is the reinforcement; general 0 leaves the unit unmanned.
  void unit(int pos, int64_t general, int type, int num) {
    ::xp::data::ArmyUnit u;
    u.set_pos(pos);
    u.set_general(general);
    u.set_armytype(type);
    u.set_armynum(num);
    push(u);
  }
  // Pushes n unmanned units at positions 0 to n - 1.
  void gridOf(int n) {
    for (int pos = 0; pos < n; ++pos) unit(pos, 0, 0, 0);
  }

  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    return context.sentOf<T>();
  }
  // Boxes count from 0 over the whole test and are not removed once pressed. An index without a
  // box throws std::out_of_range, which fails the test.
  void pressOk(size_t i = 0) { okActions.at(i)(); }

  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  utils::DataTable tables;
  // The context holds plain pointers to tables and models. Both are declared before it and the
  // controller after it, so destruction in reverse order ends the users first.
  model::ModelManager models{
      model::ModelRegistry{{"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
                           {"System", model::modelFactory<model::SystemModel>("System")},
                           {"Military", model::modelFactory<model::MilitaryModel>("Military")}}};
  quorvel::testing::TestContext context;
  std::shared_ptr<model::JunZhuModel> lord;
  std::shared_ptr<model::SystemModel> system;
  std::shared_ptr<model::MilitaryModel> military;
  // Stands for the city's model; a pushed barracks appears under it by name, such as "barracks13".
  std::shared_ptr<model::Model> building = model::Model::create<model::Model>("Building");
  std::shared_ptr<controller::MilitaryController> ctl;
  int capacity = 20;
  std::map<int, int> levels;
  // By science id, holding a level and a value; {3, 5} under id 5 puts the blade research at level
  // 3 and names army record 5.
  std::map<int, model::MilitaryLinks::Science> sciences;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> okActions;
  std::vector<std::function<void()>> closeActions;
  // OK actions of the buy boxes, called with the number of soldiers chosen; kept apart from
  // okActions, so each has its own indexes.
  std::vector<std::function<void(int)>> quantityActions;
};

}  // namespace military_test
