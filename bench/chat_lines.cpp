// Feeding the chat screen's lines as the chat controller does, 60 lines of
// 100 KB each with a history of 50 (past 50 the first line goes before the
// next comes), headless: the lines laid out by themselves (TextLines, what
// the screen uses) against one text area that holds them all (re-parsed when
// the first line goes, laid out whole at each line). Prints what the 1st,
// 50th and 60th line cost each way; the last line is the ratio of the 50th
// line's cost to the 1st's with TextLines, whose goal is about 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLines.h"

using namespace platform;

namespace {
constexpr int kLines = 60;
constexpr size_t kHistory = 50;
constexpr size_t kLineBytes = 100 * 1024;

std::string lineOf(int i) {
  std::string line = "<font color='#ffffff'>";
  while (line.size() < kLineBytes) line += "word" + std::to_string(i) + " ";
  return line + "</font>";
}

display::TextFormat chatFormat() {
  display::TextFormat f;
  f.size = 16;
  f.leading = 6;
  return f;
}

struct Costs {
  double first = 0, fiftieth = 0, sixtieth = 0;
};
Costs gLines, gArea;

template <typename Feed>
void feedLines(benchmark::State& state, Costs& costs, Feed&& feed) {
  for (auto _ : state) {
    for (int i = 1; i <= kLines; ++i) {
      const std::string line = lineOf(i);
      const auto start = std::chrono::steady_clock::now();
      feed(line);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (i == 1) costs.first = ms;
      if (i == 50) costs.fiftieth = ms;
      if (i == 60) costs.sixtieth = ms;
    }
  }
  state.counters["line1_ms"] = costs.first;
  state.counters["line50_ms"] = costs.fiftieth;
  state.counters["line60_ms"] = costs.sixtieth;
}

void BM_TextLines(benchmark::State& state) {
  auto lines = std::make_shared<ui::TextLines>();
  lines->setFormat(chatFormat());
  lines->setPadding(10);
  lines->setSize(620, 404);
  feedLines(state, gLines, [&](const std::string& line) {
    if (lines->numLines() >= kHistory) lines->removeFirstLine();
    lines->appendLine(line);
  });
}

// One rich text for every line, each ended by "\r".
void BM_OneTextArea(benchmark::State& state) {
  auto area = std::make_shared<ui::TextArea>();
  area->setFormat(chatFormat());
  area->setPadding(10);
  area->setSize(620, 404);
  std::deque<std::string> kept;
  feedLines(state, gArea, [&](const std::string& line) {
    if (kept.size() >= kHistory) {
      kept.pop_front();
      std::string all;
      for (const auto& k : kept) all += k + "\r";
      area->setHtmlText(all);
    }
    kept.push_back(line);
    area->appendHtml(line + "\r");
    (void)area->field().layout();
  });
}

BENCHMARK(BM_TextLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTextArea)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  // Glyphs are drawn into pages of a renderer's textures.
  auto renderer = render::SdlRenderer::createHeadless(1280, 720);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("one text area: line 1 %.2f ms, line 50 %.2f ms, line 60 %.2f ms\n", gArea.first,
              gArea.fiftieth, gArea.sixtieth);
  std::printf("text lines:    line 1 %.2f ms, line 50 %.2f ms, line 60 %.2f ms\n", gLines.first,
              gLines.fiftieth, gLines.sixtieth);
  if (gLines.first > 0)
    std::printf("text lines, line 50 / line 1: %.2f (goal about 1)\n",
                gLines.fiftieth / gLines.first);
  return 0;
}
