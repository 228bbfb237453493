/*
 * Drives the chat screen through the view manager on a manual clock, then once more on a headless
 * renderer. The fixture tests get the screen from open(), call its methods or raise events on its
 * controls, and read the result back from the controls, the text and the callbacks; delayed work
 * shows up only after a wait(). The last test builds its own runtime, display, textures and
 * layers, saves the screen as a picture and counts red pixels in it. That test sets process-wide
 * state (view host, layout glue, trace output), so it has to put it back before its locals go
 * away.
 */
#include "client/view/chat/LiaoTianView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/view/chat/ChatTestSupport.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/text/TextField.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleGroup.h"

using quorvel::view::LiaoTianView;

namespace {

class LiaoTianViewTest : public chat_test::ChatScreenFixture {
 protected:
  // Opening is not finished when openView() returns, so 200 ms pass before the check. The check is
  // an EXPECT because the ASSERT macros of GoogleTest return without a value and cannot be used in
  // a function that returns one.
  std::shared_ptr<LiaoTianView> open() {
    auto v = std::dynamic_pointer_cast<LiaoTianView>(views.openView("LiaoTian"));
    wait(200);
    EXPECT_TRUE(v && v->isOpen());
    return v;
  }
};

TEST_F(LiaoTianViewTest, TheBuildJoinsTheTabsLimitsTheInputsAndMakesTheText) {
  auto v = open();
  auto group = v->mRadio_LiaoTianPinDao->toggleGroup();
  ASSERT_TRUE(group);
  // This has to be an ASSERT: the three getItemAt() calls below rely on the group having exactly
  // these positions.
  ASSERT_EQ(group->numItems(), 3u);
  EXPECT_EQ(group->getItemAt(0), v->mRadio_LiaoTianPinDao.ptr());
  EXPECT_EQ(group->getItemAt(1), v->mRadio_SiLiaoPinDao.ptr());
  EXPECT_EQ(group->getItemAt(2), v->mRadio_LianMengPinDao.ptr());
  EXPECT_EQ(v->selectedTab(), 0);
  // The third tab is hidden but still belongs to the group, so index 2 stays reserved for it.
  EXPECT_FALSE(v->mRadio_LianMengPinDao->visible);
  EXPECT_EQ(v->mTextInput_ShuRu->maxChars(), 140u);
  EXPECT_EQ(v->mTextInput_Private->maxChars(), 8u);
  EXPECT_FALSE(v->mTextInput_Private->visible);
  // Both inputs start at the same x. They do not clash because the name input is hidden until
  // showPrivateNameInput(true) moves the other one aside.
  EXPECT_EQ(v->mTextInput_Private->x, v->mTextInput_ShuRu->x);

  auto text = v->textLines();
  ASSERT_TRUE(text);
  // The text is a child of the main panel and only borrows its position from mPanel_Text; the size
  // and colour of its letters come from the message input.
  EXPECT_EQ(text->parent(), v->mPanel_Main.ptr().get());
  EXPECT_EQ(text->x, v->mPanel_Text->x);
  EXPECT_EQ(text->y, v->mPanel_Text->y);
  EXPECT_EQ(text->padding(), 10);
  EXPECT_EQ(text->format().leading, 6);
  EXPECT_EQ(text->format().size, v->mTextInput_ShuRu->format().size);
  EXPECT_EQ(text->format().color, v->mTextInput_ShuRu->format().color);
}

TEST_F(LiaoTianViewTest, ThePrivateNameInputTakesTheRowsLeftEndAndSelectsThePrivateTab) {
  auto v = open();
  std::vector<int> changes;
  v->onChannelChange = [&](int index) { changes.push_back(index); };
  // Taken before the call, because showing the name input both moves and narrows the message
  // input. The later checks need the untouched row.
  const double rowX = v->mTextInput_ShuRu->x, rowWidth = v->mTextInput_ShuRu->width();
  const double nameWidth = v->mTextInput_Private->width();

  v->showPrivateNameInput(true);
  EXPECT_TRUE(v->mTextInput_Private->visible);
  EXPECT_EQ(v->mTextInput_Private->x, rowX);
  EXPECT_EQ(v->mTextInput_ShuRu->x, rowX + nameWidth);
  // The two inputs share the old row: the message input gives up exactly the name input's width,
  // to within half a point.
  EXPECT_NEAR(v->mTextInput_ShuRu->width(), rowWidth - nameWidth, 0.5);
  EXPECT_EQ(v->selectedTab(), 1);
  // Selecting the tab from code reports to onChannelChange as a tap would, and only once.
  EXPECT_EQ(changes, std::vector<int>{1});

  v->showPrivateNameInput(false);
  EXPECT_FALSE(v->mTextInput_Private->visible);
  EXPECT_EQ(v->mTextInput_ShuRu->x, rowX);
  EXPECT_NEAR(v->mTextInput_ShuRu->width(), rowWidth, 0.5);
  EXPECT_EQ(v->selectedTab(), 1);  // hiding changes no tab

  // Tab 1 is still selected after hiding, so this is a real change and adds a 0 to the list.
  v->mRadio_LiaoTianPinDao->setSelected(true);
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(LiaoTianViewTest, LinesEndInACarriageReturnAndTheTextScrollsDownLater) {
  auto v = open();
  v->removeFirstLine();  // no line: nothing
  EXPECT_EQ(v->text(), "");
  for (int i = 0; i < 40; ++i)
    v->appendText("<font color='#ffffff'>line " + std::to_string(i) + "</font>");
  EXPECT_TRUE(v->text().starts_with("<font color='#ffffff'>line 0</font>\r<font"));
  v->removeFirstLine();
  EXPECT_TRUE(v->text().starts_with("<font color='#ffffff'>line 1</font>\r"));
  // 40 lines were added and one dropped. Each is short enough for a single row, which is why rows
  // and lines agree at 39.
  EXPECT_EQ(v->textLines()->numLines(), 39u);
  EXPECT_EQ(v->textLines()->numRows(), 39);

  // The appends above have not scrolled yet, as no time has passed. Starting from row 0 makes the
  // delayed jump visible: still 0 after 100 ms, at the bottom after 160 ms.
  v->textLines()->setScrollRow(0);
  v->appendText("last");
  EXPECT_EQ(v->textLines()->scrollRow(), 0);
  wait(100);
  EXPECT_EQ(v->textLines()->scrollRow(), 0);
  wait(60);
  EXPECT_GT(v->textLines()->scrollRow(), 0);
  EXPECT_EQ(v->textLines()->scrollRow(), v->textLines()->maxScrollRow());

  v->clearText();
  EXPECT_EQ(v->text(), "");
  EXPECT_EQ(v->textLines()->numLines(), 0u);
}

// As the chat controller feeds it: past 50 lines the first goes before the
// next comes. Each added line is laid out by itself, and a dropped one costs
// no layout at all, however much text the screen already shows.
TEST_F(LiaoTianViewTest, AnAddedLineIsLaidOutAloneAndADroppedOneCostsNoLayout) {
  auto v = open();
  const auto lines = v->textLines();
  constexpr size_t kHistory = 50;
  // 4000 equal letters and " end" make 4004 bytes. The letter changes with i, so the start of the
  // text tells which line is now first.
  auto lineOf = [](int i) { return std::string(4000, static_cast<char>('a' + i % 26)) + " end"; };
  for (int i = 1; i <= 60; ++i) {
    // Read ahead of the drop, so the difference checked after the append covers both steps: a drop
    // that caused any layout would make it larger than the one new line.
    const size_t before = lines->laidOutBytes();
    if (v->textLines()->numLines() >= kHistory) {
      v->removeFirstLine();
      EXPECT_EQ(lines->laidOutBytes(), before) << "dropping before line " << i;
    }
    v->appendText(lineOf(i));
    // Samples the empty text, the last append that needs no drop, and an append with a full
    // history. The cost must be 4004 bytes in all three.
    if (i == 1 || i == 50 || i == 60) {
      EXPECT_EQ(lines->laidOutBytes() - before, lineOf(i).size()) << "line " << i;
    }
    wait(200);  // scrolled to the bottom in between, as on a live screen
  }
  EXPECT_EQ(lines->numLines(), kHistory);
  EXPECT_EQ(lines->scrollRow(), lines->maxScrollRow());
  EXPECT_GT(lines->scrollRow(), 0);
  EXPECT_TRUE(v->text().starts_with(lineOf(11) + "\r"));
}

TEST_F(LiaoTianViewTest, TheControlsReportToTheCallbacksAndTheCloseReleasesThem) {
  auto v = open();
  int sends = 0;
  std::vector<std::string> links;
  v->onBtnFaSong = [&] { ++sends; };
  v->onTextLinkClick = [&](const std::string& link) { links.push_back(link); };
  v->mBtn_FaSong->dispatchEventWith(platform::ui::EVENT_TRIGGERED);
  EXPECT_EQ(sends, 1);
  // The event is made by hand and carries the link as its string data. The callback must receive
  // that string unchanged, whatever the markup of the line says.
  platform::display::Event tap(platform::display::EVENT_LINK, true,
                               std::string("speaker=1&name=a"));
  v->appendText("<a href='event:speaker=1&amp;name=a'>a</a>");
  v->textLines()->lineAt(0)->dispatchEvent(tap);
  EXPECT_EQ(links, std::vector<std::string>{"speaker=1&name=a"});
  v->mTextInput_ShuRu->setText("hello");
  EXPECT_EQ(v->sendText(), "hello");
  v->clearSendText();
  EXPECT_EQ(v->sendText(), "");

  // Holds the radio itself, since the view's own handles are unbound by the close and the radio is
  // still examined afterwards.
  auto tab = v->mRadio_SiLiaoPinDao.ptr();
  // Leaves a delayed scroll pending at the moment of closing; the 1500 ms wait then runs well past
  // its time, with the text already gone.
  v->appendText("x");
  views.closeView("LiaoTian");
  wait(1500);
  EXPECT_FALSE(v->isOpen());
  EXPECT_FALSE(tab->toggleGroup());  // the group is dissolved
  EXPECT_FALSE(v->textLines());
  EXPECT_EQ(v->text(), "");
  EXPECT_FALSE(v->mBtn_FaSong.bound());
}

}  // namespace

namespace {

// Builds an atlas from the picture and the region list that share one base name. It returns null
// when either cannot be read, so callers have to check before use.
std::shared_ptr<platform::display::TextureAtlas> packAtlas(const std::string& name) {
  const std::string base = QV_BINARY_DIR "/assets/textures/" + name;
  std::ifstream in(base + ".png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto source = platform::display::TextureSource::decode(bytes.data(), bytes.size());
  pugi::xml_document doc;
  if (!source || !doc.load_file((base + ".xml").c_str())) return nullptr;
  return std::make_shared<platform::display::TextureAtlas>(
      platform::display::Texture::fromSource(source), doc.document_element(), name);
}

// Pixels in the rectangle whose colour is mostly red.
int redPixels(SDL_Surface* s, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      // Rows are pitch bytes apart, which may be more than width * 4, and a pixel is four bytes
      // starting with red. Pixel (40, 164) thus starts at 164 * pitch + 160. The surface must be
      // RGBA32 and must contain the whole rectangle, as nothing is clipped here.
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      n += p[0] > 180 && p[1] < 90 && p[2] < 90;
    }
  return n;
}

}  // namespace

TEST(LiaoTianViewScreenshot, TheScreenWithItsLinesHeadless) {
  platform::runtime::setTraceToStderr(false);
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  platform::display::DisplayFramework display(runtime, renderer);
  display.setViewport({0, 0, 1280, 720});
  const std::vector<std::shared_ptr<platform::display::TextureAtlas>> atlases = {
      packAtlas("chat"), packAtlas("ui_common")};
  ASSERT_TRUE(atlases[0] && atlases[1]);
  // The atlases are searched in order, so a name found in "chat" wins over the same name in
  // "ui_common"; an unknown name gives a null texture. The function refers to the local list, so
  // it must be uninstalled before the list is destroyed.
  quorvel::utils::LayoutGlue::installWithTheme([&](const std::string& name) {
    for (const auto& atlas : atlases)
      if (auto t = atlas->getTexture(name)) return t;
    return std::shared_ptr<platform::display::Texture>();
  });
  view_test::PackLayoutHost host;
  for (int i = 0; i < 9; ++i) {
    host.layers.push_back(std::make_shared<platform::display::Sprite>());
    display.stage().addChild(host.layers.back());
  }
  quorvel::view::View::setHost(&host);
  display.start();
  {
    // Opened without a view manager, so the test itself has to dispose of the view, and does so
    // while host and display still exist.
    auto v = std::make_shared<LiaoTianView>();
    v->open();
    runtime.advance(1000, 10);
    ASSERT_TRUE(v->isOpen());
    // The link is escaped twice over: "&amp;" is the markup form of "&", and %E7%94%B2 is the
    // UTF-8 of the name 甲 shown in the line.
    v->appendText(
        "<font color='#ffffff'><a href='event:speaker=7&amp;name=%E7%94%B2'>[世界]甲</a>"
        "：大家好</font>");
    v->appendText("<font color='#ff0000'>[提示]：发言太快，请稍后再试</font>");
    v->showPrivateNameInput(true);
    // Longer than the delay of the text's scroll, so the picture shows the settled screen.
    runtime.advance(200, 10);
    const std::string path = QV_BINARY_DIR "/ui_liaotian.png";
    ASSERT_TRUE(display.screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    // The loader may choose another pixel layout for the file; redPixels() needs this exact byte
    // order.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // The red tip line is drawn inside the text panel, (40, 164) 620 x 404 on the stage.
    EXPECT_GT(redPixels(shot, 40, 164, 620, 404), 20);
    SDL_FreeSurface(shot);
    v->dispose();
  }
  // The host is a local of this test, so the global pointer to it must be cleared before the test
  // returns.
  quorvel::view::View::setHost(nullptr);
  quorvel::utils::LayoutGlue::install(nullptr);
  platform::runtime::setTraceToStderr(true);
}
