// A window whose renderer keeps its picture redraws only where the frame
// changed, and the picture is the same as a whole redraw would give.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameDamage.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/SdlRenderer.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {

FrameRecord recordOf(const std::vector<Rect>& quads, const std::vector<Rect>& clips = {}) {
  FrameRecord r;
  RenderState s;
  for (const Rect& c : clips) r.pushClip(s, c);
  for (const Rect& q : quads) r.drawQuad(s, q, 0xffffff, nullptr);
  for (size_t i = 0; i < clips.size(); ++i) r.popClip();
  return r;
}

TEST(FrameDamage, CoversWhatChangedAndNothingElse) {
  const std::vector<Rect> still = {{0, 0, 1280, 720}, {100, 100, 50, 50}, {600, 300, 40, 40}};
  struct Case {
    const char* what;
    FrameRecord after;
    std::vector<Rect> expected;
  };
  std::vector<Rect> moved = still;
  moved[1].x = 110;
  std::vector<Rect> far = still;
  far[1].x = 1000;
  std::vector<Rect> added = still;
  added.push_back({10, 10, 5, 5});
  std::vector<Rect> swapped = still;
  std::swap(swapped[1], swapped[2]);
  std::vector<Rect> offscreen = still;
  offscreen.push_back({2000, 2000, 10, 10});
  const std::vector<Case> cases = {
      {"nothing", recordOf(still), {}},
      // Old and new place overlap: one area, a pixel wider each side.
      {"a quad moved a little", recordOf(moved), {{99, 99, 62, 52}}},
      {"a quad moved far", recordOf(far), {{99, 99, 52, 52}, {999, 99, 52, 52}}},
      {"a quad added", recordOf(added), {{9, 9, 7, 7}}},
      {"two quads swapped in order", recordOf(swapped), {{99, 99, 52, 52}, {599, 299, 42, 42}}},
      {"a change off the output", recordOf(offscreen), {}},
      {"a clip moved", recordOf(still, {{0, 0, 200, 200}}), {{0, 0, 1280, 720}}},
  };
  const FrameRecord before = recordOf(still);
  for (const Case& c : cases) {
    std::vector<Rect> got = frameDamage(before, c.after, 1280, 720);
    // The order of the areas is of no matter.
    auto key = [](const Rect& r) { return r.y * 1e6 + r.x; };
    std::sort(got.begin(), got.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(FrameDamage, ManyScatteredChangesBecomeFewAreas) {
  std::vector<Rect> a, b;
  for (int i = 0; i < 100; ++i) {
    a.push_back({double(i * 12), double(i * 7), 4, 4});
    b.push_back({double(i * 12 + 1), double(i * 7), 4, 4});
  }
  const auto few = frameDamage(recordOf({{0, 0, 4, 4}, {1000, 600, 4, 4}}),
                               recordOf({{0, 0, 5, 4}, {1001, 600, 4, 4}}), 1280, 720, 4);
  EXPECT_EQ(few.size(), 2u);  // far apart: kept apart
  const auto many = frameDamage(recordOf(a), recordOf(b), 1280, 720, 4);
  ASSERT_EQ(many.size(), 1u);
  EXPECT_EQ(many[0], (Rect{0, 0, 1194, 698}));
  // A pan: the map's quads reach the whole output before the rest is
  // looked at; the buildings after them, on and off the output, change
  // nothing of the answer.
  std::vector<Rect> mapBefore, mapAfter;
  for (int i = 0; i < 60; ++i) {
    const Rect tile{double(i % 10) * 140 - 60, double(i / 10) * 140 - 60, 140, 140};
    mapBefore.push_back(tile);
    mapAfter.push_back({tile.x - 8, tile.y, tile.width, tile.height});
  }
  mapBefore.push_back({3000, 3000, 10, 10});
  mapAfter.push_back({3000, 3000, 12, 10});
  const auto pan = frameDamage(recordOf(mapBefore), recordOf(mapAfter), 1280, 720, 4);
  EXPECT_EQ(pan, (std::vector<Rect>{{0, 0, 1280, 720}}));
  const auto nan =
      frameDamage(recordOf({{0, 0, 4, 4}}), recordOf({{0, 0, 0.0 / 0.0, 4}}), 320, 200, 4);
  EXPECT_EQ(nan, (std::vector<Rect>{{0, 0, 5, 5}}));  // a quad of no size draws nothing
}

// Redrawing one area, the sink is handed only the quads that may show in it
// (a pixel of margin for the renderer's rounding) and every clip, so that
// the clips still pair up.
TEST(FrameRecord, AnAreaIsHandedOnlyTheQuadsThatMayReachIt) {
  struct Sink : RenderSink {
    std::vector<Rect> quads;
    int clips = 0, pops = 0;
    void drawQuad(const RenderState& s, const Rect& local, uint32_t, const Texture*) override {
      quads.push_back(s.world.transformRect(local));
    }
    void pushClip(const RenderState&, const Rect&) override { ++clips; }
    void popClip() override { ++pops; }
  };
  const Rect inside{110, 110, 10, 10}, overlapping{90, 90, 20, 20}, touching{199.5, 100, 10, 10},
      apart{300, 300, 10, 10};
  const FrameRecord record = recordOf({inside, overlapping, touching, apart}, {{0, 0, 1280, 720}});
  Sink sink;
  record.replay(sink, Rect{100, 100, 100, 100});
  EXPECT_EQ(sink.quads, (std::vector<Rect>{inside, overlapping, touching}));
  EXPECT_EQ(sink.clips, 1);
  EXPECT_EQ(sink.pops, 1);
  Sink whole;
  record.replay(whole);
  EXPECT_EQ(whole.quads.size(), 4u);
}

// A renderer that keeps its pixels and notes the areas of each frame.
class AreaRenderer : public platform::render::Renderer {
 public:
  std::vector<Rect> areas;  // an empty rectangle for a whole frame
  void beginFrame(uint32_t) override { areas.push_back({}); }
  bool keepsPixels() const override { return true; }
  void beginFrameIn(uint32_t, const Rect& area) override { areas.push_back(area); }
  void endFrame(bool) override {}
  int outputWidth() const override { return 1280; }
  int outputHeight() const override { return 720; }
  bool writePng(const std::string&) override { return false; }
  bool headless() const override { return false; }
  int drawCalls() const override { return 0; }
  void drawQuad(const RenderState&, const Rect&, uint32_t, const Texture*) override {}
};

TEST(FrameAreas, ASmallChangeRedrawsItsAreaAndALargeOneTheWholeFrame) {
  Runtime runtime{std::make_shared<ManualClock>()};
  auto renderer = std::make_shared<AreaRenderer>();
  DisplayFramework display{runtime, renderer};
  auto back = std::make_shared<Quad>(1280, 720);
  auto small = std::make_shared<Quad>(20, 20);
  display.stage().addChild(back);
  display.stage().addChild(small);
  display.start();
  runtime.advance(200);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<Rect> areas;
  };
  const std::vector<Case> cases = {
      {"a small quad moved", [&] { small->x = 100; }, {{0, 0, 21, 21}, {99, 0, 22, 21}}},
      {"most of the frame", [&] { back->color = 0x123456; }, {Rect{}}},
      {"after a screenshot", [&] { display.screenshot("/nonexistent/x.png"); }, {Rect{}, Rect{}}},
      {"the stage's colour", [&] { display.stage().color = 0x010203; }, {Rect{}}},
      {"hidden off the output", [&] { small->x = 5000; }, {{99, 0, 22, 21}}},
      {"moved further off", [&] { small->x = 6000; }, {}},
  };
  for (const Case& c : cases) {
    renderer->areas.clear();
    c.change();
    runtime.advance(32);
    EXPECT_EQ(renderer->areas, c.areas) << c.what;
  }
}

// A window on SDL's dummy driver with the software renderer.
struct PartialDrawing : ::testing::Test {
  static constexpr int W = 320, H = 200;
  Runtime runtime{std::make_shared<ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createWindow("partial", W, H);
  std::unique_ptr<DisplayFramework> display;
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();

  void SetUp() override {
    ASSERT_TRUE(renderer);
    display = std::make_unique<DisplayFramework>(runtime, renderer, W, H);
    display->stage().addChild(root);
    display->start();
    runtime.advance(200);
  }
  std::vector<uint32_t> pixels() {
    std::vector<uint32_t> out(W * H);
    SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), W * 4);
    return out;
  }
};

TEST_F(PartialDrawing, ThePictureEqualsAWholeRedrawAfterEachChange) {
  if (!renderer->keepsPixels()) GTEST_SKIP() << "this window's renderer does not keep its pixels";
  // No background of its own: the stage's colour shows where things were.
  display->stage().color = 0x204060;
  auto a = std::make_shared<Quad>(60, 40, 0xff0000);
  auto b = std::make_shared<Image>(Texture::fromSource(TextureSource::solid(30, 30, 0x8000ff00)));
  root->addChild(a);
  root->addChild(b);
  a->x = 20;
  a->y = 30;
  b->x = 200;
  b->y = 100;
  runtime.advance(64);
  const std::vector<std::function<void()>> changes = {
      [&] { a->x += 7.5; },                // overlapping its old place, a half pixel off
      [&] { b->x = 40; },                  // moved over the other
      [&] { b->alpha = 0.3; },             // blended over what is below
      [&] { root->setChildIndex(a, 2); },  // reordered
      [&] { root->removeChild(b); },       // gone
      [&] {
        a->scaleX = 1.7;
        a->y = 150;
      },  // grown past the edge
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    const int drawn = display->framesRendered();
    runtime.advance(32);
    ASSERT_EQ(display->framesRendered(), drawn + 1) << i;
    const std::vector<uint32_t> partial = pixels();
    ASSERT_FALSE(display->screenshot("/nonexistent/x.png"));  // a whole redraw, not shown
    EXPECT_EQ(partial, pixels()) << "change " << i;
    runtime.advance(32);  // the whole picture presented again before the next change
  }
}

}  // namespace
