/*
 * Puts an AssetsManager through loads, releases and failures on a loop whose time the tests
 * advance by hand. A texture load reads its files while a busy flag is up, then delivers after a
 * delay of 0.15 s, or 0.1 s for a list, and counts its holder on the descriptor. A release takes
 * one count off, and the asset is unloaded when no descriptor naming it is counted or awaited. A
 * load asked for during another's read retries every 0.1 s, so the amounts passed to advance()
 * decide which stage a test observes. Captured traces show what was read, unloaded or refused.
 */
#include "client/utils/AssetsManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "client/utils/AssetsTestSupport.h"
#include "platform/audio/Sound.h"
#include "platform/runtime/Trace.h"

using platform::runtime::TraceCapture;
using quorvel::utils::AssetsManager;
using quorvel::utils::LoadedTexture;
using quorvel::utils::TextureInfo;

namespace {

// bg and bg_dim name the same asset, so they test sharing; an atlas lists its XML and its picture
// in one url, parted by a semicolon. The fixture writes no file for ghost, which stands for a
// picture the pack lacks.
constexpr const char* kInfos = R"(<textures>
  <t name="bg" url="assets/bg/bg.png"/>
  <t name="bg_dim" assetName="bg" url="assets/bg/bg.png" blendMode="multiply"/>
  <t name="fx" url="assets/fx/fx.png"/>
  <t name="anim_run" atlas="true" assetName="anim" url="assets/ani/anim.xml;assets/ani/anim.png"/>
  <t name="ghost" url="assets/bg/ghost.png"/>
  <t name="sheet" atlas="true" url="assets/ani/sheet.xml;assets/ani/sheet.png"/>
</textures>)";

struct ManagerTest : ::testing::Test, testassets::LoopFixture {
  AssetsManager mgr;
  TraceCapture trace;
  ManagerTest() {
    testassets::writePng(dir / "assets/bg/bg.png", 32, 16);
    testassets::writePng(dir / "assets/fx/fx.png", 8, 8);
    // The regions are written out of name order and include one of another animation, so a correct
    // frame list needs both sorting and filtering by the descriptor's name.
    testassets::writeAtlas(
        dir / "assets/ani/anim",
        {{"anim_run_02", 0, 0, 8, 8}, {"anim_run_01", 8, 0, 8, 8}, {"anim_die_01", 16, 0, 8, 8}},
        32, 8, ".png");
    testassets::writeAtlas(dir / "assets/ani/sheet", {{"kai", 0, 0, 8, 8}, {"zhan", 8, 0, 8, 8}},
                           16, 8, ".png");
    testassets::writeFakeMp3(dir / "assets/audio/click.mp3");
    testassets::writeText(dir / "assets/raw/mask.bin", "mask");
    mgr.packFolder = dir / "assets";
    // Has to come before the tests' loads: a name without a descriptor is refused.
    mgr.loadTextureInfos(testassets::parseXml(kInfos).get());
  }
  int ref(const std::string& name) { return mgr.textureInfo(name)->ref; }
};

}  // namespace

TEST(TextureInfo, DescriptorsReadWithTheirDefaults) {
  AssetsManager mgr;
  TraceCapture trace;
  // The element's tag plays no part; only the attributes are read. A repeated name replaces the
  // earlier entry, so "again" keeps second.png.
  mgr.loadTextureInfos(testassets::parseXml(R"(<root>
    <a name="plain" url="a.png"/>
    <b name="full" atlas="true" assetName="sheet" url="s.xml;s.png" blendMode="add" scale="2.5" loading="1" offsetX="-3" offsetY="4.5"/>
    <c name="zero" url="z.png" scale="0" atlas="TRUE"/>
    <c name="huge" url="h.png" loading="1e300"/>
    <d name="again" url="first.png"/>
    <d name="again" url="second.png"/>
    <e url="nameless.png"/>
    <f name="urlless"/>
    <f name="separators" url=";;"/>
  </root>)")
                           .get());
  const TextureInfo* plain = mgr.textureInfo("plain");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->atlas);
  EXPECT_EQ(plain->assetName, "plain");
  EXPECT_EQ(plain->blendMode, "auto");
  EXPECT_EQ(plain->scale, 1);
  EXPECT_EQ(plain->ref, 0);
  const TextureInfo* full = mgr.textureInfo("full");
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->atlas);
  EXPECT_EQ(full->assetName, "sheet");
  EXPECT_EQ(full->urls, (std::vector<std::string>{"s.xml", "s.png"}));
  EXPECT_EQ(full->blendMode, "add");
  EXPECT_EQ(full->scale, 2.5);
  EXPECT_EQ(full->loading, 1);
  EXPECT_EQ(full->offsetX, -3);
  EXPECT_EQ(full->offsetY, 4.5);
  EXPECT_EQ(mgr.textureInfo("zero")->scale, 1);
  EXPECT_FALSE(mgr.textureInfo("zero")->atlas);  // only the text "true" makes an atlas
  // 1e300 is a finite number but does not fit an int, so it reads as 0 and is not converted.
  EXPECT_EQ(mgr.textureInfo("huge")->loading, 0);
  EXPECT_EQ(mgr.textureInfo("again")->urls, (std::vector<std::string>{"second.png"}));
  EXPECT_FALSE(mgr.existTexture("urlless"));
  EXPECT_FALSE(mgr.existTexture("separators"));  // a url text naming no file
  // The three are the entry without a name, the one without a url, and the one whose url holds
  // only separators.
  EXPECT_EQ(trace.count("dropped"), 3u);
}

// The numbers of a descriptor read as the runtime reads numbers: blanks
// around them are no part of them; what is no finite number counts as 0
// (and a scale of 0 as 1).
TEST(TextureInfo, NumbersReadAsTheRuntimeReadsThem) {
  // One text is given to all four numeric attributes; the fields hold what each should make of it.
  // loading is cut to a whole number, so 2.5 becomes 2, and only scale turns 0 into 1.
  struct Case {
    const char* text;
    double number;  // offsetX and offsetY
    double scale;
    int loading;
  };
  // "2px" counts as 0 because the whole text has to be a number, not just its start. "1e400" is
  // too large for a double and so not finite. A negative scale is kept: -3 stays -3.
  const Case cases[] = {
      {"2 ", 2, 2, 2},  {" 2.5\t", 2.5, 2.5, 2}, {"\n-3\r\n", -3, -3, -3},
      {"", 0, 1, 0},    {"  ", 0, 1, 0},         {"abc", 0, 1, 0},
      {"2px", 0, 1, 0}, {"1e400", 0, 1, 0},      {"+4e1", 40, 40, 40},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("texture");
    e.append_attribute("name") = "t";
    e.append_attribute("url") = "t.png";
    for (const char* name : {"scale", "loading", "offsetX", "offsetY"})
      e.append_attribute(name) = c.text;
    // A fresh object for each case, so a value left from the case before cannot pass for one that
    // was read.
    TextureInfo info;
    ASSERT_TRUE(TextureInfo::fromXml(e, info)) << c.text;
    EXPECT_EQ(info.offsetX, c.number) << '"' << c.text << '"';
    EXPECT_EQ(info.offsetY, c.number) << '"' << c.text << '"';
    EXPECT_EQ(info.scale, c.scale) << '"' << c.text << '"';
    EXPECT_EQ(info.loading, c.loading) << '"' << c.text << '"';
  }
}

TEST_F(ManagerTest, TwoHoldersWhileItLoadsShareOneLoadAndCountInPairs) {
  std::vector<std::string> calls;
  // Makes a labelled holder. who is copied into the inner lambda because that runs long after cb
  // has returned; calls is shared by reference.
  auto cb = [&](const char* who) {
    return [&, who](const LoadedTexture& t, const TextureInfo& info) {
      EXPECT_TRUE(t.texture);
      EXPECT_EQ(info.name, "bg");
      calls.push_back(who);
    };
  };
  EXPECT_TRUE(mgr.loadTexture("bg", cb("first")));
  // Joins the load under way: the file is read once, as the trace below shows, but each holder is
  // called and counted separately.
  EXPECT_TRUE(mgr.loadTexture("bg", cb("second")));
  EXPECT_TRUE(mgr.isLoading());
  EXPECT_EQ(trace.count("[AssetsManager] loading: assets/bg/bg.png"), 1u);
  advance(50);  // the queue is in, the 0.15 s delivery not yet
  EXPECT_FALSE(mgr.isLoading());
  EXPECT_TRUE(calls.empty());
  advance(200);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(ref("bg"), 2);

  // Two counts need two releases: the first leaves 1 and the picture stays, the second reaches 0
  // and unloads it. The third finds 0 and neither goes negative nor traces an unload.
  mgr.releaseTexture("bg");
  EXPECT_TRUE(mgr.getTexture("bg"));
  mgr.releaseTexture("bg");
  EXPECT_FALSE(mgr.getTexture("bg"));
  EXPECT_EQ(trace.count("[AssetsManager] releasing: bg"), 1u);
  mgr.releaseTexture("bg");
  EXPECT_EQ(ref("bg"), 0);
  EXPECT_EQ(trace.count("releasing"), 1u);
  // Loaded and counted again: at once, no new load.
  int now = 0;
  testassets::writePng(dir / "assets/bg/bg.png", 4, 4);
  mgr.loadTexture("bg", [&](const LoadedTexture&, const TextureInfo&) { ++now; });
  // The picture was unloaded, so this load reads the file again and needs time. The one after it
  // is served inside the call, which is why now is 2 with no further advance().
  advance(400);
  mgr.loadTexture("bg", [&](const LoadedTexture&, const TextureInfo&) { ++now; });
  EXPECT_EQ(now, 2);
  EXPECT_EQ(ref("bg"), 2);
}

TEST_F(ManagerTest, SecondLoadWaitsForTheFirstAndRetriesEveryTenthOfASecond) {
  // Delivery times show the wait. bg is due about 150 ms in; fx starts at its first retry, about
  // 100 ms in, and is due near 250 ms. The gap is thus about 100 ms, and the check for 90 leaves
  // room for the loop's steps.
  std::vector<std::pair<std::string, int64_t>> done;
  mgr.loadTexture("bg", [&](const LoadedTexture&, const TextureInfo&) {
    done.emplace_back("bg", clock->nowMs());
  });
  mgr.loadTexture("fx", [&](const LoadedTexture&, const TextureInfo&) {
    done.emplace_back("fx", clock->nowMs());
  });
  EXPECT_EQ(trace.count("loading: assets/fx/fx.png"), 0u);  // waits for the busy flag
  advance(1000);
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].first, "bg");
  EXPECT_EQ(done[1].first, "fx");
  // fx started at the first retry that found the flag clear: at least 0.1 s in.
  EXPECT_GE(done[1].second - done[0].second, 90);
  EXPECT_EQ(trace.count("loading: assets/fx/fx.png"), 1u);
  // An unknown name returns false and its callback is never run, so a caller must not wait for
  // one.
  EXPECT_FALSE(
      mgr.loadTexture("nothing", [&](const LoadedTexture&, const TextureInfo&) { FAIL(); }));
}

TEST_F(ManagerTest, ListLoadCountsRepeatsAndOpensTheLoadingScreenOnlyWhenItReads) {
  int opened = 0, called = 0;
  mgr.openLoadingView = [&] { ++opened; };
  // Nothing with a descriptor: at once, no screen.
  EXPECT_TRUE(mgr.loadTextures({"", "unknown"}, [&] { ++called; }));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(opened, 0);

  // The empty and unknown names are skipped. fx stands twice in the list: it is read once but
  // counted twice, so it also needs two releases.
  mgr.loadTextures({"fx", "", "fx", "unknown"}, [&] { ++called; });
  // The screen opens within the call, before the loop has turned, because this list has something
  // to read.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(trace.count("loading: assets/fx/fx.png"), 1u);
  advance(30);
  EXPECT_EQ(called, 1);  // 0.1 s after the queue
  advance(200);
  EXPECT_EQ(called, 2);
  EXPECT_EQ(ref("fx"), 2);

  // All loaded already: at once, each counted, no screen.
  mgr.loadTextures({"fx"}, [&] { ++called; });
  EXPECT_EQ(called, 3);
  EXPECT_EQ(ref("fx"), 3);
  EXPECT_EQ(opened, 1);
  // Four releases against three counts: the surplus one is ignored.
  mgr.releaseTextures({"fx", "fx", "fx", "fx"});
  EXPECT_FALSE(mgr.getTexture("fx"));
  // A null list has to be accepted like an empty one.
  mgr.releaseTextures(nullptr);
}

TEST_F(ManagerTest, SingleLoadDuringAListDeliveryIsCountedAtOnce) {
  int single = 0, list = 0;
  mgr.loadTextures({"fx"}, [&] { ++list; });
  advance(40);  // the queue is in; the list's delivery is 0.1 s away
  // The texture enters the store when the read ends, before the list is told. A single load in
  // that gap must be served from the store and not start another read.
  mgr.loadTexture("fx", [&](const LoadedTexture& t, const TextureInfo&) {
    EXPECT_TRUE(t.texture);
    ++single;
  });
  // Found already: counted and called at once.
  EXPECT_EQ(single, 1);
  advance(300);
  EXPECT_EQ(list, 1);
  // One count for the single load and one for the list, whose delivery came later.
  EXPECT_EQ(ref("fx"), 2);
}

TEST_F(ManagerTest, AReleaseNeverUnloadsAnAssetAnotherHolderCountsOn) {
  // Two descriptors share the picture "bg".
  int got = 0;
  mgr.loadTexture("bg", [&](const LoadedTexture&, const TextureInfo&) { ++got; });
  advance(400);
  // bg_dim has never been loaded under its own name, but its asset is in the store, so it is
  // served at once and counted under bg_dim.
  mgr.loadTextures({"bg_dim"}, [&] { ++got; });
  EXPECT_EQ(got, 2);
  EXPECT_EQ(ref("bg_dim"), 1);
  // bg falls to 0, but the picture may go only when no descriptor with the same assetName is
  // counted; bg_dim still stands at 1.
  mgr.releaseTexture("bg");
  EXPECT_TRUE(mgr.getTexture("bg")) << "bg_dim still holds the picture";
  mgr.releaseTexture("bg_dim");
  EXPECT_FALSE(mgr.getTexture("bg"));
  EXPECT_EQ(trace.count("releasing: bg"), 1u);

  // A holder waiting on a load that has just come in counts too.
  mgr.loadTexture("fx", [&](const LoadedTexture&, const TextureInfo&) { ++got; });
  advance(40);                               // the queue is in; its delivery 0.15 s away
  mgr.loadTextures({"fx"}, [&] { ++got; });  // joins the flight: one count at once
  EXPECT_EQ(ref("fx"), 1);
  // This gives back the list's count and brings fx to 0. The single load still waits for its
  // delivery, so the texture must stay; the count is 1 again once that delivery has come.
  mgr.releaseTexture("fx");
  EXPECT_TRUE(mgr.getTexture("fx"));
  advance(300);
  EXPECT_EQ(ref("fx"), 1);
  EXPECT_TRUE(mgr.getTexture("fx"));
}

TEST_F(ManagerTest, AtlasDescriptorDeliversItsFramesInNameOrder) {
  std::vector<std::shared_ptr<platform::display::Texture>> frames;
  mgr.loadTexture("anim_run",
                  [&](const LoadedTexture& t, const TextureInfo&) { frames = t.frames; });
  advance(400);
  // Two and not three: anim_die_01 lies in the same atlas, but its name does not begin with
  // anim_run.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], mgr.getTexture("anim_run_01"));
  EXPECT_EQ(frames[1], mgr.getTexture("anim_run_02"));
  // Unloading an atlas takes away the atlas, its whole picture under the asset name, and its
  // regions.
  mgr.releaseTexture("anim_run");
  EXPECT_FALSE(mgr.getTextureAtlas("anim"));
  EXPECT_FALSE(mgr.getTexture("anim"));
  EXPECT_FALSE(mgr.getTexture("anim_run_01"));
}

// A sheet of pictures with names of their own: none of its regions bears the
// descriptor's name, yet it is loaded, counted and unloaded as any atlas.
TEST_F(ManagerTest, AnAtlasWhoseRegionsHaveNamesOfTheirOwnIsCountedLikeAnyOther) {
  int listDone = 0, single = 0;
  mgr.loadTextures({"sheet"}, [&] { ++listDone; });
  advance(400);
  EXPECT_EQ(listDone, 1);
  EXPECT_EQ(ref("sheet"), 1);
  EXPECT_TRUE(mgr.getTexture("kai"));
  mgr.loadTexture("sheet", [&](const LoadedTexture& t, const TextureInfo&) {
    // No region name begins with "sheet", so there are no frames to deliver. The load still
    // succeeds, because the atlas is in the store.
    EXPECT_TRUE(t.frames.empty());
    ++single;
  });
  EXPECT_EQ(single, 1) << "at hand: served at once";
  EXPECT_EQ(ref("sheet"), 2);
  mgr.releaseTextures({"sheet"});
  // The list release brought the count from 2 to 1, so all regions stay until the last holder lets
  // go.
  EXPECT_TRUE(mgr.getTexture("zhan"));
  mgr.releaseTexture("sheet");
  EXPECT_FALSE(mgr.getTextureAtlas("sheet"));
  EXPECT_FALSE(mgr.getTexture("kai"));
  EXPECT_FALSE(trace.contains("load texture failed"));
}

TEST_F(ManagerTest, MissingOrUnreadableTextureFileIsTracedAndOtherLoadsGoOn) {
  // "ghost" names a file the pack lacks; "broken" one that is no picture.
  testassets::writeText(dir / "assets/bg/broken.png", "not a picture");
  mgr.loadTextureInfos(
      testassets::parseXml(R"(<r><t name="broken" url="assets/bg/broken.png"/></r>)").get());
  int called = 0, listDone = 0, fx = 0;
  auto count = [&](const LoadedTexture&, const TextureInfo&) { ++called; };
  // The file is looked for in the pack before the load starts, so this fails at once and the busy
  // flag is not raised.
  EXPECT_FALSE(mgr.loadTexture("ghost", count));  // nothing will come
  EXPECT_FALSE(mgr.isLoading());
  // This file exists, so the load is accepted and returns true; that it is no picture shows only
  // after reading. A result of true does not promise a callback.
  EXPECT_TRUE(mgr.loadTexture("broken", count));
  mgr.loadTextures({"ghost", "broken", "fx"}, [&] { ++listDone; });
  advance(1000);
  EXPECT_EQ(called, 0);
  // The list calls back once even though two of its three names failed, so whoever waits for it is
  // not left hanging.
  EXPECT_EQ(listDone, 1);
  for (const char* name : {"ghost", "broken"}) {
    EXPECT_EQ(ref(name), 0) << name;
    // The callbacks waiting on a failed load are dropped; if they stayed, a later load of the same
    // name would call them.
    EXPECT_TRUE(mgr.textureInfo(name)->loadedCallbackFuncs.empty()) << name;
  }
  EXPECT_EQ(ref("fx"), 1);
  // Once for the single load and once for the list. The broken picture is likewise tried and
  // traced twice, since a failure is not remembered.
  EXPECT_EQ(trace.count("[AssetsManager] not in the asset folder: assets/bg/ghost.png"), 2u);
  EXPECT_FALSE(trace.contains("loading: assets/bg/ghost.png"));
  EXPECT_EQ(trace.count("load texture failed: broken"), 2u);
  EXPECT_FALSE(mgr.isLoading());
  // The failures must not leave the store stuck: fx is at hand and is served at once.
  mgr.loadTexture("fx", [&](const LoadedTexture&, const TextureInfo&) { ++fx; });
  EXPECT_EQ(fx, 1);
}

// Files in the current directory at the paths the pack lacks. Started from
// the source tree the current directory holds a copy of the pack's files, so
// a path that fell back to it would load them.
struct CurrentDirectoryFiles {
  // The paths are relative, so the files land in the current directory, under the same paths the
  // test asks the store for.
  explicit CurrentDirectoryFiles(std::string stem)
      : folder(stem), sound("assets/audio/" + stem + ".mp3") {
    testassets::writePng(folder + "/stray.png", 8, 8);
    testassets::writeText(folder + "/stray.bin", "stray bytes");
    testassets::writeFakeMp3(sound);
  }
  // The directories are removed from the inside out, and remove() takes a directory only when it
  // is empty, so a real assets folder in the current directory keeps its contents. The error_code
  // forms keep the destructor from throwing.
  ~CurrentDirectoryFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::remove(sound, ec);
    std::filesystem::remove("assets/audio", ec);  // only when empty
    std::filesystem::remove("assets", ec);
  }
  std::string folder, sound;
};

TEST_F(ManagerTest, FilesMissingFromThePackAreNeverReadFromTheCurrentDirectory) {
  // The process id keeps test runs going on at the same time in one directory from deleting each
  // other's files.
  const std::string stem = "qv_outside_pack_" + std::to_string(::getpid());
  CurrentDirectoryFiles outside(stem);
  mgr.loadTextureInfos(
      testassets::parseXml("<r><t name=\"stray\" url=\"" + stem + "/stray.png\"/></r>").get());

  EXPECT_FALSE(mgr.loadTexture("stray", [](const LoadedTexture&, const TextureInfo&) { FAIL(); }));
  int listDone = 0, bytesDone = 0, sounds = 0;
  mgr.loadTextures({"stray", "fx"}, [&] { ++listDone; });
  // Lets the list finish before the sound is asked for, and likewise between the later loads, so
  // each is checked by itself.
  advance(500);
  // A sound that is missing still calls back, with a null pointer. A missing texture in a single
  // load does not; there the result of false is the only sign.
  mgr.loadSound(stem, [&](std::shared_ptr<platform::audio::Sound> s) {
    ++sounds;
    EXPECT_FALSE(s);
  });
  advance(500);
  mgr.loadByteArrays({stem + "/stray.bin"}, [&] { ++bytesDone; });
  advance(500);

  EXPECT_EQ(listDone, 1);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(bytesDone, 1);
  EXPECT_EQ(ref("stray"), 0);
  EXPECT_EQ(ref("fx"), 1);  // the rest of the list loads
  EXPECT_FALSE(mgr.getTexture("stray"));
  EXPECT_FALSE(mgr.getSound(stem));
  // Raw files are stored under the bare file name without folder or extension, hence "stray" and
  // not the path.
  EXPECT_FALSE(mgr.getByteArray("stray"));
  // Once for the single load, once for the list.
  EXPECT_EQ(trace.count("[AssetsManager] not in the asset folder: " + stem + "/stray.png"), 2u);
  EXPECT_EQ(trace.count("[AssetsManager] not in the asset folder: assets/audio/" + stem + ".mp3"),
            1u);
  EXPECT_EQ(trace.count("[AssetsManager] not in the asset folder: " + stem + "/stray.bin"), 1u);
  EXPECT_FALSE(trace.contains("loading: " + stem));
  EXPECT_FALSE(mgr.isLoading());
}

TEST_F(ManagerTest, SoundsAndRawFiles) {
  std::map<std::string, std::shared_ptr<platform::audio::Sound>> sounds;
  int calls = 0;
  for (const char* name : {"click", "absent"})
    mgr.loadSound(name, [&, name](std::shared_ptr<platform::audio::Sound> s) { sounds[name] = s; });
  advance(600);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_TRUE(sounds["click"]);
  EXPECT_FALSE(sounds["absent"]);  // not in the pack: called back with nothing
  // Adds to calls only when a sound is really handed over.
  mgr.loadSound("click", [&](std::shared_ptr<platform::audio::Sound> s) { calls += s ? 1 : 0; });
  EXPECT_EQ(calls, 1);  // in the store: at once
  mgr.releaseSound("click");
  EXPECT_FALSE(mgr.getSound("click"));

  // An empty list has nothing to wait for and calls back before it returns.
  mgr.loadByteArrays({}, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  mgr.loadByteArrays({"assets/raw/mask.bin"}, [&] { ++calls; });
  // 50 ms is enough here: raw files are handed over without the delay of 0.1 s or more that
  // textures have.
  advance(50);
  EXPECT_EQ(calls, 3);
  ASSERT_TRUE(mgr.getByteArray("mask"));
  EXPECT_EQ(*mgr.getByteArray("mask"), "mask");
  mgr.releaseByteArrays({"mask"});
  EXPECT_FALSE(mgr.getByteArray("mask"));
}

TEST_F(ManagerTest, DescriptorNamingAnotherAssetLoadsAndUnloadsThatAsset) {
  std::shared_ptr<platform::display::Texture> got;
  mgr.loadTexture("bg_dim", [&](const LoadedTexture& t, const TextureInfo& info) {
    // The picture is the one stored as bg, while the info passed along is that of bg_dim; this is
    // how its blend mode reaches the holder.
    got = t.texture;
    EXPECT_EQ(info.blendMode, "multiply");
  });
  advance(400);
  ASSERT_TRUE(got);
  EXPECT_EQ(got, mgr.getTexture("bg"));
  EXPECT_EQ(ref("bg_dim"), 1);
  EXPECT_EQ(ref("bg"), 0);  // counts are per descriptor name
  // bg was never counted under its own name, so the last count of bg_dim is enough to unload the
  // asset.
  mgr.releaseTexture("bg_dim");
  EXPECT_FALSE(mgr.getTexture("bg"));
}

TEST_F(ManagerTest, AStoreGoneBeforeItsLoadsEndCallsNobodyBack) {
  // Each kind of load, caught at each stage: reading, delivery pending, retry pending.
  for (int64_t lifetime : {0, 30, 120, 200}) {
    SCOPED_TRACE(lifetime);
    // Held by pointer so that it can be destroyed in the middle of its loads, while the loop lives
    // on.
    auto store = std::make_unique<AssetsManager>();
    store->packFolder = dir / "assets";
    store->loadTextureInfos(testassets::parseXml(kInfos).get());
    int calls = 0;
    store->loadTexture("bg", [&](const LoadedTexture&, const TextureInfo&) { ++calls; });
    // bg is still being read, so this list and the loads after it are asked for while the store is
    // busy.
    store->loadTextures({"fx", "anim_run"}, [&] { ++calls; });
    store->loadSound("click", [&](auto) { ++calls; });
    store->loadByteArrays({"assets/raw/mask.bin"}, [&] { ++calls; });
    advance(lifetime);
    // Some holders may have been served by now, as bg should be after 200 ms; only calls made
    // after the store has gone count as wrong.
    int before = calls;
    store.reset();
    // Runs the loop well past the read, delivery and retry times, so a callback that still
    // referred to the dead store would run here.
    advance(2000);
    EXPECT_EQ(calls, before);
  }
}

TEST_F(ManagerTest, AHolderWhoseCallbackThrowsHoldsUpNobodyElse) {
  std::vector<std::string> served;
  auto throws = [](const LoadedTexture&, const TextureInfo&) {
    throw std::runtime_error("holder broke");
  };
  auto records = [&](const LoadedTexture&, const TextureInfo& info) {
    served.push_back(info.name);
  };
  // The throwing holder comes first on purpose: if its exception left the delivery loop, the
  // second holder would never be called.
  mgr.loadTexture("bg", throws);
  mgr.loadTexture("bg", records);
  advance(400);
  EXPECT_EQ(served, (std::vector<std::string>{"bg"}));
  // The exception is caught and its text goes to the trace, so it is not lost.
  EXPECT_EQ(trace.count("holder broke"), 1u);

  // In a list: the names after the broken holder's are served and the list calls back.
  int listDone = 0;
  mgr.loadTextures({"fx", "anim_run"}, [&] { ++listDone; });
  mgr.loadTexture("fx", throws);  // both join the list's load
  mgr.loadTexture("anim_run", records);
  advance(1000);
  EXPECT_EQ(listDone, 1);
  EXPECT_EQ(served, (std::vector<std::string>{"bg", "anim_run"}));
  // One count for the list and one for the holder that threw: a holder is counted even if its
  // callback fails, so it still owes a release.
  EXPECT_EQ(ref("fx"), 2);
  EXPECT_EQ(ref("anim_run"), 2);
  // The waiting list is empty after the delivery, so no holder can be called twice for one load.
  EXPECT_TRUE(mgr.textureInfo("anim_run")->loadedCallbackFuncs.empty());
}
