// Opening the world map headless: its layout converted and built, the
// twelve hit masks decoded from the pack's pictures, the nine prefecture
// buttons put in their pixel-hit place with their masks, and the eighteen up
// and down pictures tinted by kingdom, against building the same layout
// alone. What is left between the two is the masks' decoding and the
// buttons' replacement. Reads the built pack (QV_BINARY_DIR/assets) and the
// layout from the source tree. Prints the time per opening and the ratio on
// the last line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "RatioReporter.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "client/view/city/CityMasks.h"
#include "client/view/city/GongChengLueDiView.h"
#include "client/view/components/PixelHitButton.h"
#include "platform/display/AlphaMask.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"

namespace {

using quorvel::view::city::CityMasks;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string& layoutText() {
  static const std::string text =
      readFile(std::string(QV_SOURCE_DIR) + "/assets/ui/GongChengLueDi.xml");
  return text;
}

// The masks' files as the pack holds them (missing and broken ones included).
const std::map<std::string, std::string>& maskFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> m;
    for (const char* name : CityMasks::AlphaImgNames) {
      std::string bytes = readFile(std::string(QV_BINARY_DIR) + "/" + CityMasks::pathOf(name));
      if (!bytes.empty()) m[name] = std::move(bytes);
    }
    return m;
  }();
  return files;
}

void install() {
  platform::runtime::setTraceToStderr(false);
  static auto texture = platform::display::Texture::fromSource(
      platform::display::TextureSource::solid(260, 180, 0xffc0c0c0));
  quorvel::utils::LayoutGlue::installWithTheme([](const std::string&) { return texture; });
}

std::shared_ptr<platform::display::Container> build() {
  pugi::xml_document doc;
  doc.load_buffer(layoutText().data(), layoutText().size());
  auto node = quorvel::utils::XMLUtil::xmlToObject(doc.document_element());
  return quorvel::utils::LayoutGlue::build(node, "GongChengLueDi");
}

const char* kPrefectures[] = {"YuZhou", "QingZhou", "YouZhou",  "JiZhou", "LiangZhou",
                              "XuZhou", "YangZhou", "JingZhou", "YiZhou"};

void BM_OpenWorldMap(benchmark::State& state) {
  install();
  if (maskFiles().size() < 10) state.SkipWithError("the pack's masks are missing: build the pack");
  size_t replaced = 0;
  for (auto _ : state) {
    auto root = build();
    CityMasks masks;
    masks.decode([](const std::string& name) -> const std::string* {
      auto it = maskFiles().find(name);
      return it == maskFiles().end() ? nullptr : &it->second;
    });
    auto map = std::dynamic_pointer_cast<platform::display::Container>(
        root->getChildByName("Pan_GongCheng2"));
    if (!map) {
      state.SkipWithError("no prefecture buttons");
      break;
    }
    int kingdom = 0;
    for (const char* p : kPrefectures) {
      auto button = std::dynamic_pointer_cast<platform::ui::Button>(
          map->getChildByName(std::string("Btn_") + p));
      if (!button) continue;
      auto up = button->skin("up"), down = button->skin("down");
      auto hit = quorvel::view::components::PixelHitButton::replaceNormalButton(
          *button, masks.get(std::string("Btn_") + p + "_alpha"), false, false);
      const uint32_t color = quorvel::view::city::GongChengLueDiView::kingdomColor(kingdom++ % 4);
      for (const auto& skin : {up, down})
        if (auto* image = dynamic_cast<platform::display::Image*>(skin.get())) image->color = color;
      if (up) hit->setSkin("up", up);
      if (down) hit->setSkin("down", down);
      ++replaced;
    }
    benchmark::DoNotOptimize(root.get());
  }
  if (replaced != static_cast<size_t>(state.iterations()) * 9)
    state.SkipWithError("a prefecture button was not replaced");
}

void BM_WorldMapLayoutAlone(benchmark::State& state) {
  install();
  for (auto _ : state) {
    auto root = build();
    benchmark::DoNotOptimize(root.get());
  }
}

void fastest(benchmark::internal::Benchmark* b) {
  bench::withFastest(b)->Unit(benchmark::kMicrosecond)->Repetitions(5);
}
BENCHMARK(BM_OpenWorldMap)->Apply(fastest);
BENCHMARK(BM_WorldMapLayoutAlone)->Apply(fastest);
}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter(
      {{"the world map with its 12 masks and 18 tinted pictures "
        "against its layout alone",
        "BM_OpenWorldMap/repeats:5", "BM_WorldMapLayoutAlone/repeats:5",
        ">= 0.05: decoding the masks dominates"}});
  reporter.beforeRatios = [](const bench::RatioReporter& r) {
    std::printf("world map: %.1f us per opening, its layout alone %.1f us\n",
                r.nanoseconds("BM_OpenWorldMap/repeats:5") / 1000,
                r.nanoseconds("BM_WorldMapLayoutAlone/repeats:5") / 1000);
  };
  return bench::runWithRatios(argc, argv, reporter);
}
