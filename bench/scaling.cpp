// How operations on big collections grow with their count: each runs at 1k,
// 10k and 100k elements (some at 1M) and reports its time per element. A
// linear operation keeps about the same time per element at every count; a
// quadratic one shows ten times more per step. The last lines sum it up per
// operation, ending with the worst growth per tenfold step and, where an
// operation has one, the growth of its bare baseline.
//
// To measure another operation, write a function of benchmark::State that
// builds state.range(0) elements untimed (pause the timing), times the
// operation over all of them, and ends with perElement(state); then add one
// line below: QV_SCALING(BM_Name) or QV_SCALING_TO(BM_Name, 1000000).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "client/model/Model.h"
#include "client/xp/Dispatcher.h"
#include "platform/display/Container.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Scope.h"
#include "platform/runtime/Timers.h"

using quorvel::model::Model;
using namespace platform::display;

namespace {

constexpr const char* kPerElement = "time/elem";

// What addEventListener hands back, kept for as long as a listener should stay.
using Handle = decltype(std::declval<EventDispatcher&>().addEventListener("", nullptr));

// Items processed, and the time per element as an inverted rate (printed in
// seconds, e.g. "120ns").
void perElement(benchmark::State& state) {
  const auto n = state.range(0);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters[kPerElement] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Child names in the order a server sends ids it has no reason to sort:
// "item_" and an id, shuffled the same way on every run.
std::vector<std::string> shuffledNames(int64_t n) {
  std::vector<std::string> names;
  names.reserve(size_t(n));
  for (int64_t i = 0; i < n; ++i) names.push_back("item_" + std::to_string(100000 + i * 7));
  std::shuffle(names.begin(), names.end(), std::mt19937(42));
  return names;
}

std::vector<std::shared_ptr<Model>> children(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<Model>> out;
  out.reserve(names.size());
  for (const auto& name : names) out.push_back(Model::create<Model>(name));
  return out;
}

// Adds every child to one group, then reads the group once, as a screen does
// after a controller has filled the bag.
void BM_ModelAddSubModel(benchmark::State& state) {
  const auto names = shuffledNames(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto parent = Model::create<Model>("ItemSystem");
    auto kids = children(names);
    state.ResumeTiming();
    for (auto& kid : kids) parent->addSubModel("item", kid);
    benchmark::DoNotOptimize(parent->getSubModels("item").front());
    state.PauseTiming();
    parent.reset();
    kids.clear();
    state.ResumeTiming();
  }
  perElement(state);
}

void BM_ModelClearSubModels(benchmark::State& state) {
  const auto names = shuffledNames(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto parent = Model::create<Model>("ItemSystem");
    auto kids = children(names);
    for (auto& kid : kids) parent->addSubModel("item", kid);
    benchmark::DoNotOptimize(parent->getSubModels("item").front());
    state.ResumeTiming();
    parent->clearSubModels("item");
    state.PauseTiming();
    parent.reset();
    kids.clear();
    state.ResumeTiming();
  }
  perElement(state);
}

// The bare library work under the two above, on the same children: each
// stored under its name in the record type a model keeps, and listened to,
// then one sort of the list by name; and the record erased in that order,
// each listener removed. The model's growth can be no better than this.
void BM_BareRecordInsertAndSort(benchmark::State& state) {
  const auto names = shuffledNames(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto kids = children(names);
    auto record = std::make_unique<Model::Value::Record>();
    Model::Items list;
    std::vector<Handle> handles;
    handles.reserve(kids.size());
    state.ResumeTiming();
    for (auto& kid : kids) {
      record->emplace(kid->name(), Model::Value(kid));
      handles.push_back(kid->addEventListener(Model::CHANGE, [](Event&) {}));
      list.push_back(kid);
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return quorvel::model::compareCodeUnits(a->name(), b->name()) < 0;
    });
    benchmark::DoNotOptimize(list.front());
    state.PauseTiming();
    record.reset();
    list.clear();
    handles.clear();
    kids.clear();
    state.ResumeTiming();
  }
  perElement(state);
}

void BM_BareRecordErase(benchmark::State& state) {
  const auto names = shuffledNames(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto kids = children(names);
    auto record = std::make_unique<Model::Value::Record>();
    std::vector<Handle> handles;
    for (auto& kid : kids) {
      record->emplace(kid->name(), Model::Value(kid));
      handles.push_back(kid->addEventListener(Model::CHANGE, [](Event&) {}));
    }
    std::vector<Model*> inOrder;
    for (auto& kid : kids) inOrder.push_back(kid.get());
    std::sort(inOrder.begin(), inOrder.end(),
              [](const Model* a, const Model* b) { return a->name() < b->name(); });
    state.ResumeTiming();
    for (Model* kid : inOrder) {
      record->erase(kid->name());
      kid->removeEventListeners(Model::CHANGE);
    }
    state.PauseTiming();
    record.reset();
    handles.clear();
    kids.clear();
    state.ResumeTiming();
  }
  perElement(state);
}

// A container of n children, built untimed.
struct Rows {
  std::shared_ptr<Sprite> box = std::make_shared<Sprite>();
  std::vector<DisplayObjectPtr> rows;
  explicit Rows(int64_t n) {
    rows.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i) rows.push_back(box->addChild(std::make_shared<Sprite>()));
  }
};

// A chat log dropping its oldest lines.
void BM_ContainerRemoveOldestFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<Rows>(state.range(0));
    state.ResumeTiming();
    for (auto& row : rows->rows) rows->box->removeChild(row);
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
  perElement(state);
}

void BM_ContainerRemoveNewestFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<Rows>(state.range(0));
    state.ResumeTiming();
    for (auto it = rows->rows.rbegin(); it != rows->rows.rend(); ++it) rows->box->removeChild(*it);
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
  perElement(state);
}

void BM_ContainerRemoveChildren(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto rows = std::make_unique<Rows>(state.range(0));
    state.ResumeTiming();
    rows->box->removeChildren();
    state.PauseTiming();
    rows.reset();
    state.ResumeTiming();
  }
  perElement(state);
}

// Listeners removed oldest first, each by its own subscription: a screen
// closing takes its listeners off a model that many screens listen to.
void BM_EventDispatcherRemoveListeners(benchmark::State& state) {
  const auto n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    EventDispatcher source;
    std::vector<platform::runtime::Subscription> subs;
    subs.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i)
      subs.push_back(source.addEventListener("change", [](Event&) {}));
    state.ResumeTiming();
    for (auto& s : subs) s.reset();
    benchmark::DoNotOptimize(source.hasEventListener("change"));
  }
  perElement(state);
}

void BM_MessageDispatcherRemoveListeners(benchmark::State& state) {
  const auto n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    quorvel::xp::Dispatcher dispatcher;
    std::vector<platform::runtime::Subscription> subs;
    subs.reserve(size_t(n));
    for (int64_t i = 0; i < n; ++i)
      subs.push_back(dispatcher.addEventListener("xp.data.User", [](quorvel::xp::ProtoEvent&) {}));
    state.ResumeTiming();
    for (auto& s : subs) s.reset();
    benchmark::DoNotOptimize(dispatcher.hasEventListener("xp.data.User"));
  }
  perElement(state);
}

// Adds n delayed calls, then runs the one frame in which all of them finish.
void BM_FrameSchedulerAddAndFinishInOneFrame(benchmark::State& state) {
  const auto n = state.range(0);
  for (auto _ : state) {
    FrameScheduler scheduler;
    int64_t calls = 0;
    for (int64_t i = 0; i < n; ++i) scheduler.delayCall(0.01, [&calls] { ++calls; }).detach();
    scheduler.advanceTime(0.02);
    benchmark::DoNotOptimize(calls);
  }
  perElement(state);
}

// n tweens of one target that end in one frame, then removeTweens on n
// more: the by-target index keeps each removal cheap however many tweens
// share the target.
void BM_FrameSchedulerTweensOfOneTarget(benchmark::State& state) {
  const auto n = state.range(0);
  auto q = std::make_shared<Quad>(10, 10);
  for (auto _ : state) {
    state.PauseTiming();
    FrameScheduler scheduler;
    for (int64_t i = 0; i < n; ++i) scheduler.tween(q, 0.01, {{"x", 1}});
    state.ResumeTiming();
    scheduler.advanceTime(0.02);
    state.PauseTiming();
    for (int64_t i = 0; i < n; ++i) scheduler.tween(q, 1, {{"y", 1}});
    state.ResumeTiming();
    scheduler.removeTweens(q.get());
    benchmark::DoNotOptimize(scheduler.size());
  }
  perElement(state);
}

// n timers due one millisecond apart, fired by as many turns of the loop:
// each turn asks for the next due time and fires what is due.
void BM_TimersFireDueOverManyTurns(benchmark::State& state) {
  const auto n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    platform::runtime::ManualClock clock;
    platform::runtime::Timers timers(clock);
    platform::runtime::Scope scope;
    int64_t fired = 0;
    for (int64_t i = 0; i < n; ++i) scope += timers.setTimeout(1 + i, [&fired] { ++fired; });
    state.ResumeTiming();
    while (auto due = timers.nextDueMs()) {
      clock.set(*due);
      timers.fireDue();
    }
    benchmark::DoNotOptimize(fired);
  }
  perElement(state);
}

#define QV_SCALING_TO(fn, max) \
  BENCHMARK(fn)->RangeMultiplier(10)->Range(1000, max)->Unit(benchmark::kMillisecond)
#define QV_SCALING(fn) QV_SCALING_TO(fn, 100000)

QV_SCALING(BM_ModelAddSubModel);
QV_SCALING(BM_BareRecordInsertAndSort);
QV_SCALING(BM_ModelClearSubModels);
QV_SCALING(BM_BareRecordErase);
QV_SCALING_TO(BM_ContainerRemoveOldestFirst, 1000000);
QV_SCALING_TO(BM_ContainerRemoveNewestFirst, 1000000);
QV_SCALING_TO(BM_ContainerRemoveChildren, 1000000);
QV_SCALING_TO(BM_EventDispatcherRemoveListeners, 1000000);
QV_SCALING_TO(BM_MessageDispatcherRemoveListeners, 1000000);
QV_SCALING_TO(BM_FrameSchedulerAddAndFinishInOneFrame, 1000000);
QV_SCALING(BM_FrameSchedulerTweensOfOneTarget);
QV_SCALING_TO(BM_TimersFireDueOverManyTurns, 1000000);

// Operations measured beside a bare baseline (named BM_Bare...), which the
// summary names with them.
const std::vector<std::pair<std::string, std::string>> kBaselines = {
    {"BM_ModelAddSubModel", "BM_BareRecordInsertAndSort"},
    {"BM_ModelClearSubModels", "BM_BareRecordErase"},
};

// Collects the time per element of every operation at every count (the median
// when repeated) and prints how it grows after the table.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      auto c = r.counters.find(kPerElement);
      if (c == r.counters.end()) continue;
      std::string name = r.run_name.function_name;
      long n = std::stol(r.run_name.args);
      mPerElement[name][n] = c->second.value;
      if (std::find(mOrder.begin(), mOrder.end(), name) == mOrder.end()) mOrder.push_back(name);
    }
  }

  void printGrowth() {
    double worst = 0;
    std::string worstName;
    for (const auto& name : mOrder) {
      const auto& byCount = mPerElement.at(name);
      std::printf("%-32s", name.c_str());
      for (const auto& [n, s] : byCount) std::printf(" %7ld: %8.1f ns/elem", n, s * 1e9);
      if (byCount.size() > 1) {
        double first = byCount.begin()->second, last = byCount.rbegin()->second;
        double steps = std::log10(double(byCount.rbegin()->first) / double(byCount.begin()->first));
        double growth = std::pow(last / first, 1.0 / steps) * 10.0;
        std::printf("  time x%.1f per 10x", growth);
        mGrowth[name] = growth;
        bool bare = name.rfind("BM_Bare", 0) == 0;
        if (!bare && growth > worst) worst = growth, worstName = name;
      }
      std::printf("\n");
    }
    if (worstName.empty()) return;
    std::string against;
    for (const auto& [op, bare] : kBaselines)
      if (worstName == op && mGrowth.count(bare))
        against = "; its bare baseline x" + format(mGrowth.at(bare)) + ", ratio " +
                  format(worst / mGrowth.at(bare));
    std::printf(
        "scaling: worst time growth per 10x more elements x%.1f (%s%s); linear is x10, "
        "quadratic x100\n",
        worst, worstName.c_str(), against.c_str());
  }

 private:
  static std::string format(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
  }
  std::map<std::string, std::map<long, double>> mPerElement;
  std::map<std::string, double> mGrowth;
  std::vector<std::string> mOrder;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printGrowth();
  benchmark::Shutdown();
  return 0;
}
