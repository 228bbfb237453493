// Converting and building 100 layouts of 50 controls each (pugixml parse,
// XMLUtil conversion, the layout builder with the theme), against a bare
// baseline: the same pugixml parse and 50 bare display objects per layout.
// Prints the time per layout and the ratio on the last line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Trace.h"

namespace {
constexpr int kLayouts = 100, kControls = 50;

// Ten kinds of element, in turn; the textures differ per layout.
std::string layoutText(int n) {
  std::string s = "<Panel name=\"Panel_Main\" width=\"1280\" height=\"720\" backgroundSkin=\"bg" +
                  std::to_string(n % 7) + "\" backgroundSkinScale9=\"12,12,24,24\">\n";
  for (int i = 1; i < kControls; ++i) {
    const std::string id = std::to_string(i), x = std::to_string(i * 20 % 1200),
                      y = std::to_string(i * 13 % 700);
    switch (i % 10) {
      case 0:
      case 1:
        s += "<Button name=\"Btn_" + id + "\" x=\"" + x + "\" y=\"" + y +
             "\" width=\"120\" height=\"48\" label=\"确定\" label_textFormat=\"白-24\" "
             "defaultSkin=\"btn" +
             id + "\" defaultSkinScale9=\"12,12,24,24\" downSkin=\"btn_down\"/>\n";
        break;
      case 2:
      case 3:
        s += "<Label name=\"Lab_" + id + "\" x=\"" + x + "\" y=\"" + y + "\" text=\"等级 " + id +
             "\" text_textFormat=\"数字绿-24\"/>\n";
        break;
      case 4:
        s += "<ImageLoader name=\"Img_" + id + "\" x=\"" + x + "\" y=\"" + y +
             "\" width=\"64\" height=\"64\" source=\"icon" + id + "\"/>\n";
        break;
      case 5:
        s += "<ProgressBar name=\"Prg_" + id + "\" x=\"" + x + "\" y=\"" + y +
             "\" width=\"200\" height=\"20\" maximum=\"100\" value=\"40\" fillSkin=\"prg_fill\" "
             "fillSkinScale9=\"12,12,24,24\"/>\n";
        break;
      case 6:
        s += "<Radio name=\"Radio_" + id + "\" x=\"" + x + "\" y=\"" + y +
             "\" toggleGroup=\"g\" label=\"魏\"/>\n";
        break;
      case 7:
        s += "<Check name=\"Chk_" + id + "\" x=\"" + x + "\" y=\"" + y +
             "\" isSelected=\"true\"/>\n";
        break;
      case 8:
        s +=
            "<TextInput name=\"Text_" + id + "\" x=\"" + x + "\" y=\"" + y +
            "\" width=\"200\" height=\"40\" maxChars=\"11\" restrict=\"0-9\" prompt=\"请输入\"/>\n";
        break;
      default:
        s += "<Slider name=\"Slider_" + id + "\" x=\"" + x + "\" y=\"" + y +
             "\" width=\"200\" height=\"20\" minimum=\"0\" maximum=\"10\" step=\"1\" "
             "value=\"3\"/>\n";
        break;
    }
  }
  return s + "</Panel>\n";
}

const std::vector<std::string>& layouts() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    for (int i = 0; i < kLayouts; ++i) v.push_back(layoutText(i));
    return v;
  }();
  return all;
}

double gBuildNs = 0, gBareNs = 0;

void BM_ConvertAndBuild(benchmark::State& state) {
  platform::runtime::setTraceToStderr(false);
  auto texture = platform::display::Texture::fromSource(
      platform::display::TextureSource::solid(48, 48, 0xff808080));
  quorvel::utils::LayoutGlue::installWithTheme([texture](const std::string&) { return texture; });
  size_t controls = 0;
  for (auto _ : state) {
    for (const auto& text : layouts()) {
      pugi::xml_document doc;
      doc.load_buffer(text.data(), text.size());
      auto node = quorvel::utils::XMLUtil::xmlToObject(doc.document_element());
      auto root = quorvel::utils::LayoutGlue::build(node, "Bench");
      for (const auto& c : root->children())
        if (dynamic_cast<platform::ui::Control*>(c.get())) ++controls;
      benchmark::DoNotOptimize(root.get());
    }
  }
  if (controls != static_cast<size_t>(state.iterations()) * kLayouts * (kControls - 1))
    state.SkipWithError("a control was not built");
  state.counters["layouts"] = kLayouts;
}

void BM_BareParseAndObjects(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& text : layouts()) {
      pugi::xml_document doc;
      doc.load_buffer(text.data(), text.size());
      auto root = std::make_shared<platform::display::Sprite>();
      for (pugi::xml_node n : doc.document_element().children()) {
        auto q = std::make_shared<platform::display::Quad>(10, 10);
        q->name = n.attribute("name").value();
        q->x = n.attribute("x").as_double();
        q->y = n.attribute("y").as_double();
        root->addChild(q);
      }
      benchmark::DoNotOptimize(root.get());
    }
  }
  state.counters["layouts"] = kLayouts;
}

// The machine is shared: the ratio takes the fastest of a few repetitions.
BENCHMARK(BM_ConvertAndBuild)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareParseAndObjects)->Unit(benchmark::kMillisecond)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const double t = r.GetAdjustedRealTime();
      double* slot = r.run_name.function_name == "BM_ConvertAndBuild"       ? &gBuildNs
                     : r.run_name.function_name == "BM_BareParseAndObjects" ? &gBareNs
                                                                            : nullptr;
      if (slot && (*slot == 0 || t < *slot)) *slot = t;
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The fastest repetitions' times, in the benchmarks' unit (ms) per 100 layouts.
  if (gBuildNs > 0)
    std::printf("convert and build: %.1f us per layout of %d controls\n",
                gBuildNs * 1000 / kLayouts, kControls);
  if (gBuildNs > 0 && gBareNs > 0)
    std::printf("build / bare parse and objects: %.2f\n", gBuildNs / gBareNs);
  return 0;
}
