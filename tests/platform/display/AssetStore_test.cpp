/*
 * Loads asset files through a queue and looks them up by name. enqueue() takes files or whole
 * folders, loadQueue() works through them on later turns of the loop and reports the share done,
 * and the getters then find each asset by its file name without folder or extension. The tests
 * write their files into a temporary folder and drive the loop with runtime.advance(). A bad or
 * missing file costs a trace line but does not stop the rest, and the last report is 1.0 all the
 * same.
 */
#include "platform/display/AssetStore.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "platform/audio/Sound.h"
#include "platform/display/AssetFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using platform::runtime::ManualClock;
using platform::runtime::Runtime;
using platform::runtime::TraceCapture;
using testassets::TempDir;

namespace {

// Members are destroyed in reverse order, so the store goes before the folder in which its
// undecoded pictures still wait as files, and before the runtime whose loop it loads on.
struct StoreTest : ::testing::Test {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Runtime runtime{clock};
  TempDir dir;
  AssetStore store;
  std::vector<double> progress;

  // Loads the queue on the loop; the reports it made.
  void load(int64_t ms = 2000) {
    // Drops the reports of an earlier load, so that the tests see only those of this one.
    progress.clear();
    store.loadQueue([this](double r) { progress.push_back(r); });
    runtime.advance(ms);
  }
};

}  // namespace

TEST_F(StoreTest, FolderLoadsEveryKindByFileStem) {
  testassets::writePng(dir / "pack/pics/hero.png", 8, 4);
  testassets::writePng(dir / "pack/pics/deep/sky.atf", 16, 16);  // PNG under a GPU-texture name
  testassets::writeText(dir / "pack/data/texts.xml", "<texts><t k='a'>一</t></texts>");
  testassets::writeText(dir / "pack/map/mainmap.tmx", "<map width='2'/>");
  // The length keeps the leading zero byte; built from the literal alone the string would be
  // empty. The size of 4 is checked below.
  testassets::writeText(dir / "pack/data/sensitive.bin", std::string("\x00\x01zz", 4));
  testassets::writeFakeMp3(dir / "pack/audio/click.mp3");
  // The regions are listed b before a, so the sorted names at the end of the test cannot come from
  // the order in the file.
  testassets::writeAtlas(dir / "pack/icons/icons",
                         {{"icon_b", 0, 0, 8, 8}, {"icon_a", 8, 0, 8, 8}});
  testassets::writeText(dir / "pack/data/.gitattributes", "* binary");
  store.enqueue(dir / "pack");
  load();
  // The dot file is left out of the folder's load, though sensitive.bin, also of no special kind,
  // becomes a byte array.
  EXPECT_FALSE(store.getByteArray(".gitattributes"));

  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0);
  // The end is reported exactly once, so a caller may start its next step on 1.0 without guarding
  // against a second call.
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
  EXPECT_FALSE(store.isLoading());

  ASSERT_TRUE(store.getTexture("hero"));
  EXPECT_EQ(store.getTexture("hero")->width(), 8);
  EXPECT_EQ(store.getTexture("sky")->height(), 16);
  // Pictures wait as their files until their pixels are asked for; an
  // atlas's regions are laid out without them.
  for (const char* name : {"hero", "sky", "icon_a"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(store.getTexture(name));
    EXPECT_FALSE(store.getTexture(name)->source()->decoded());
  }
  // The offset comes from the atlas description, so it is known while the picture is still
  // undecoded.
  EXPECT_EQ(store.getTexture("icon_a")->region().x, 8);
  ASSERT_TRUE(store.getXml("texts"));
  EXPECT_STREQ(store.getXml("texts")->document_element().name(), "texts");
  EXPECT_TRUE(store.getXml("mainmap"));
  ASSERT_TRUE(store.getByteArray("sensitive"));
  EXPECT_EQ(store.getByteArray("sensitive")->size(), 4u);
  ASSERT_TRUE(store.getSound("click"));
  EXPECT_EQ(store.getSound("click")->name(), "click");
  // The atlas: its regions through the texture look-up, its picture under its own name.
  ASSERT_TRUE(store.getTextureAtlas("icons"));
  EXPECT_TRUE(store.getTexture("icon_a"));
  EXPECT_TRUE(store.getTexture("icons"));
  // An atlas description is used up in making the atlas and is not kept as a document, unlike
  // texts.xml.
  EXPECT_EQ(store.getXml("icons"), nullptr);
  // The prefix "icon" also fits "icons", the atlas's own picture, so that is listed beside the
  // regions.
  EXPECT_EQ(store.getTextureNames("icon"), (std::vector<std::string>{"icon_a", "icon_b", "icons"}));
}

TEST_F(StoreTest, WorkIsSpreadOverTurnsAndProgressRises) {
  for (int i = 0; i < 5; ++i) testassets::writePng(dir / ("p/" + std::to_string(i) + ".png"), 2, 2);
  // One file a turn makes each of the five files visible as its own report.
  store.filesPerTurn = 1;
  store.enqueue(dir / "p");
  store.loadQueue([this](double r) { progress.push_back(r); });
  EXPECT_TRUE(progress.empty());  // nothing is read inside the call
  EXPECT_TRUE(store.isLoading());
  runtime.advance(200);
  // The doubles are compared exactly. A quotient such as 3 / 5 equals the literal 0.6, whereas
  // adding up 0.2 three times would give a slightly different number.
  EXPECT_EQ(progress, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0}));
}

TEST_F(StoreTest, EmptyQueueReportsOneOnce) {
  load();
  // With nothing to load the callback still gets its 1.0, so a caller waiting for the end is not
  // left hanging.
  EXPECT_EQ(progress, (std::vector<double>{1.0}));
}

TEST_F(StoreTest, BadFilesAreTracedByNameAndTheRestLoads) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* traced;
  };
  // The second picture starts with the genuine PNG signature, so it has to fail in decoding and
  // not merely by its first bytes.
  const std::vector<Case> cases = {
      {"broken.png", "not a picture", "cannot decode picture"},
      {"broken2.atf", std::string("\x89PNG\r\n\x1a\n garbage", 17), "cannot decode picture"},
      {"broken.xml", "<open><unclosed>", "cannot read XML"},
      {"noise.mp3", "just text", "cannot decode sound"},
      {"lonely.xml",
       "<TextureAtlas><SubTexture name='x' x='0' y='0' width='1' height='1'/></TextureAtlas>",
       "atlas without its picture"},
  };
  for (auto& c : cases) testassets::writeText(dir / (std::string("bad/") + c.file), c.bytes);
  testassets::writePng(dir / "bad/zz_good.png", 2, 2);
  store.enqueue(dir / "bad");
  store.enqueue(dir / "missing/file.png");
  store.enqueue(dir / "missing-folder");
  testassets::writePng(dir / "after.png", 2, 2);
  store.enqueue(dir / "after.png");
  // The capture starts after the enqueue calls, so the lines about the missing file and folder
  // must come from the load itself.
  TraceCapture trace;
  load();
  EXPECT_EQ(progress.back(), 1.0);
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The atlas case is looked for by its bare name, the others by file name with extension, which
    // tells broken.png from broken.xml.
    const std::string named = AssetStore::nameOf(c.file) == "lonely" ? "lonely" : c.file;
    size_t lines = 0;
    // A line counts only if it holds both the error and the name, as two of the files share the
    // same error text.
    for (auto& l : trace.lines())
      if (l.find(c.traced) != std::string::npos && l.find(named) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
  }
  EXPECT_TRUE(trace.contains("asset missing: " + (dir / "missing/file.png")));
  EXPECT_TRUE(trace.contains("missing-folder"));
  EXPECT_TRUE(store.getTexture("zz_good"));
  EXPECT_TRUE(store.getTexture("after"));
  EXPECT_FALSE(store.getTexture("broken"));
  EXPECT_FALSE(store.getXml("broken"));
  EXPECT_FALSE(store.getSound("noise"));
}

TEST_F(StoreTest, PrefixLookupMergesPlainAndAtlasTexturesAndRemovalsDropByName) {
  testassets::writePng(dir / "a/frame_03.png", 2, 2);
  testassets::writePng(dir / "a/frame_01.png", 2, 2);
  // frame_01 exists twice, as a plain picture 2 wide and as a region 4 wide; the sizes differ so
  // that the test can tell which one was found.
  testassets::writeAtlas(
      dir / "a/anim", {{"frame_02", 0, 0, 4, 4}, {"frame_01", 4, 0, 4, 4}, {"other", 8, 0, 4, 4}});
  testassets::writeText(dir / "a/doc.xml", "<a/>");
  testassets::writeText(dir / "a/raw.dat", "raw");
  testassets::writeFakeMp3(dir / "a/snd.mp3");
  store.enqueue(dir / "a");
  load();
  EXPECT_EQ(store.getTextureNames("frame_"),
            (std::vector<std::string>{"frame_01", "frame_02", "frame_03"}));
  // Each name's texture is the one getTexture finds: the plain picture
  // before the atlas's region of the same name.
  const auto frames = store.getTextures("frame_");
  ASSERT_EQ(frames.size(), 3u);
  for (size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i], store.getTexture("frame_0" + std::to_string(i + 1))) << i;
  EXPECT_EQ(frames[0]->region().width, 2) << "the plain frame_01, not the atlas's";

  // The atlas and its picture share a name but are removed by separate calls. Afterwards frame_02,
  // which only the atlas had, is gone, while frame_01 remains as the plain picture.
  store.removeTextureAtlas("anim");
  store.removeTexture("anim");
  store.removeXml("doc");
  store.removeByteArray("raw");
  store.removeSound("snd");
  // Removing a name that is not there does nothing.
  store.removeTexture("never-there");
  EXPECT_EQ(store.getTextureNames("frame_"), (std::vector<std::string>{"frame_01", "frame_03"}));
  EXPECT_FALSE(store.getTexture("anim"));
  EXPECT_FALSE(store.getXml("doc"));
  EXPECT_FALSE(store.getByteArray("raw"));
  EXPECT_FALSE(store.getSound("snd"));
}

TEST_F(StoreTest, SecondLoadWhileOneRunsIsIgnoredAndTheFirstCompletes) {
  testassets::writePng(dir / "one.png", 2, 2);
  store.enqueue(dir / "one.png");
  int second = 0;
  TraceCapture trace;
  store.loadQueue([this](double r) { progress.push_back(r); });
  // This call is dropped together with its callback, not kept for later; only the first callback
  // hears of the load.
  store.loadQueue([&](double) { ++second; });
  runtime.advance(100);
  EXPECT_EQ(progress, (std::vector<double>{1.0}));
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(trace.contains("already running"));
}
