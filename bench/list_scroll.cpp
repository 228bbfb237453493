// A list of 10,000 rows scrolled a few points each frame, headless: the
// renderers' recycling, the layout and the drawing of the rows in view.
// The baseline is the same number of rows as bare images in a sprite, each
// moved by hand every frame and drawn the same way. The last line prints
// the ratio of their frame times.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/VectorListData.h"

using namespace platform::display;
using namespace platform::ui;

namespace {
constexpr int kRows = 10000;
constexpr double kRowHeight = 36;
constexpr double kViewWidth = 400, kViewHeight = 720;
constexpr double kStep = 7;  // points scrolled per frame

std::shared_ptr<Texture> rowTexture() {
  static auto tex =
      Texture::fromSource(TextureSource::solid(360, static_cast<int>(kRowHeight) - 4, 0xff3080c0));
  return tex;
}

// One image per row, as simple list rows are. Untinted like the bare
// images: the software renderer blits tinted images on a slower path.
class Row : public ItemRenderer {
 public:
  Row() : mImage(std::make_shared<Image>(rowTexture())) { addChild(mImage); }

 protected:
  void onDataSet() override { mImage->visible = dataAs<int>() != nullptr; }

 private:
  std::shared_ptr<Image> mImage;
};

struct Scene {
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  DisplayFramework display{runtime, renderer};
  Scene() { display.start(); }
  void draw() {
    renderer->beginFrame(0);
    RenderState base;
    display.stage().render(*renderer, base);
    renderer->endFrame(false);
  }
};

size_t gRenderers = 0, gVisibleRows = 0;
double gListNs = 0, gBareNs = 0;

void BM_ListScroll(benchmark::State& state) {
  Scene s;
  std::vector<int> items(kRows);
  for (int i = 0; i < kRows; ++i) items[static_cast<size_t>(i)] = i;
  auto list = std::make_shared<List>(s.display.scheduler());
  list->setSize(kViewWidth, kViewHeight);
  auto layout = std::make_shared<LinearLayout>();
  layout->itemHeight = kRowHeight;
  layout->horizontalAlign = Align::Justify;
  list->setLayout(layout);
  list->setItemRendererFactory([] { return std::make_shared<Row>(); });
  list->setDataProvider(std::make_shared<VectorListData<int>>(std::move(items)));
  s.display.stage().addChild(list);
  double max = list->maxVerticalScrollPosition();
  double at = 0;
  for (auto _ : state) {
    at += kStep;
    if (at > max) at = 0;
    list->setVerticalScrollPosition(at);
    s.draw();
  }
  gRenderers = list->rendererCount();
  state.counters["renderers"] = static_cast<double>(gRenderers);
}

// The rows that show in the view at a time, as bare images moved by hand.
void BM_BareRows(benchmark::State& state) {
  Scene s;
  const int visible = static_cast<int>(kViewHeight / kRowHeight) + 1;
  gVisibleRows = static_cast<size_t>(visible);
  auto layer = std::make_shared<Sprite>();
  s.display.stage().addChild(layer);
  std::vector<std::shared_ptr<Image>> rows;
  for (int i = 0; i < visible; ++i) {
    auto img = std::make_shared<Image>(rowTexture());
    img->setPosition(0, i * kRowHeight);
    layer->addChild(img);
    rows.push_back(img);
  }
  double offset = 0;
  for (auto _ : state) {
    offset += kStep;
    if (offset >= kRowHeight) offset -= kRowHeight;
    for (int i = 0; i < visible; ++i) rows[static_cast<size_t>(i)]->y = i * kRowHeight - offset;
    s.draw();
  }
  state.counters["images"] = visible;
}

BENCHMARK(BM_ListScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRows)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      // With repetitions, the mean stands for the benchmark.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
      double ns = r.GetAdjustedRealTime();
      if (r.benchmark_name().find("ListScroll") != std::string::npos) gListNs = ns;
      if (r.benchmark_name().find("BareRows") != std::string::npos) gBareNs = ns;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("list of %d rows: %zu renderers for %zu rows in view\n", kRows, gRenderers,
              gVisibleRows);
  if (gListNs > 0 && gBareNs > 0)
    std::printf("scrolling list / bare images: %.2f\n", gListNs / gBareNs);
  benchmark::Shutdown();
  return 0;
}
