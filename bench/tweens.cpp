// Tweens on the frame scheduler: 2,000 repeating tweens of four properties
// each, one frame per iteration, against a bare loop writing the same
// values into the same objects' fields; and a property set by name through
// the class's table (a subclass's row and a base row found through it).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display/FrameScheduler.h"
#include "platform/display/Quad.h"

using namespace platform::display;

namespace {
constexpr int kObjects = 2000;
constexpr double kFrame = 1.0 / 60;

class Gauge : public Quad {
 public:
  Gauge() : Quad(10, 10) {}
  double value = 0;
  static const TweenProperties& classTweenProperties() {
    static const TweenProperties table("Gauge", &Quad::classTweenProperties(),
                                       {TweenProperties::field("value", &Gauge::value)});
    return table;
  }
  const TweenProperties& tweenProperties() const override { return classTweenProperties(); }
};

std::vector<std::shared_ptr<Quad>> makeQuads() {
  std::vector<std::shared_ptr<Quad>> quads;
  for (int i = 0; i < kObjects; ++i) quads.push_back(std::make_shared<Quad>(10, 10));
  return quads;
}

void BM_TweenFrame(benchmark::State& state) {
  auto quads = makeQuads();
  FrameScheduler scheduler;
  for (auto& q : quads) {
    auto t = scheduler.tween(q, 1, {{"x", 100}, {"y", 50}, {"alpha", 0}, {"scaleX", 2}});
    t->repeatCount = 0;
    t->reverse = true;
  }
  for (auto _ : state) scheduler.advanceTime(kFrame);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TweenFrame);

// The same writes without tweens: what a frame of them costs at the least.
void BM_BareFrame(benchmark::State& state) {
  auto quads = makeQuads();
  double r = 0;
  for (auto _ : state) {
    r = r >= 1 ? 0 : r + kFrame;
    for (auto& q : quads) {
      q->x = 100 * r;
      q->y = 50 * r;
      q->alpha = 1 - r;
      q->scaleX = 1 + r;
    }
    benchmark::DoNotOptimize(quads.front()->x);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareFrame);

void BM_SetByName(benchmark::State& state) {
  Gauge g;
  const char* names[] = {"x", "height", "value"};
  const char* name = names[state.range(0)];
  double v = 0;
  for (auto _ : state) {
    g.setTweenProperty(name, v += 1);
    benchmark::DoNotOptimize(g.value);
  }
  state.SetLabel(name);
}
BENCHMARK(BM_SetByName)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
