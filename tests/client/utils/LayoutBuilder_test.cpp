/*
 * Builds control trees from layout XML and checks them by their properties, their trace lines and
 * their pixels. A fixture test parses XML into a document, turns its root into a LayoutNode and
 * passes that to LayoutGlue, which asks the fixture's Textures for skins by name. The theme and
 * that lookup are installed before each fixture test and replaced after it. Scrolling and drawing
 * also need a Runtime and a DisplayFramework, made before the tree is built. One test outside the
 * fixture checks the property table and the theme's text formats directly.
 */
#include "platform/ui/LayoutBuilder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/render/SdlRenderer.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/QuorvelTheme.h"
#include "platform/ui/Radio.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

using namespace platform::ui;
using platform::display::Texture;
using platform::display::TextureSource;
using quorvel::utils::LayoutGlue;
using quorvel::utils::LayoutNode;
using quorvel::utils::XMLUtil;

namespace {
// Textures of one colour each, by name; anything else is missing.
struct Textures {
  // The top byte is alpha and is lost when pixels are compared, so panel_bg reads back from a
  // screenshot as 0x204060. Names left out here, such as chk_on, make the controls fall back to
  // what the theme draws.
  std::map<std::string, uint32_t> colours = {
      {"panel_bg", 0xff204060}, {"btn_up", 0xffc08020},      {"prg_fill", 0xff20c020},
      {"prg_bg", 0xff303030},   {"Icon_YongWu", 0xffa02020}, {"select", 0xffffcc33},
  };
  // Holds one texture for each known name, so a repeated lookup returns the same pointer and a
  // test can compare a control's source with made[name].
  std::map<std::string, std::shared_ptr<Texture>> made;
  std::vector<std::string> asked;
  TextureLookup lookup() {
    // The function captures this, so the Textures object must outlive its use as the installed
    // lookup.
    return [this](const std::string& name) -> std::shared_ptr<Texture> {
      asked.push_back(name);
      auto it = colours.find(name);
      if (it == colours.end()) return nullptr;
      auto& t = made[name];
      // The 48 x 48 size is what the scale checks rest on: a 64 wide icon must come out at 64.0 /
      // 48.
      if (!t) t = Texture::fromSource(TextureSource::solid(48, 48, it->second));
      return t;
    };
  }
};

class LayoutBuild : public ::testing::Test {
 protected:
  void SetUp() override { LayoutGlue::installWithTheme(textures.lookup()); }
  // Runs before the fixture's members are destroyed, so the lookup is replaced while the textures
  // it points to still exist.
  void TearDown() override { LayoutGlue::install(nullptr); }
  // Each call parses into the same doc and so discards the tree of the call before. The check is
  // EXPECT because a fatal ASSERT cannot be used in a function that returns a value; after a parse
  // error the conversion still runs.
  LayoutNode convert(const char* xml) {
    EXPECT_TRUE(doc.load_string(xml));
    return XMLUtil::xmlToObject(doc.document_element());
  }
  Textures textures;
  pugi::xml_document doc;
};

// Three tests share this layout, so an added texture, name or reordered attribute can change what
// they expect. Several values are edge cases: a bar maximum of 0, a slider value between two steps
// and a second radio chosen from the start.
const char* kLayout = R"(
<Panel name="Panel_Main" width="400" height="300" backgroundSkin="panel_bg" backgroundSkinScale9="12,12,24,24">
  <Button name="Btn_Ok" x="20" y="200" width="120" height="48" label="确定" label_textFormat="绿-24"
          defaultSkinScale9="10,10,28,28" defaultSkin="btn_up" isEnabled="false"/>
  <Label name="Lab_Title" x="10" y="10" width="380" height="30" text="标题" text_textFormat="物品居中绿-24"/>
  <ImageLoader name="Img_Icon" x="300" y="20" width="64" height="64" source="Icon_YongWu"/>
  <ProgressBar name="Prg_Exp" maximum="0" value="5" fillSkin="prg_fill"/>
  <Radio name="Radio_A" toggleGroup="g"/>
  <Radio name="Radio_B" toggleGroup="g" isSelected="true"/>
  <Check name="Chk_JiZhu" isSelected="true"/>
  <TextInput name="Text_YongHuMing" maxChars="11" restrict="0-9" displayAsPassword="true" prompt="请输入手机号码"/>
  <Slider name="Slider_HuaFei" minimum="1" maximum="10" step="1" value="4.4"/>
  <Panel name="Panel_Row"><Label name="Lab_Row" text="行"/></Panel>
</Panel>)";
}  // namespace

TEST_F(LayoutBuild, BuildsNamesPropertiesGridsAndTextFormats) {
  // Starts before the conversion, so the check at the end of the test covers lines traced there as
  // well as during the build.
  platform::runtime::TraceCapture traces;
  LayoutNode node = convert(kLayout);
  auto root = LayoutGlue::build(node, "TestView");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "Panel_Main");
  auto* panel = dynamic_cast<Panel*>(root.get());
  ASSERT_TRUE(panel);
  // The cast is itself a check: the grid attribute must have turned the plain texture into a
  // nine-slice image. Its width is then the panel's 400, not the texture's 48.
  auto* bg = dynamic_cast<Scale9Image*>(panel->backgroundSkin());
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->grid(), (platform::display::Rect{12, 12, 24, 24}));
  EXPECT_DOUBLE_EQ(bg->drawWidth(), 400);

  auto ok = root->findChild<Button>("Btn_Ok");
  ASSERT_TRUE(ok);
  EXPECT_DOUBLE_EQ(ok->x, 20);
  EXPECT_DOUBLE_EQ(ok->y, 200);
  EXPECT_EQ(ok->label(), "确定");
  // Colour and size come from the format named in label_textFormat, 绿-24, which the theme
  // registers as green at size 24.
  EXPECT_EQ(ok->labelFormat().color, 0x00ff00u);
  EXPECT_EQ(ok->labelFormat().size, 24);
  EXPECT_FALSE(ok->isEnabled());
  // The grid came before its skin: the skin still gets it.
  auto* okSkin = dynamic_cast<Scale9Image*>(ok->skin("up").get());
  ASSERT_TRUE(okSkin);
  EXPECT_EQ(okSkin->grid(), (platform::display::Rect{10, 10, 28, 28}));
  // The skin is stretched to the button's own width of 120.
  EXPECT_DOUBLE_EQ(okSkin->drawWidth(), 120);
  // The format's name stays readable as an extra beside the format it was resolved to.
  EXPECT_EQ(ok->extraText("label_textFormat"), "绿-24");

  auto title = root->findChild<Label>("Lab_Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "标题");
  EXPECT_EQ(title->format().align, platform::display::HAlign::Center);
  EXPECT_EQ(title->format().color, 0x00ff00u);

  auto icon = root->findChild<ImageLoader>("Img_Icon");
  ASSERT_TRUE(icon);
  // Pointer equality shows that the source came through the installed lookup and was not made
  // separately.
  EXPECT_EQ(icon->source(), textures.made["Icon_YongWu"]);
  EXPECT_DOUBLE_EQ(icon->image().scaleX, 64.0 / 48);

  auto bar = root->findChild<ProgressBar>("Prg_Exp");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->ratio(), 0);  // a maximum of 0 shows empty
  // An empty bar hides its fill skin altogether.
  EXPECT_FALSE(bar->fillSkin()->visible);

  auto a = root->findChild<Radio>("Radio_A"), b = root->findChild<Radio>("Radio_B");
  ASSERT_TRUE(a && b);
  // Stops here on a null group, since two null groups would pass the equality check that follows.
  ASSERT_TRUE(a->toggleGroup());
  EXPECT_EQ(a->toggleGroup(), b->toggleGroup());
  // Radio_B is the second to join group g, so its isSelected gives index 1.
  EXPECT_EQ(a->toggleGroup()->selectedIndex(), 1);
  EXPECT_TRUE(root->findChild<Check>("Chk_JiZhu")->isSelected());

  auto input = root->findChild<TextInput>("Text_YongHuMing");
  ASSERT_TRUE(input);
  // The letter is dropped before the limit counts: 14 digits remain and the first 11 are kept.
  // Cutting to 11 characters first would leave only 10 digits once the letter was gone.
  input->commitText("138a00138000999");
  EXPECT_EQ(input->text(), "13800138000");
  EXPECT_TRUE(input->displayAsPassword());
  // Steps of 1 are counted from the minimum of 1, so 4.4 is 3.4 steps up, rounds to 3 and gives 4.
  EXPECT_DOUBLE_EQ(root->findChild<Slider>("Slider_HuaFei")->value(), 4);
  // The streamed front() is evaluated only when the check fails, and then there is at least one
  // line to read.
  EXPECT_TRUE(traces.lines().empty()) << traces.lines().front();
}

TEST_F(LayoutBuild, ListsTheTexturesOnceInDocumentOrder) {
  LayoutNode node = convert(kLayout);
  // Skins and the loader's source share one list, with the parent's texture ahead of its
  // children's. Grid values and text format names are not textures and stay out.
  EXPECT_EQ(LayoutGlue::textureNames(node),
            (std::vector<std::string>{"panel_bg", "btn_up", "Icon_YongWu", "prg_fill"}));
}

TEST_F(LayoutBuild, ANamedPartBuildsAlone) {
  LayoutNode node = convert(kLayout);
  auto row = LayoutGlue::buildPart(node, "Panel_Row", "TestView");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, "Panel_Row");
  // The part comes back without a parent, so the caller can add it to a tree of its own.
  EXPECT_EQ(row->parent(), nullptr);
  ASSERT_TRUE(row->findChild<Label>("Lab_Row"));
  EXPECT_EQ(row->findChild<Label>("Lab_Row")->text(), "行");
  platform::runtime::TraceCapture traces;
  // A name that is not in the layout gives null and one trace line.
  EXPECT_FALSE(LayoutGlue::buildPart(node, "Panel_None", "TestView"));
  EXPECT_EQ(traces.count("no part named \"Panel_None\""), 1u);
}

// Each fault has its own message, so the counts show that one bad attribute neither hides nor
// repeats another.
TEST_F(LayoutBuild, BadPartsAreTracedOnceAndTheRestIsBuilt) {
  platform::runtime::TraceCapture traces;
  LayoutNode node = convert(R"(
<Panel name="Panel_Main">
  <Gizmo name="Giz_A"><Label name="Lab_Inside"/></Gizmo>
  <Button name="Btn_A" bogus="1" defaultSkin="nope"/>
  <Label name="Lab_B" text="ok" thumbSkin="btn_up" text_textFormat="没有-99"/>
  <Button name="Btn_C" stateToSkinFunction="noSuchFunction"/>
  <Label name="Lab_C" text="still here"/>
</Panel>)");
  auto root = LayoutGlue::build(node, "BadView");
  ASSERT_TRUE(root);
  EXPECT_EQ(traces.count("unknown control kind \"Gizmo\""), 1u);
  EXPECT_EQ(traces.count("unknown property \"bogus\""), 1u);
  EXPECT_EQ(traces.count("no texture \"nope\""), 1u);
  EXPECT_EQ(traces.count("Label has no skin \"thumbSkin\""), 1u);
  EXPECT_EQ(traces.count("no text format \"没有-99\""), 1u);
  EXPECT_EQ(traces.count("no state function \"noSuchFunction\""), 1u);
  // An unknown kind takes its whole subtree with it: Lab_Inside is an ordinary label, but its
  // parent was never made.
  EXPECT_FALSE(root->findChild("Giz_A"));
  EXPECT_FALSE(root->findChild("Lab_Inside"));
  // The button without its skin keeps the theme's.
  auto btn = root->findChild<Button>("Btn_A");
  ASSERT_TRUE(btn);
  EXPECT_TRUE(btn->currentSkin());
  EXPECT_EQ(root->findChild<Label>("Lab_C")->text(), "still here");
  // An unknown root gives nothing.
  LayoutNode unknown = convert("<Gizmo name=\"X\"/>");
  EXPECT_FALSE(LayoutGlue::build(unknown, "BadView"));
}

// Children go into the container's content, while the background belongs to the container itself,
// so the two must be looked for in different places.
TEST_F(LayoutBuild, AScrollContainerRootHoldsItsChildrenInItsContentOverItsBackground) {
  const char* xml = R"(
<ScrollContainer name="Scroll_Main" width="1280" height="720" backgroundSkin="panel_bg"
                 verticalScrollPolicy="on" snapToPages="true">
  <Button name="Btn_Close" label="关闭"/>
</ScrollContainer>)";
  {
    // Without a running display framework there is no scheduler to scroll on.
    platform::runtime::TraceCapture traces;
    // The control that cannot be made is the root here, so the whole build gives null.
    EXPECT_FALSE(LayoutGlue::build(convert(xml), "ScrollView"));
    EXPECT_EQ(traces.count("cannot make a ScrollContainer"), 1u);
  }
  // Both objects must exist before the build and stay alive while the container is used. No
  // renderer is needed, as nothing is drawn.
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  platform::display::DisplayFramework display(runtime, nullptr);
  auto root = LayoutGlue::build(convert(xml), "ScrollView");
  auto* scroll = dynamic_cast<ScrollContainer*>(root.get());
  ASSERT_TRUE(scroll);
  EXPECT_DOUBLE_EQ(scroll->viewWidth(), 1280);
  EXPECT_TRUE(scroll->snapToPages);
  EXPECT_EQ(scroll->verticalScrollPolicy, ScrollPolicy::On);
  auto close = root->findChild<Button>("Btn_Close");
  ASSERT_TRUE(close);
  EXPECT_EQ(close->parent(), scroll->content().get());
  // Child 0 is drawn first and therefore lies under the content. No grid was given, so the test
  // asks only for an Image.
  auto* bg = dynamic_cast<platform::display::Image*>(scroll->getChildAt(0).get());
  ASSERT_TRUE(bg);
  EXPECT_DOUBLE_EQ(bg->width(), 1280);
  // The attribute is also recorded as a string extra under its own name.
  EXPECT_TRUE(scroll->extra<std::string>("backgroundSkin"));
}

// Skins and source are written as texture names in the XML, yet their declared type is
// DisplayObject, the kind of value the property takes.
TEST(LayoutTable, NamesEveryPropertyWithItsTypeForTheConversion) {
  LayoutBuilder builder;
  struct Case {
    const char* name;
    const char* type;
  };
  const Case cases[] = {
      {"x", "Number"},
      {"label", "String"},
      {"isEnabled", "Boolean"},
      {"defaultSkin", "DisplayObject"},
      {"source", "DisplayObject"},
      {"labelFactory", "Function"},
      {"maxChars", "Number"},
      {"displayAsPassword", "Boolean"},
      {"fillSkin", "DisplayObject"},
  };
  for (const auto& c : cases) {
    // The result is empty for an unknown name, so it is asserted before it is read.
    auto t = builder.properties().propertyType(c.name);
    ASSERT_TRUE(t) << c.name;
    EXPECT_STREQ(propTypeName(*t), c.type) << c.name;
  }
  EXPECT_FALSE(builder.properties().propertyType("bogus"));
  // The theme's names read colour, size, alignment, digits and items.
  platform::display::TextFormatRegistry registry;
  // Fills a registry local to this test, so no installed theme is needed.
  QuorvelTheme::registerTextFormats(registry);
  struct Format {
    const char* name;
    uint32_t color;
    int size;
    bool bold;
    platform::display::HAlign align;
  };
  // Bold is expected with 数字 as well as with 粗. 居右数字蓝-24 combines the parts: right aligned, digits
  // and so bold, blue, size 24. Names without an alignment part give Left.
  const Format formats[] = {
      {"绿-24", 0x00ff00, 24, false, platform::display::HAlign::Left},
      {"数字红-24", 0xff4d4d, 24, true, platform::display::HAlign::Left},
      {"物品居中绿-24", 0x00ff00, 24, false, platform::display::HAlign::Center},
      {"居右数字蓝-24", 0x3399ff, 24, true, platform::display::HAlign::Right},
      {"居中蓝-20", 0x3399ff, 20, false, platform::display::HAlign::Center},
      {"白粗-24", 0xffffff, 24, true, platform::display::HAlign::Left},
  };
  for (const auto& f : formats) {
    auto got = registry.find(f.name);
    ASSERT_TRUE(got) << f.name;
    EXPECT_EQ(got->color, f.color) << f.name;
    EXPECT_EQ(got->size, f.size) << f.name;
    EXPECT_EQ(got->bold, f.bold) << f.name;
    EXPECT_EQ(got->align, f.align) << f.name;
  }
}

namespace {
// Expects four bytes a pixel with red first, as SDL_PIXELFORMAT_RGBA32 lays them out on any byte
// order. Rows are stepped by pitch because they may be padded. Alpha is dropped and the
// coordinates are not checked, so callers must stay inside the surface.
uint32_t rgbAt(SDL_Surface* s, int x, int y) {
  auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}
// Pixels in the rectangle that differ from colour.
int differing(SDL_Surface* s, int x0, int y0, int w, int h, uint32_t colour) {
  // Each comparison adds 0 or 1. The far edges are excluded, so a 60 x 36 rectangle covers 2160
  // pixels.
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += rgbAt(s, x, y) != colour;
  return n;
}
}  // namespace

// The runtime, renderer and display come before the build, and the tree is on the stage before the
// screenshot. The checks sample points a little inside or outside each edge, so they test position
// and size without depending on edge pixels.
TEST_F(LayoutBuild, HeadlessScreenshotOfASampleScreen) {
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  platform::display::DisplayFramework display(runtime, renderer);
  display.setViewport({0, 0, 1280, 720});
  ASSERT_TRUE(doc.load_file(QV_SOURCE_DIR "/tests/fixtures/ui/sample_screen.xml"));
  auto root = LayoutGlue::build(XMLUtil::xmlToObject(doc.document_element()), "SampleView");
  ASSERT_TRUE(root);
  display.stage().addChild(root);
  display.start();
  // The image stays in the build folder after the test, where it can be looked at when a pixel
  // check fails.
  const std::string path = QV_BINARY_DIR "/ui_sample_screen.png";
  ASSERT_TRUE(display.screenshot(path));
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_TRUE(raw);
  // The format IMG_Load returns depends on the file, while rgbAt needs RGBA bytes. The conversion
  // makes a separate surface, so raw can be freed at once.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  // The panel's nine-slice background fills its 600 x 400 from (100, 60).
  EXPECT_EQ(rgbAt(shot, 110, 70), 0x204060u);
  EXPECT_EQ(rgbAt(shot, 690, 450), 0x204060u);
  // The panel ends at x 700, so this point lies outside it and shows the black background.
  EXPECT_EQ(rgbAt(shot, 710, 300), 0x000000u);
  // The icon, scaled to 96 x 96 at (140, 140).
  EXPECT_EQ(rgbAt(shot, 145, 145), 0xa02020u);
  // The icon reaches x and y 236. Left at its own 48 pixels it would end at 188 and this point
  // would show the panel.
  EXPECT_EQ(rgbAt(shot, 230, 230), 0xa02020u);
  // The bar: a quarter of 400 filled from x 260, the theme's background after it.
  EXPECT_EQ(rgbAt(shot, 265, 212), 0x20c020u);
  // A quarter of 400 is 100, so the fill ends at x 360: 350 is still inside it and 400 is past it.
  EXPECT_EQ(rgbAt(shot, 350, 212), 0x20c020u);
  EXPECT_EQ(rgbAt(shot, 400, 212), 0x303030u);
  EXPECT_EQ(rgbAt(shot, 265, 230), 0x204060u);  // the fill is as tall as the bar
  // The button's skin, with its label drawn over the middle.
  EXPECT_EQ(rgbAt(shot, 325, 393), 0xc08020u);
  // Glyph shapes depend on the font, so a low threshold is used instead of an exact count.
  EXPECT_GT(differing(shot, 370, 400, 60, 36, 0xc08020), 20);
  // The title's glyphs in the middle of its line, none far left of it.
  EXPECT_GT(differing(shot, 320, 76, 160, 40, 0x204060), 50);
  // Exactly zero is expected here, because left-aligned text would put glyphs in this area.
  EXPECT_EQ(differing(shot, 110, 76, 100, 40, 0x204060), 0);
  // The theme's icons (no chk_on/radio_off texture here: its quads) at the
  // controls' own left edges: the chosen check box and the radio not chosen.
  EXPECT_EQ(rgbAt(shot, 142, 262), 0x33dd33u);
  EXPECT_EQ(rgbAt(shot, 342, 262), 0x666666u);
  // The selected close button shows the "select" frame.
  EXPECT_EQ(rgbAt(shot, 672, 88), 0xffcc33u);
  SDL_FreeSurface(shot);
}

// A row framed by its skin function takes an icon function too: "select"
// would draw a second, small frame beside the label when chosen, "none"
// draws nothing, and without one the theme's radio dot shows.
TEST_F(LayoutBuild, ARowFramedBySelectShowsOnlyTheIconItsIconFunctionGives) {
  struct Case {
    const char* iconFunction;  // empty: none given
    bool iconWhenChosen;
  };
  const Case cases[] = {{"select", true}, {"none", false}, {"", true}};
  for (const auto& c : cases) {
    // An empty entry leaves the attribute out altogether, which is the case where the theme's icon
    // applies.
    const std::string icon =
        *c.iconFunction ? std::string(" stateToIconFunction=\"") + c.iconFunction + "\"" : "";
    const std::string xml =
        "<Panel name=\"Panel_Main\"><Radio name=\"Row\" width=\"300\" "
        "height=\"60\" label=\"行\" toggleGroup=\"g\" isSelected=\"true\" "
        "stateToSkinFunction=\"select\"" +
        icon + "/></Panel>";
    platform::runtime::TraceCapture traces;
    auto root = LayoutGlue::build(convert(xml.c_str()), "RowView");
    ASSERT_TRUE(root) << c.iconFunction;
    // Shows that "none" is a known function; a failed lookup could otherwise pass for a function
    // that gives no icon.
    EXPECT_EQ(traces.count("no state function"), 0u) << c.iconFunction;
    auto row = root->findChild<Radio>("Row");
    ASSERT_TRUE(row) << c.iconFunction;
    // Checked first because the icon looked at next is the one for the chosen state.
    EXPECT_TRUE(row->isSelected()) << c.iconFunction;
    EXPECT_EQ(row->currentIcon() != nullptr, c.iconWhenChosen) << c.iconFunction;
  }
}
