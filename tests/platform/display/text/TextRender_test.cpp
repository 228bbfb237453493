/*
 * Renders text fields and checks how glyphs are cached, tinted and packed into pages. Most tests
 * draw into sinks that merely record quads, so they can compare counts and colours without a
 * window. Fields built on the same GlyphCache share its glyphs, which is why its counters are read
 * after several renders. The last test sends labels through the display framework and the headless
 * renderer and searches the saved picture for their ink.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/display/DisplayFramework.h"
#include "platform/display/filters/ColorMatrixFilter.h"
#include "platform/display/filters/GlowFilter.h"
#include "platform/display/text/GlyphCache.h"
#include "platform/display/text/HtmlText.h"
#include "platform/display/text/TextField.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {
// Counts the quads a tree draws, and the textures they come from.
struct CountingSink : RenderSink {
  int quads = 0;
  // Keyed by the source's address, so glyphs cut from the same page count once. A quad without a
  // texture adds to quads but not here.
  std::set<const TextureSource*> sources;
  void drawQuad(const RenderState&, const Rect&, uint32_t, const Texture* t) override {
    ++quads;
    if (t) sources.insert(t->source().get());
  }
};
}  // namespace

TEST(GlyphCache, ASecondDrawOfTheSameTextRasterisesNothing) {
  auto glyphs = std::make_shared<GlyphCache>();
  auto a = std::make_shared<TextField>(300, 40, "三国 战场", TextFormat{}, glyphs);
  CountingSink sink;
  a->render(sink, RenderState{});
  EXPECT_EQ(glyphs->rasterised(), 4u);  // the blank has no ink
  EXPECT_EQ(sink.quads, 4);
  // Another label of the same text and size, and a second frame.
  auto b = std::make_shared<TextField>(300, 40, "战场三国", TextFormat{}, glyphs);
  // The same four characters in another order: glyphs are found by character, not by string, so
  // the count stays at 4.
  b->render(sink, RenderState{});
  a->render(sink, RenderState{});
  EXPECT_EQ(glyphs->rasterised(), 4u);
  EXPECT_EQ(sink.sources.size(), 1u);  // one shared page
  // Bold or another size are other glyphs.
  TextFormat bold;
  bold.bold = true;
  // Bold needs its own four glyphs, which takes the count from 4 to 8; the plain ones stay cached.
  b->setFormat(bold);
  b->render(sink, RenderState{});
  EXPECT_EQ(glyphs->rasterised(), 8u);
}

TEST(TextRender, AColourFilterActsOnTheGlyphsTintAndScrolledLinesAreNotDrawn) {
  struct Sink : RenderSink {
    std::vector<uint32_t> colors;
    void drawQuad(const RenderState&, const Rect&, uint32_t rgb, const Texture*) override {
      colors.push_back(rgb);
    }
  };
  auto glyphs = std::make_shared<GlyphCache>();
  // The field is made two of these lines high, so the third line falls outside it whatever font is
  // loaded.
  const double lh = glyphs->metrics(12, false)->lineHeight;
  TextFormat red;
  red.color = 0xff0000;
  auto tf = std::make_shared<TextField>(300, lh * 2, "一\n二\n三", red, glyphs);
  auto grey = std::make_shared<ColorMatrixFilter>();
  grey->adjustGrey();
  tf->filter = grey;
  Sink sink;
  tf->render(sink, RenderState{});
  // 0x4c is 76, so full red (255) comes out as a grey of about 0.3 of its strength, the same in
  // all three channels.
  EXPECT_EQ(sink.colors, (std::vector<uint32_t>{0x4c4c4c, 0x4c4c4c}));  // two lines fit
  // The filter changed the tint handed to drawQuad, so no filtered picture had to be baked.
  EXPECT_EQ(grey->bakes(), 0u);
  tf->filter = nullptr;
  // Scrolling by one line moves the first above the box and brings the third into it, so two quads
  // are drawn again, now in unfiltered red.
  tf->setScrollLine(1);
  sink.colors.clear();
  tf->render(sink, RenderState{});
  EXPECT_EQ(sink.colors, (std::vector<uint32_t>{0xff0000, 0xff0000}));  // the first is above
}

TEST(GlyphCache, AFullPageOpensAnother) {
  auto glyphs = std::make_shared<GlyphCache>();
  // Large glyphs fill a page after a few dozen.
  for (char32_t cp = 0x4e00; cp < 0x4e00 + 80; ++cp) ASSERT_TRUE(glyphs->glyph(150, false, cp));
  EXPECT_GE(glyphs->pages(), 2u);
  // Every glyph keeps its own pixels: no two regions of a page overlap.
  std::vector<std::pair<const TextureSource*, Rect>> seen;
  for (char32_t cp = 0x4e00; cp < 0x4e00 + 80; ++cp) {
    // The pointer is not checked here because the loop above already asserted that each of these
    // glyphs exists.
    const auto& t = glyphs->glyph(150, false, cp)->texture;
    if (!t) continue;
    for (const auto& [src, r] : seen)
      if (src == t->source().get()) {
        const Rect& q = t->region();
        // Two rectangles are apart when one lies wholly to one side of the other. Touching edges
        // pass: a region ending at x 150 and one starting at 150 share no pixel.
        EXPECT_TRUE(q.x >= r.right() || r.x >= q.right() || q.y >= r.bottom() || r.y >= q.bottom());
      }
    seen.emplace_back(t->source().get(), t->region());
  }
}

TEST(GlyphCache, AMissingFontIsTracedAndDrawsNothing) {
  auto glyphs = std::make_shared<GlyphCache>("/nonexistent/font.ttf");
  TextField tf(100, 40, "文字", TextFormat{}, glyphs);
  CountingSink sink;
  tf.render(sink, RenderState{});
  EXPECT_EQ(sink.quads, 0);
  // A cache without a font answers with null rather than a placeholder, so callers have to check
  // before using the glyph.
  EXPECT_EQ(glyphs->glyph(12, false, 'a'), nullptr);
}

TEST(TextRender, LabelsWithChineseTextInAHeadlessScreenshot) {
  Runtime runtime(std::make_shared<ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(640, 360);
  ASSERT_TRUE(renderer);
  DisplayFramework display(runtime, renderer);
  display.setViewport({0, 0, 640, 360});
  auto& stage = display.stage();
  auto title = std::make_shared<TextField>(1280, 60, "三国志 · 群雄割据",
                                           *TextFormatRegistry::shared().find("白粗-24"));
  // The registry's format is copied before it is changed, so the shared entry keeps its own size
  // and alignment.
  title->setFormat([] {
    TextFormat f = *TextFormatRegistry::shared().find("白粗-24");
    f.size = 48;
    f.align = HAlign::Center;
    return f;
  }());
  title->y = 40;
  title->filter = std::make_shared<GlowFilter>(0xff8000, 1, 8, 3);
  auto green = std::make_shared<TextField>(600, 60, "主公，粮草已备齐！",
                                           *TextFormatRegistry::shared().find("绿-24"));
  // The doubling on the stage and the halving in the output cancel out.
  green->setScale(2);
  green->setPosition(80, 180);
  auto chat = std::make_shared<TextField>(560, 300);
  chat->setWordWrap(true);
  chat->setFormat([] {
    TextFormat f;
    f.size = 32;
    f.leading = 6;
    return f;
  }());
  // Mixes a colour, a link, a line break and bold. The last piece is escaped so that its tags are
  // shown as text instead of being parsed.
  chat->setHtmlText(
      "<font color=\"#ffff00\">[世界]</font> <a href=\"event:p:7\">赵云</a>："
      "长坂坡一战，七进七出，威震天下。<br><b>系统</b>：" +
      escapeHtml("<font>不是标记</font>"));
  chat->setPosition(90, 360);
  stage.addChild(title);
  stage.addChild(green);
  stage.addChild(chat);
  display.start();
  const std::string path = std::string(QV_BINARY_DIR) + "/text_labels.png";
  ASSERT_TRUE(display.screenshot(path));

  // The green label left green ink inside its box, and nothing green elsewhere.
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_TRUE(raw);
  // A loaded PNG may have another pixel layout; after the conversion p[0], p[1] and p[2] below are
  // red, green and blue.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  Rect box = green->getBounds(nullptr);  // stage units; the output is half of them
  int inside = 0, outside = 0;
  for (int y = 0; y < png->h; ++y)
    for (int x = 0; x < png->w; ++x) {
      const auto* p = static_cast<const uint8_t*>(png->pixels) + y * png->pitch + x * 4;
      // Accepts strong green alone. The yellow name (0xffff00) and the orange glow (0xff8000) have
      // full red and fail the p[0] < 80 test.
      if (!(p[1] > 200 && p[0] < 80 && p[2] < 80)) continue;
      (box.contains(x * 2.0, y * 2.0) ? inside : outside) += 1;
    }
  SDL_FreeSurface(png);
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}
