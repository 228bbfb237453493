// The formation screen open in the started client (the sample pack, headless
// on the manual clock, a stand-in session): a 12-unit `xp.data.ArmyUnitList`
// (nine units in the grid, three reinforcements, 81 figures) arrives and the
// screen is redrawn from it through the military controller, as in play; the
// units change their army type at each list, so every block is built anew.
// Against resetting the nine blocks alone with the same leaders, types and
// figures. What lies between the two is the model's copy of the units, the
// change records and the screen's cells, counters and markers. The ratio is
// the last line. (Measured: the list's units are applied one by one and each
// redraws the nine cells, so a list costs about twelve redraws; within each,
// most time goes to the soldiers' animation frames looked up by name in every
// atlas of the store.)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "client/Constants.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageSource.h"
#include "client/controller/MilitaryController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/objects/Army.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/ViewManager.h"
#include "client/view/military/BuZhenView.h"
#include "client/xp/ProtoEvent.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

using namespace quorvel;

namespace {

constexpr int kLevel = 30;               // a unit holds level x 100 soldiers
constexpr int kSoldiers = kLevel * 100;  // full: nine figures
constexpr int kGrid = 9, kReinforcements = 3;
constexpr int kFigures[] = {1, 2, 3, 4, 5, 6, 7, 8, 1};  // the leaders' portraits, by grid cell

// The session the controllers listen to: messages delivered by class name.
class Session : public controller::MessageSource {
 public:
  platform::runtime::Subscription addEventListener(const std::string& className,
                                                   Listener listener) override {
    auto& list = mListeners[className];
    if (!list) list = std::make_unique<List>();
    return list->add(std::move(listener));
  }
  void deliver(const google::protobuf::Message& m) {
    auto it = mListeners.find(m.GetDescriptor()->full_name());
    if (it == mListeners.end()) return;
    std::shared_ptr<google::protobuf::Message> copy(m.New());
    copy->CopyFrom(m);
    quorvel::xp::ProtoEvent event("0", std::move(copy), 0);
    it->second->dispatch("bench session", it->first, event);
  }

 private:
  using List = platform::runtime::ListenerList<const quorvel::xp::ProtoEvent&>;
  std::map<std::string, std::unique_ptr<List>> mListeners;
};

// The client started up to the login's hand-over, its login screens closed,
// the lord's generals, armies and units pushed and the formation open.
struct Client {
  platform::runtime::TraceCapture traces;
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  Quorvel app{runtime, nullptr, std::string(QV_BINARY_DIR) + "/assets"};
  Session session;
  Game* game = nullptr;
  view::military::BuZhenView* formation = nullptr;

  Client() {
    for (int ms = 0; ms < 20000 && !traces.contains("hand-over"); ms += 16) runtime.advance(16);
    game = Game::instance();
    if (!game || !game->controllerManager()) return;
    game->context().messagesPtr = &session;
    game->context().send = [](const google::protobuf::Message&) { return true; };
    runtime.advance(1000);
    game->viewManager()->batchCloseView(Constants::ViewBatchClose_FORCE);
    runtime.advance(1000);
    game->controllerManager()->resetAll();
    auto lord = game->modelManager()->junZhuModel();
    lord->setLevel(kLevel);
    lord->set(model::JunZhuModel::ArmyUnitNum, kGrid);
    lord->set(model::JunZhuModel::AlternateNum, kReinforcements);
    game->modelManager()->systemModel()->setServerTime(1'000'000'000);
    ::xp::data::GeneralList generals;
    for (int i = 0; i < kGrid + kReinforcements; ++i) {
      auto* g = generals.add_generals();
      g->set_iid(501 + i);
      g->set_tid(10001 + i % 7);
      g->set_level(20);
      g->set_state(1);
      g->set_armyunitpos(positionOf(i));
    }
    session.deliver(generals);
    ::xp::data::ArmyList armies;
    for (int type = 1; type <= 3; ++type) {
      auto* a = armies.add_armys();
      a->set_armytype(type);
      a->set_available(100000);
      a->set_total(200000);
    }
    session.deliver(armies);
    session.deliver(units(1));
    game->controllerManager()->militaryController()->showBuZhenView();
    runtime.advance(2000, 16);
    formation = dynamic_cast<view::military::BuZhenView*>(
        game->viewManager()->getInStageView(view::military::BuZhenView::Key).get());
  }

  // Units 0-8 in the grid, 9-11 the reinforcements (positions -1 to -3).
  static int positionOf(int unit) { return unit < kGrid ? unit : kGrid - 1 - unit; }

  static ::xp::data::ArmyUnitList units(int armyType) {
    ::xp::data::ArmyUnitList list;
    for (int i = 0; i < kGrid + kReinforcements; ++i) {
      auto* u = list.add_armyunits();
      u->set_pos(positionOf(i));
      u->set_general(501 + i);
      u->set_armytype(armyType);
      u->set_armynum(kSoldiers);
    }
    return list;
  }

  unsigned figuresShown() const {
    unsigned n = 0;
    for (int cell = 0; cell < kGrid; ++cell)
      if (auto army = formation ? formation->armyAt(cell) : nullptr) n += army->soldierCount();
    return n;
  }
};

Client& client() {
  static Client c;
  return c;
}

void BM_FormationRedrawnAfterUnitList(benchmark::State& state) {
  auto& c = client();
  if (!c.formation) return state.SkipWithError("the formation screen did not open");
  const ::xp::data::ArmyUnitList lists[] = {Client::units(2), Client::units(1)};
  size_t turn = 0;
  for (auto _ : state) {
    c.session.deliver(lists[turn++ % 2]);
    benchmark::DoNotOptimize(c.formation->armyAt(0));
  }
  if (c.figuresShown() != 81) state.SkipWithError("the formation does not show 81 figures");
}

void BM_NineBlocksReset(benchmark::State& state) {
  client();  // the soldiers' pictures and offsets as the game set them up
  std::shared_ptr<objects::Army> blocks[kGrid];
  for (int cell = 0; cell < kGrid; ++cell)
    blocks[cell] = utils::pool::ObjectPool::createArmy(kFigures[cell], 1, 9, 1);
  int type = 1;
  for (auto _ : state) {
    type = 3 - type;
    for (int cell = 0; cell < kGrid; ++cell) blocks[cell]->reset(kFigures[cell], type, 9, 1);
    benchmark::DoNotOptimize(blocks[0]->soldierCount());
  }
  for (auto& b : blocks) utils::pool::ObjectPool::releaseArmy(b);
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }
BENCHMARK(BM_FormationRedrawnAfterUnitList)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NineBlocksReset)->Apply(fastest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::runtime::setTraceToStderr(false);
  bench::RatioReporter reporter(
      {{"the formation redrawn after a 12-unit list, against its 9 "
        "blocks reset alone",
        "BM_FormationRedrawnAfterUnitList", "BM_NineBlocksReset", "report"}});
  return bench::runWithRatios(argc, argv, reporter);
}
