// A push of a long list to the game's features: the client started on the
// sample pack (headless, on the manual clock) and in the city of a lord, the
// screen that the push redraws open, and one message of each class whose
// lists hold 100,000 entries handed to the session's dispatcher as a frame's
// payload. Each benchmark reports the longest turn of the loop from the push
// to a second after it (the push's own turn, or a redraw that follows), in
// ms: what the player waits for before the next frame. Against it, the
// turn that the same payload cost before the lists were cut while reading:
// the contract's reader over the whole payload, which walked the entries up
// to its own bound and then refused the message. The table at the end has
// both for each class; the last line is the longest turn against the goal,
// the turn budget of 150 ms (on the sanitised build). Two pushes more: a
// fight and an arena record whose lists disagree in length, and a top ten
// with names of a megabyte, which is refused.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/Quorvel.h"
#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/ItemController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/LotteryController.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/RobController.h"
#include "client/controller/TaskController.h"
#include "client/net/XNet.h"
#include "client/scenes/Scene.h"
#include "client/view/ViewManager.h"
#include "client/xp/DecodeError.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Controllers = quorvel::controller::ControllerManager;

constexpr int kEntries = 100000;
constexpr double kBudgetMs = 150;

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The client past start-up and in the city of a lord of some standing, what
// its controllers send dropped.
class City {
 public:
  City() {
    namespace fs = std::filesystem;
    mSettings = fs::temp_directory_path() / ("qv_feature_pushes_" + std::to_string(::getpid()));
    fs::create_directories(mSettings);
    ::setenv("QUORVEL_SETTINGS_DIR", mSettings.c_str(), 1);
    platform::runtime::setTraceToStderr(false);
    mApp = std::make_unique<quorvel::Quorvel>(mRuntime, nullptr,
                                              std::string(QV_BINARY_DIR) + "/assets");
    {
      platform::runtime::TraceCapture traces;
      for (int ms = 0; ms < 20000 && !traces.contains("hand-over"); ms += 16) mRuntime.advance(16);
    }
    mGame = quorvel::Game::instance();
    if (!ready()) return;
    mGame->context().send = [](const google::protobuf::Message&) { return true; };
    mRuntime.advance(1000);
    mGame->viewManager()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
    mRuntime.advance(1000);
    ::xp::data::User lord;
    lord.set_id(10001);
    lord.set_name("lord");
    lord.set_head(1);
    lord.set_level(50);
    lord.set_gold(100000);
    lord.set_money(100000);
    lord.set_actionpoint(100);
    controllers().junZhuController()->updateJunZhuModel(&lord);
    controllers().buildingController()->showMainScene();
    mRuntime.advance(2000);
  }
  ~City() {
    mApp.reset();
    quorvel::scenes::Scene::releaseMainMapScene();
    std::error_code ec;
    std::filesystem::remove_all(mSettings, ec);
  }
  City(const City&) = delete;
  City& operator=(const City&) = delete;

  bool ready() const { return mGame && mGame->controllerManager() && mGame->session(); }
  Controllers& controllers() { return *mGame->controllerManager(); }

  // Puts the screen up, closing whatever else is open.
  void open(const std::function<void(Controllers&)>& screen) {
    mGame->viewManager()->batchCloseView(quorvel::Constants::ViewBatchClose_FORCE);
    mRuntime.advance(500);
    if (screen) screen(controllers());
    mRuntime.advance(1000);
  }

  // The payload handed on as a frame of the server's would be, then a
  // second of frames: the longest turn among them, in ms.
  double push(const std::string& bytes) {
    auto start = std::chrono::steady_clock::now();
    mGame->session()->dispatcher().dispatch(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            bytes.size(), mRuntime.clock().epochMs());
    double longest = msSince(start);
    mLastPushMs = longest;
    for (int t = 0; t < 60; ++t) {
      start = std::chrono::steady_clock::now();
      mRuntime.advance(16);
      longest = std::max(longest, msSince(start));
    }
    return longest;
  }
  // The push's own turn in the last push.
  double lastPushMs() const { return mLastPushMs; }

 private:
  platform::runtime::Runtime mRuntime{std::make_shared<platform::runtime::ManualClock>()};
  std::filesystem::path mSettings;
  std::unique_ptr<quorvel::Quorvel> mApp;
  quorvel::Game* mGame = nullptr;
  double mLastPushMs = 0;
};

City& city() {
  static auto* c = new City();  // kept to the end: the client's singletons outlive main
  return *c;
}

// Every single field of an entry set, varied by its index: small ids that
// name table records, larger ones for instance ids.
void fillEntry(Message& m, int i, int depth = 0) {
  const auto* d = m.GetDescriptor();
  const auto* r = m.GetReflection();
  for (int f = 0; f < d->field_count(); ++f) {
    const FieldDescriptor* field = d->field(f);
    if (field->number() == 1 || field->is_repeated()) continue;  // the type keeps its default
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&m, field, i % 50 + 1);
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&m, field, int64_t{i} + 1);
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&m, field, "n" + std::to_string(i % 100));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        r->SetFloat(&m, field, 0.5f);
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (depth < 2) fillEntry(*r->MutableMessage(&m, field), i, depth + 1);
        break;
      default:
        break;
    }
  }
}

// The class's message with its single fields set once and every list
// holding kEntries entries.
std::unique_ptr<Message> longMessage(const std::string& className) {
  const auto* d =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(className);
  std::unique_ptr<Message> m(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
  fillEntry(*m, 0);
  const auto* r = m->GetReflection();
  for (int f = 0; f < d->field_count(); ++f) {
    const FieldDescriptor* field = d->field(f);
    if (!field->is_repeated()) continue;
    for (int i = 0; i < kEntries; ++i) {
      if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
        fillEntry(*r->AddMessage(m.get(), field), i);
      else if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT32)
        r->AddInt32(m.get(), field, i % 50 + 1);
      else if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT64)
        r->AddInt64(m.get(), field, int64_t{i} + 1);
    }
  }
  return m;
}

// A fight whose lists disagree: one side's fighters by the hundred
// thousand, the other's two, and rounds whose skill targets come with
// 100,000 rows and a single column.
std::unique_ptr<Message> unequalFight() {
  auto fight = std::make_unique<::xp::data::FightResult>();
  fillEntry(*fight, 0);
  for (int i = 0; i < kEntries; ++i) fillEntry(*fight->add_p1fighters(), i % 9);
  for (int i = 0; i < 2; ++i) fillEntry(*fight->add_p2fighters(), i);
  for (int r = 0; r < 5; ++r) {
    auto* action = fight->add_rounds()->add_p1armyactions();
    fillEntry(*action, r);
    action->set_index(r);
    for (int i = 0; i < kEntries / 5; ++i) action->add_skilltargetx(i % 6);
    action->add_skilltargety(1);
  }
  return fight;
}

// Opponents far past the three slots, their ranks and scores out of step
// with the lord's own record.
std::unique_ptr<Message> unequalArena() {
  auto arena = std::make_unique<::xp::data::Arena>();
  fillEntry(*arena, 0);
  for (int i = 0; i < kEntries; ++i) {
    auto* target = arena->add_targets();
    fillEntry(*target, kEntries - i);
    target->set_rank(kEntries - i);
  }
  return arena;
}

// The top ten with a name of a megabyte among them, and one past the ten.
std::unique_ptr<Message> megabyteNames() {
  auto top = std::make_unique<::xp::data::ArenaTop10>();
  for (int i = 0; i < 12; ++i) {
    auto* player = top->add_players();
    fillEntry(*player, i);
    player->set_rank(i + 1);
    if (i == 4 || i == 11) player->set_name(std::string(1024 * 1024, 'n'));
  }
  return top;
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<Message>()> message;
  std::function<void(Controllers&)> screen;  // none: the city
};

std::unique_ptr<Message> longOf(const char* className) { return longMessage(className); }

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"ResList", [] { return longOf("xp.data.ResList"); }, nullptr},
      {"TrainRoomList", [] { return longOf("xp.data.TrainRoomList"); },
       [](Controllers& c) { c.buildingController()->showXiWuChangView(); }},
      {"ScienceList", [] { return longOf("xp.data.ScienceList"); },
       [](Controllers& c) { c.buildingController()->showXueFuView(); }},
      {"GeneralList", [] { return longOf("xp.data.GeneralList"); },
       [](Controllers& c) { c.militaryController()->showWuJiangLieBiaoView(); }},
      {"BarracksList", [] { return longOf("xp.data.BarracksList"); }, nullptr},
      {"ArmyList", [] { return longOf("xp.data.ArmyList"); },
       [](Controllers& c) { c.militaryController()->showBuZhenView(); }},
      {"ArmyUnitList", [] { return longOf("xp.data.ArmyUnitList"); },
       [](Controllers& c) { c.militaryController()->showBuZhenView(); }},
      {"FightResult", [] { return longOf("xp.data.FightResult"); }, nullptr},
      {"ItemList", [] { return longOf("xp.data.ItemList"); },
       [](Controllers& c) { c.itemController()->showBaoGuoView(); }},
      {"EquipList", [] { return longOf("xp.data.EquipList"); },
       [](Controllers& c) { c.itemController()->showBaoGuoView(); }},
      {"SFLotteryRank", [] { return longOf("xp.data.SFLotteryRank"); },
       [](Controllers& c) { c.lotteryController()->showZaDanPaiHangView(); }},
      {"Arena", [] { return longOf("xp.data.Arena"); },
       [](Controllers& c) { c.arenaController()->showJingJiChangView(); }},
      {"CityList", [] { return longOf("xp.data.CityList"); },
       [](Controllers& c) { c.attackCityController()->showGongChengLueDiView(); }},
      {"ArenaTop10", [] { return longOf("xp.data.ArenaTop10"); },
       [](Controllers& c) { c.arenaController()->showJingJiChangPaiMingView(); }},
      {"RobTargetList", [] { return longOf("xp.data.RobTargetList"); },
       [](Controllers& c) { c.robController()->showXinGongChengLueDiView(); }},
      {"TaskList", [] { return longOf("xp.data.TaskList"); },
       [](Controllers& c) { c.taskController()->showRenWuView(); }},
      {"FightResult, unequal lists", unequalFight, nullptr},
      {"Arena, unequal lists", unequalArena,
       [](Controllers& c) { c.arenaController()->showJingJiChangView(); }},
      {"ArenaTop10, 1 MB names", megabyteNames,
       [](Controllers& c) { c.arenaController()->showJingJiChangPaiMingView(); }},
  };
  return all;
}

struct Figures {
  double before = 0;
  double after = 0;
  double push = 0;  // of after, the push's own turn
};
std::vector<Figures>& figures() {
  static std::vector<Figures> all(cases().size());
  return all;
}

// The turn that the payload cost before: the contract's reader over all of
// it, into a new message, as the dispatcher read it then.
double readWhole(const Message& prototype, const std::string& bytes) {
  std::unique_ptr<Message> m(prototype.New());
  platform::runtime::TraceCapture quiet;
  const auto start = std::chrono::steady_clock::now();
  try {
    quorvel::xp::readMessage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *m);
  } catch (const quorvel::xp::DecodeError& e) {
    platform::runtime::trace(std::string("dispatch error DecodeError: ") + e.what());
  }
  return msSince(start);
}

void BM_LongPush(benchmark::State& state, size_t index) {
  City& c = city();
  if (!c.ready()) {
    state.SkipWithError("the client did not start");
    return;
  }
  const Case& k = cases()[index];
  const auto message = k.message();
  std::string bytes;
  if (!quorvel::xp::writeMessage(*message, bytes)) {
    state.SkipWithError("the message cannot be written");
    return;
  }
  c.open(k.screen);
  Figures& f = figures()[index];
  for (auto _ : state) {
    platform::runtime::TraceCapture quiet;
    const double turn = c.push(bytes);
    f.after = std::max(f.after, turn);
    f.push = std::max(f.push, c.lastPushMs());
    state.SetIterationTime(turn / 1000.0);
  }
  f.before = std::max(f.before, readWhole(*message, bytes));
  state.counters["longest_turn_ms"] = f.after;
  state.counters["push_ms"] = f.push;
  state.counters["before_ms"] = f.before;
  state.counters["payload_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}

const bool kRegistered = [] {
  for (size_t i = 0; i < cases().size(); ++i)
    benchmark::RegisterBenchmark(cases()[i].name, BM_LongPush, i)
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nLongest turn after a push of %d entries a list, ms:\n", kEntries);
  std::printf("%-28s %10s %10s %10s\n", "class", "before", "after", "its push");
  double longest = 0;
  for (size_t i = 0; i < cases().size(); ++i) {
    const Figures& f = figures()[i];
    if (f.after <= 0) continue;  // not run (a filter), or skipped
    std::printf("%-28s %10.1f %10.1f %10.1f\n", cases()[i].name, f.before, f.after, f.push);
    longest = std::max(longest, f.after);
  }
  std::printf("longest turn after any push: %.1f ms, goal %.0f ms on the sanitised build\n",
              longest, kBudgetMs);
  return 0;
}
