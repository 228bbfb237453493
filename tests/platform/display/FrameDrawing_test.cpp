// A window draws a frame only when something that shows has changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/text/TextField.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;

namespace {
// A window's renderer that counts what reaches it.
class CountingRenderer : public platform::render::Renderer {
 public:
  // Running totals that are never set back, so tests compare them with an earlier reading. A frame
  // counts when it ends, whether or not it is to be presented.
  int frames = 0, quads = 0;
  void beginFrame(uint32_t) override {}
  void endFrame(bool) override { ++frames; }
  int outputWidth() const override { return 1280; }
  int outputHeight() const override { return 720; }
  bool writePng(const std::string&) override { return false; }
  bool headless() const override { return false; }
  int drawCalls() const override { return 0; }
  void drawQuad(const RenderState&, const Rect&, uint32_t, const Texture*) override { ++quads; }
};

// The display is declared after the runtime and renderer it is built from, so it is also destroyed
// before them. Time moves only when a test advances the manual clock.
struct FrameDrawing : ::testing::Test {
  Runtime runtime{std::make_shared<ManualClock>()};
  std::shared_ptr<CountingRenderer> renderer = std::make_shared<CountingRenderer>();
  DisplayFramework display{runtime, renderer};
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::shared_ptr<Quad> quad = std::make_shared<Quad>(50, 50);
  std::shared_ptr<TextureSource> pixels = TextureSource::solid(8, 8, 0xff336699);
  std::shared_ptr<Image> image = std::make_shared<Image>(Texture::fromSource(pixels));
  std::shared_ptr<TextField> text = std::make_shared<TextField>(200, 40, "at rest");

  void SetUp() override {
    display.stage().addChild(root);
    root->addChild(quad);
    root->addChild(image);
    root->addChild(text);
    display.start();
    // Lets the first picture be drawn before a test starts, so that any frame counted later comes
    // from the test's own change.
    settle();
  }
  // Frames drawn over the next turns.
  int framesOver(int turns) {
    const int before = display.framesRendered();
    // A turn is taken as 16 ms, so framesOver(10) covers 160 ms.
    runtime.advance(16 * turns);
    return display.framesRendered() - before;
  }
  void settle() { runtime.advance(200); }
};

TEST_F(FrameDrawing, AFrameWithNoChangeDrawsNothing) {
  EXPECT_GE(display.framesRendered(), 1);  // the first picture
  const int quads = renderer->quads;
  EXPECT_EQ(framesOver(100), 0);
  EXPECT_EQ(renderer->quads, quads);
  // The display's own count must agree with what reached the renderer, or the zero above would
  // prove little.
  EXPECT_EQ(renderer->frames, display.framesRendered());
}

TEST_F(FrameDrawing, EachKindOfChangeDrawsOneFrame) {
  struct Case {
    const char* what;
    std::function<void(FrameDrawing&)> change;
  };
  // The order matters, as each case starts from what the last one left: showing the image is a
  // change only after hiding it, and the child removed is the one just added.
  const std::vector<Case> cases = {
      {"a property", [](FrameDrawing& f) { f.quad->x += 3; }},
      {"an alpha", [](FrameDrawing& f) { f.quad->alpha = 0.5; }},
      {"hidden", [](FrameDrawing& f) { f.image->visible = false; }},
      {"shown again", [](FrameDrawing& f) { f.image->visible = true; }},
      {"a colour", [](FrameDrawing& f) { f.quad->color ^= 0x00ff00; }},
      {"a child added", [](FrameDrawing& f) { f.root->addChild(std::make_shared<Quad>(5, 5)); }},
      {"a child removed",
       [](FrameDrawing& f) { f.root->removeChildAt(f.root->numChildren() - 1); }},
      {"the children reordered", [](FrameDrawing& f) { f.root->setChildIndex(f.quad, 2); }},
      {"a texture replaced",
       [](FrameDrawing& f) {
         // The new texture has the same size as the old one, so the image's bounds stay as they
         // were and only the texture can give the change away.
         f.image->setTexture(Texture::fromSource(TextureSource::solid(8, 8, 0xff000000)));
       }},
      {"a texture's pixels", [](FrameDrawing& f) { f.image->texture()->source()->touch(); }},
      {"a text re-laid out", [](FrameDrawing& f) { f.text->setText("changed"); }},
      {"the stage's colour", [](FrameDrawing& f) { f.display.stage().color = 0x102030; }},
      {"the viewport",
       [](FrameDrawing& f) {
         f.display.setViewport({10, 0, 1260, 720});
       }},
      {"the native display",
       [](FrameDrawing& f) { f.display.nativeDisplay().addChild(std::make_shared<Quad>(5, 5)); }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    // Ten turns for one frame catches both faults: a change that goes unnoticed gives 0, and one
    // that keeps the display redrawing gives more than 1.
    EXPECT_EQ(framesOver(10), 1) << c.what;
  }
}

TEST_F(FrameDrawing, ATweenOrAClipDrawsWhileItRunsAndNoLonger) {
  display.scheduler().tween(quad, 0.5, {{"x", 300}});
  // Half a second is 500 / 16, or about 31 turns, so 30 allows for one lost at the ends. The 40
  // turns run past the tween's end, leaving the next count at rest.
  EXPECT_GE(framesOver(40), 30);  // every turn of its half second
  EXPECT_EQ(framesOver(20), 0);

  auto a = Texture::fromSource(TextureSource::solid(4, 4, 0xffff0000));
  auto b = Texture::fromSource(TextureSource::solid(4, 4, 0xff0000ff));
  auto clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{a, b}, 10);
  // A looping clip would keep changing its picture, and the count of 0 at the end could not hold.
  clip->loop = false;
  root->addChild(clip);
  // The registration is held to the end of the test; letting it go would take the clip out of the
  // scheduler before it had played.
  auto run = display.scheduler().add(clip);
  clip->play();
  EXPECT_GE(framesOver(20), 2);  // the clip added, then its second frame
  EXPECT_EQ(framesOver(20), 0);  // played through
}

TEST_F(FrameDrawing, ExposingOrResizingTheWindowDrawsAgain) {
  // SDL's event queue has to be running before an event can be pushed, and this fixture opens no
  // window that would have started it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
    // The renderer reports the same output size throughout, so the resize event itself must cause
    // the redraw, not a difference in size.
    EXPECT_EQ(framesOver(10), 1) << int(event);
  }
  // Empties the queue so that no event is left for a later test, then gives back the subsystem
  // started above.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(FrameDrawing, AScreenshotDrawsAndTheNextFrameDrawsAgain) {
  const int before = renderer->frames;
  EXPECT_FALSE(display.screenshot("/nonexistent/x.png"));  // this renderer writes nothing
  // Nothing has changed since the last picture, yet a screenshot must draw: it cannot rely on the
  // check that skips idle frames.
  EXPECT_EQ(renderer->frames, before + 1);
  // The screenshot's frame was not presented: the window's picture is redrawn.
  EXPECT_EQ(framesOver(10), 1);
  // One redraw is enough to restore the window, after which the display is at rest again.
  EXPECT_EQ(framesOver(10), 0);
}

}  // namespace
