// A short line appended to TextLines that already hold 100, 1,000 or 10,000
// lines, shown at the bottom as the chat shows them, the first line dropped
// after each so that the count stays; headless. An append should cost the
// same at any length: the ratio of the append at 100 lines to the append at
// 10,000 comes last.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "RatioReporter.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/TextLines.h"

using namespace platform;

namespace {

std::string lineOf(int64_t i) {
  return "<font color='#ffffff'>[世界] 玩家" + std::to_string(i) + ": 今天的战斗很精彩 " +
         std::to_string(i * 7) + "</font>";
}

void BM_AppendLine(benchmark::State& state) {
  const int64_t count = state.range(0);
  auto lines = std::make_shared<ui::TextLines>();
  display::TextFormat format;
  format.size = 16;
  format.leading = 6;
  lines->setFormat(format);
  lines->setPadding(10);
  lines->setSize(620, 404);
  for (int64_t i = 0; i < count; ++i) lines->appendLine(lineOf(i));
  int64_t next = count;
  for (auto _ : state) {
    lines->appendLine(lineOf(next++));
    lines->removeFirstLine();
  }
  state.counters["lines"] = double(lines->numLines());
  state.counters["rows"] = double(lines->numRows());
}

void fastest(benchmark::internal::Benchmark* b) {
  bench::withFastest(b)->Repetitions(3)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_AppendLine)->Arg(100)->Arg(1000)->Arg(10000)->Apply(fastest);

}  // namespace

int main(int argc, char** argv) {
  // Glyphs are drawn into pages of a renderer's textures.
  auto renderer = render::SdlRenderer::createHeadless(1280, 720);
  bench::RatioReporter reporter({
      {"a line appended at 1,000 lines against at 100", "BM_AppendLine/1000/repeats:3",
       "BM_AppendLine/100/repeats:3", ">= 0.8"},
      {"a line appended at 10,000 lines against at 100", "BM_AppendLine/10000/repeats:3",
       "BM_AppendLine/100/repeats:3", ">= 0.8"},
  });
  return bench::runWithRatios(argc, argv, reporter);
}
