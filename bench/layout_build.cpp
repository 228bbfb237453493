// Converting and building 100 layouts of 50 controls each (pugixml parse,
// XMLUtil conversion, the layout builder with the theme), against the same
// controls made in code without the layout: the same pugixml parse, then
// each control made, placed, sized, given its texts, formats, values and
// skins by the same theme, by hand. What is left between the two is the
// layout's own work: the conversion of the XML into objects, the look-up of
// each attribute's setter by name and the conversion of its text, and the
// builder's bookkeeping (names, declared children). Prints the time per
// layout and the ratio on the last line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/QuorvelTheme.h"
#include "platform/ui/Radio.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// The count of 50 takes in the root panel: layoutText starts its loop at 1, so a layout holds 49
// child elements, and both benchmarks check for kControls - 1.
constexpr int kLayouts = 100, kControls = 50;

// Ten kinds of element, in turn; the textures differ per layout.
std::string layoutText(int n) {
  // Only the background name depends on n, cycling through bg0 to bg6; the children are the same
  // in all the layouts.
  std::string s = "<Panel name=\"Panel_Main\" width=\"1280\" height=\"720\" backgroundSkin=\"bg" +
                  std::to_string(n % 7) + "\" backgroundSkinScale9=\"12,12,24,24\">\n";
  for (int i = 1; i < kControls; ++i) {
    // For the last child, i = 49, this gives x = 980 and y = 637, so neither modulus wraps at the
    // present count. With more controls they would keep every origin inside the 1280 by 720 panel.
    const std::string id = std::to_string(i), x = std::to_string(i * 20 % 1200),
                      y = std::to_string(i * 13 % 700);
    // The last digit of i picks the element. For i from 1 to 49 that makes nine Buttons, ten
    // Labels and five each of the other six types. A type added here needs its own branch in
    // controlOf, which makes a Slider of any tag it does not know.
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
        // Every Radio names the same group, "g"; the version in code matches this with one
        // ToggleGroup per layout.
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
  // Built on the first call and kept for the whole run, so both benchmarks parse the very same
  // bytes.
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
  // Whatever name is asked for, the look-up returns this one texture, so no image is loaded while
  // the clock runs. The lambda holds its own shared pointer to it.
  quorvel::utils::LayoutGlue::installWithTheme([texture](const std::string&) { return texture; });
  size_t controls = 0;
  for (auto _ : state) {
    // One iteration covers all 100 layouts, so the reported time is for the whole set and main
    // divides it by kLayouts.
    for (const auto& text : layouts()) {
      // The document is local to the loop body, so its parsing and its destruction are both timed,
      // as they are in BM_ControlsInCode.
      pugi::xml_document doc;
      doc.load_buffer(text.data(), text.size());
      auto node = quorvel::utils::XMLUtil::xmlToObject(doc.document_element());
      auto root = quorvel::utils::LayoutGlue::build(node, "Bench");
      // Counts the root's direct children that are Controls; the root itself is left out.
      for (const auto& c : root->children())
        if (dynamic_cast<platform::ui::Control*>(c.get())) ++controls;
      benchmark::DoNotOptimize(root.get());
    }
  }
  // Each iteration should add 100 * 49 = 4900. A shortfall means that elements were dropped, which
  // would make the layout look faster than it is, so the run is reported as an error instead of a
  // time.
  if (controls != static_cast<size_t>(state.iterations()) * kLayouts * (kControls - 1))
    state.SkipWithError("a control was not built");
  state.counters["layouts"] = kLayouts;
}

using namespace platform::ui;
using platform::display::DisplayObjectPtr;
using platform::display::TextFormatRegistry;

// A name that is not registered falls back to the theme's default format. The argument of value_or
// is evaluated on every call, so the default is fetched even when the name is found.
platform::display::TextFormat formatOf(const char* name) {
  return TextFormatRegistry::shared().find(name).value_or(QuorvelTheme::defaultFormat());
}

// One control of the layout, made by hand.
DisplayObjectPtr controlOf(const pugi::xml_node& n, const QuorvelTheme& theme,
                           const std::shared_ptr<ToggleGroup>& group) {
  const std::string tag = n.name();
  // Label, Radio and Check carry no width or height in the text, so pugixml yields 0 for them;
  // their branches below do not use either value.
  const double w = n.attribute("width").as_double(), h = n.attribute("height").as_double();
  std::shared_ptr<Control> c;
  if (tag == "Button") {
    auto b = std::make_shared<Button>();
    b->setLabel(n.attribute("label").value());
    b->setLabelFormat(formatOf(n.attribute("label_textFormat").value()));
    // The scale-9 text is written out here instead of being read from defaultSkinScale9, so it has
    // to be changed together with layoutText. The same holds for the ProgressBar fill and the
    // panel background.
    b->setSkin("defaultSkin",
               theme.skin(n.attribute("defaultSkin").value(), "12,12,24,24", 0xff808080, w, h));
    // The layout text gives downSkin no scale-9 attribute, hence the null.
    b->setSkin("downSkin", theme.skin(n.attribute("downSkin").value(), nullptr, 0xff808080, w, h));
    theme.styleButton(*b);
    b->setSize(w, h);
    c = b;
  } else if (tag == "Label") {
    auto l = std::make_shared<Label>();
    l->setFormat(formatOf(n.attribute("text_textFormat").value()));
    l->setText(n.attribute("text").value());
    c = l;
  } else if (tag == "ImageLoader") {
    auto i = std::make_shared<ImageLoader>();
    i->setSourceName(n.attribute("source").value());
    i->setSize(w, h);
    c = i;
  } else if (tag == "ProgressBar") {
    auto p = std::make_shared<ProgressBar>();
    p->setFillSkin(theme.skin(n.attribute("fillSkin").value(), "12,12,24,24", 0xff808080, w, h));
    // Maximum goes in before value, the order the attributes have in the layout text; the Slider
    // branch keeps to its text's order too.
    p->setMaximum(n.attribute("maximum").as_double());
    p->setValue(n.attribute("value").as_double());
    p->setSize(w, h);
    c = p;
  } else if (tag == "Radio") {
    auto r = std::make_shared<Radio>();
    r->setLabel(n.attribute("label").value());
    r->setToggleGroup(group);
    theme.styleButton(*r);
    c = r;
  } else if (tag == "Check") {
    auto k = std::make_shared<Check>();
    k->setSelected(n.attribute("isSelected").as_bool());
    theme.styleButton(*k);
    c = k;
  } else if (tag == "TextInput") {
    auto t = std::make_shared<TextInput>();
    t->setMaxChars(n.attribute("maxChars").as_uint());
    t->setRestrict(n.attribute("restrict").value());
    t->setPrompt(n.attribute("prompt").value());
    t->setSize(w, h);
    c = t;
  } else {
    auto s = std::make_shared<Slider>();
    s->setMinimum(n.attribute("minimum").as_double());
    s->setMaximum(n.attribute("maximum").as_double());
    s->setStep(n.attribute("step").as_double());
    s->setValue(n.attribute("value").as_double());
    s->setSize(w, h);
    c = s;
  }
  // Name and position are common to all the types, so they are set once here, after the branch has
  // made the control.
  c->name = n.attribute("name").value();
  c->x = n.attribute("x").as_double();
  c->y = n.attribute("y").as_double();
  return c;
}

void BM_ControlsInCode(benchmark::State& state) {
  platform::runtime::setTraceToStderr(false);
  auto texture = platform::display::Texture::fromSource(
      platform::display::TextureSource::solid(48, 48, 0xff808080));
  auto lookup = [texture](const std::string&) { return texture; };
  // Installed here as well, so the set-up is the same when this benchmark runs alone, for example
  // under a name filter.
  quorvel::utils::LayoutGlue::installWithTheme(lookup);
  // Made before the timed loop, so building the theme is not part of the measured time.
  const QuorvelTheme theme(lookup);
  size_t controls = 0;
  for (auto _ : state) {
    for (const auto& text : layouts()) {
      pugi::xml_document doc;
      doc.load_buffer(text.data(), text.size());
      const pugi::xml_node top = doc.document_element();
      auto root = std::make_shared<Panel>();
      root->name = top.attribute("name").value();
      root->setSize(top.attribute("width").as_double(), top.attribute("height").as_double());
      root->setBackgroundSkin(theme.skin(top.attribute("backgroundSkin").value(), "12,12,24,24",
                                         0xff202020, 1280, 720));
      // A fresh group for each layout ties together only that layout's five radios (i = 6, 16, 26,
      // 36 and 46).
      auto group = std::make_shared<ToggleGroup>();
      for (pugi::xml_node n : top.children()) {
        root->addChild(controlOf(n, theme, group));
        ++controls;
      }
      benchmark::DoNotOptimize(root.get());
    }
  }
  // The count goes up once per parsed child, so this catches a text that parsed to fewer than 49
  // elements.
  if (controls != static_cast<size_t>(state.iterations()) * kLayouts * (kControls - 1))
    state.SkipWithError("a control was not made");
  state.counters["layouts"] = kLayouts;
}

// Repetitions(5) puts "/repeats:5" in the benchmark names, and main looks the results up by those
// full names. A change to the count must be made there too.
void fastest(benchmark::internal::Benchmark* b) {
  bench::withFastest(b)->Unit(benchmark::kMillisecond)->Repetitions(5);
}
BENCHMARK(BM_ConvertAndBuild)->Apply(fastest);
BENCHMARK(BM_ControlsInCode)->Apply(fastest);
}  // namespace

int main(int argc, char** argv) {
  // A ratio of 0.2 corresponds to the layout taking five times as long as the code, the upper end
  // of the range in the label.
  bench::RatioReporter reporter(
      {{"100 layouts of 50 controls against the same controls in code",
        "BM_ConvertAndBuild/repeats:5", "BM_ControlsInCode/repeats:5", ">= 0.2 (3-5 x)"}});
  // The stored time is in nanoseconds for 100 layouts: 20 ms, say, is 20,000,000 / 1000 / 100 =
  // 200 us per layout.
  reporter.beforeRatios = [](const bench::RatioReporter& r) {
    std::printf("convert and build: %.1f us per layout of %d controls\n",
                r.nanoseconds("BM_ConvertAndBuild/repeats:5") / 1000 / kLayouts, kControls);
  };
  return bench::runWithRatios(argc, argv, reporter);
}
