// A rich text box fed chat lines as a screen that keeps the last 50 in one
// text would: 50 lines appended, then 200 more at the cap (the first line
// dropped, the new one appended, the box laid out to be drawn), headless.
// The time of a line at the cap against laying out that line alone in a
// field of its own; the ratio comes last.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "RatioReporter.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
constexpr size_t kCap = 50;

std::string lineOf(int64_t i) {
  return "<font color='#ffcc00'>[世界]</font><font color='#ffffff'>玩家" + std::to_string(i) +
         "：今天攻城的时候记得带上粮草，城门口集合 " + std::to_string(i * 7) + "</font>";
}

display::TextFormat chatFormat() {
  display::TextFormat f;
  f.size = 16;
  f.leading = 6;
  return f;
}

void BM_LineAtCap(benchmark::State& state) {
  auto area = std::make_shared<ui::TextArea>();
  area->setFormat(chatFormat());
  area->setPadding(10);
  area->setSize(620, 404);
  // The lines kept, and all of them as one markup (what the box shows).
  std::deque<size_t> kept;
  std::string all;
  int64_t i = 0;
  auto add = [&] {
    const std::string line = lineOf(i++) + "\r";
    if (kept.size() >= kCap) {
      all.erase(0, kept.front());
      kept.pop_front();
      area->setHtmlText(all);
    }
    kept.push_back(line.size());
    all += line;
    area->appendHtml(line);
    (void)area->field().layout();
  };
  for (size_t n = 0; n < kCap; ++n) add();
  for (auto _ : state) {
    add();
    if (i >= int64_t(kCap) + 200) {  // 200 at the cap: start again
      state.PauseTiming();
      area->setHtmlText({});
      kept.clear();
      all.clear();
      i = 0;
      for (size_t n = 0; n < kCap; ++n) add();
      state.ResumeTiming();
    }
  }
}

void BM_ThatLineAlone(benchmark::State& state) {
  display::TextField field(600, 400, {}, chatFormat());
  field.setWordWrap(true);
  int64_t i = 0;
  for (auto _ : state) {
    field.setHtmlText(lineOf(i++) + "\r");
    benchmark::DoNotOptimize(field.layout().quads.size());
  }
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }
BENCHMARK(BM_LineAtCap)->Apply(fastest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThatLineAlone)->Apply(fastest)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  // Glyphs are drawn into pages of a renderer's textures.
  auto renderer = render::SdlRenderer::createHeadless(64, 64);
  bench::RatioReporter reporter({{"a chat line at the 50-line cap against that line alone",
                                  "BM_LineAtCap", "BM_ThatLineAlone", ">= 0.5 (cost <= 2 x)"}});
  return bench::runWithRatios(argc, argv, reporter);
}
