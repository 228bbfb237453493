// Tweens on the frame scheduler: 2,000 repeating tweens of four properties
// each, one frame per iteration, against a bare loop writing the same
// values into the same objects' fields, eased by the same function on the
// same timing (a second there and back); and a property set by name through
// the class's table (a subclass's row and a base row found through it). The
// ratio comes last.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "RatioReporter.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Transitions.h"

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

// The same writes without tweens: each object's own time, there and back,
// eased by the tweens' function, the four fields written from their start
// and end values. What a frame of them costs at the least.
void BM_BareFrame(benchmark::State& state) {
  auto quads = makeQuads();
  const Transition ease = Transitions::get(Transitions::LINEAR);
  struct Timing {
    double time = 0;
    int cycle = 0;
  };
  std::vector<Timing> timings(quads.size());
  for (auto _ : state) {
    for (size_t i = 0; i < quads.size(); ++i) {
      Timing& t = timings[i];
      t.time += kFrame;
      if (t.time >= 1) {
        t.time -= 1;
        ++t.cycle;
      }
      const double ratio = t.cycle % 2 == 1 ? 1 - t.time : t.time;
      const double e = ratio <= 0 ? 0 : ratio >= 1 ? 1 : ease(ratio);
      Quad& q = *quads[i];
      q.x = 0 + (100 - 0) * e;
      q.y = 0 + (50 - 0) * e;
      q.alpha = 1 + (0 - 1) * e;
      q.scaleX = 1 + (2 - 1) * e;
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

int main(int argc, char** argv) {
  bench::RatioReporter reporter({{"2,000 tweens of four properties, a frame", "BM_TweenFrame",
                                  "BM_BareFrame", "none; for scale"}});
  return bench::runWithRatios(argc, argv, reporter);
}
