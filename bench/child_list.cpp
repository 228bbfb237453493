// Child lists and list collections of 10,000 elements changed at the front,
// against the plain container for changes at the front, a std::deque of the
// same elements: inserting each element at
// the front; dropping the oldest child and reading the children after each
// drop; and inserting at the front of a list's data while the list shows it.
// The ratios come last.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "platform/display/Container.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Quad.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/VectorListData.h"

using namespace platform::display;
using namespace platform::ui;

namespace {
constexpr size_t kCount = 10000;

std::vector<DisplayObjectPtr> objects() {
  std::vector<DisplayObjectPtr> out;
  for (size_t i = 0; i < kCount; ++i) out.push_back(std::make_shared<Quad>(4, 4));
  return out;
}

void BM_ChildrenFrontInsertion(benchmark::State& state) {
  const auto kids = objects();
  for (auto _ : state) {
    auto box = std::make_shared<Sprite>();
    for (const auto& k : kids) box->addChildAt(k, 0);
    benchmark::DoNotOptimize(box->children().data());
    state.PauseTiming();
    box->removeChildren();
    state.ResumeTiming();
  }
}

void BM_BareDequeFrontInsertion(benchmark::State& state) {
  const auto kids = objects();
  for (auto _ : state) {
    std::deque<DisplayObjectPtr> v;
    for (const auto& k : kids) v.push_front(k);
    benchmark::DoNotOptimize(&v.front());
  }
}

// The oldest goes, and whoever walks the children reads them.
void BM_ChildrenDropOldest(benchmark::State& state) {
  const auto kids = objects();
  for (auto _ : state) {
    state.PauseTiming();
    auto box = std::make_shared<Sprite>();
    for (const auto& k : kids) box->addChild(k);
    state.ResumeTiming();
    while (box->numChildren() > 0) {
      box->removeChildAt(0);
      benchmark::DoNotOptimize(box->children().data());
    }
  }
}

void BM_BareDequeDropOldest(benchmark::State& state) {
  const auto kids = objects();
  for (auto _ : state) {
    state.PauseTiming();
    std::deque<DisplayObjectPtr> v(kids.begin(), kids.end());
    state.ResumeTiming();
    while (!v.empty()) {
      v.pop_front();
      if (!v.empty()) benchmark::DoNotOptimize(&v.front());
    }
  }
}

class Row : public ItemRenderer {};

void BM_ListFrontInsertion(benchmark::State& state) {
  FrameScheduler scheduler;
  for (auto _ : state) {
    state.PauseTiming();
    auto data = std::make_shared<VectorListData<int>>();
    auto list = std::make_shared<List>(scheduler);
    list->setSize(400, 720);
    auto layout = std::make_shared<LinearLayout>();
    layout->itemHeight = 36;
    list->setLayout(layout);
    list->setItemRendererFactory([] { return std::make_shared<Row>(); });
    list->setDataProvider(data);
    state.ResumeTiming();
    for (size_t i = 0; i < kCount; ++i) data->addAt(0, int(i));
    // The rows shown catch up with the data, as before the next frame.
    benchmark::DoNotOptimize(list->rendererFor(0));
    benchmark::DoNotOptimize(&data->items());
  }
}

void BM_BareDequeFrontInsertionOfItems(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<int> v;
    for (size_t i = 0; i < kCount; ++i) v.push_front(int(i));
    benchmark::DoNotOptimize(&v.front());
  }
}

void fastest(benchmark::internal::Benchmark* b) {
  bench::withFastest(b)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ChildrenFrontInsertion)->Apply(fastest);
BENCHMARK(BM_BareDequeFrontInsertion)->Apply(fastest);
BENCHMARK(BM_ChildrenDropOldest)->Apply(fastest);
BENCHMARK(BM_BareDequeDropOldest)->Apply(fastest);
BENCHMARK(BM_ListFrontInsertion)->Apply(fastest);
BENCHMARK(BM_BareDequeFrontInsertionOfItems)->Apply(fastest);
}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({
      {"10,000 children inserted at the front", "BM_ChildrenFrontInsertion",
       "BM_BareDequeFrontInsertion", ">= 1"},
      {"10,000 children, the oldest dropped and the children read after each",
       "BM_ChildrenDropOldest", "BM_BareDequeDropOldest", ">= 1"},
      {"10,000 items inserted at the front of a shown list", "BM_ListFrontInsertion",
       "BM_BareDequeFrontInsertionOfItems", ">= 1"},
  });
  return bench::runWithRatios(argc, argv, reporter);
}
