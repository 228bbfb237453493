/*
 * Checks that the texture counts an AssetsLoader takes in an on-demand AssetsManager are given
 * back, whatever the order of sets, releases and deliveries. The fixture joins the two through
 * onDemandStore: a name set on a control goes from loader to manager and, once advance() has run
 * the loop, comes back as the control's shown texture and its "sourceName" slot. Textures in
 * loader->assets() are the start-up ones; they are served at once and not counted. The later tests
 * cover look-ups across both stores, layout conversion, and the start-up queue with its progress
 * bar.
 */
#include "client/utils/AssetsLoader.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/Constants.h"
#include "client/utils/AssetsTestSupport.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Scale9Image.h"

using platform::display::Texture;
using platform::display::TextureSource;
using platform::runtime::TraceCapture;
using platform::ui::Scale9Image;
using quorvel::utils::AssetsLoader;
using quorvel::utils::AssetsManager;
using testassets::FakeImageControl;

namespace {

// The tests compare these by pointer and not by pixels, so a match proves which store or name
// supplied the texture.
std::shared_ptr<Texture> solid() {
  return Texture::fromSource(TextureSource::solid(4, 4, 0xffffffff));
}

struct LoaderTest : ::testing::Test, testassets::LoopFixture {
  std::shared_ptr<AssetsLoader> loader = std::make_shared<AssetsLoader>();
  AssetsManager mgr;
  std::shared_ptr<platform::display::Sprite> layer = std::make_shared<platform::display::Sprite>();
  TraceCapture trace;
  LoaderTest() {
    // Descriptor urls begin with "assets/" although the pack folder is itself that directory:
    // "assets/od/portrait_a.png" is read from dir/assets/od/portrait_a.png. Loader and manager
    // share the folder.
    loader->packFolder = dir / "assets";
    // Both hooks hand out plain pointers to things the fixture owns. They have to be set before a
    // test asks for an on-demand name or shows the loading picture.
    loader->onDemandStore = [this] { return &mgr; };
    loader->loadingLayer = [this] { return layer.get(); };
    mgr.packFolder = dir / "assets";
    testassets::writePng(dir / "assets/od/portrait_a.png", 8, 8);
    testassets::writePng(dir / "assets/od/portrait_b.png", 8, 8);
    mgr.loadTextureInfos(testassets::parseXml(R"(<r>
        <t name="portrait_a" url="assets/od/portrait_a.png"/>
        <t name="portrait_b" url="assets/od/portrait_b.png"/>
      </r>)")
                             .get());
  }
  // The count of a descriptor in the on-demand store. The result of textureInfo() is used without
  // a null check, so n must be a name that has a descriptor.
  int ref(const std::string& n) { return mgr.textureInfo(n)->ref; }
};

}  // namespace

TEST_F(LoaderTest, IconAndPortraitNames) {
  using Setter = std::function<void(const std::shared_ptr<FakeImageControl>&)>;
  auto& L = *loader;
  // Heads and skill names pad the number to three digits (7 gives 007), items and skills to four
  // (39 gives 0039). The 104, 96 and 88 setters still pick the 112x112 picture or the uiHead one,
  // so the size in a method's name is not the size in the texture's. Kingdom 4 shows the fallback,
  // commonHead_000.
  const std::vector<std::pair<Setter, std::string>> setters = {
      {[&](auto c) { L.setGeneralHead(c, 7); }, "commonHead_007"},
      {[&](auto c) { L.setGeneralHead104(c, 12); }, "uiHead_012"},
      {[&](auto c) { L.setGeneralHeadO(c, 3); }, "head_003"},
      {[&](auto c) { L.setKingHead(c, quorvel::Constants::KINGDOM_WEI); }, "commonHead_010"},
      {[&](auto c) { L.setKingHead(c, quorvel::Constants::KINGDOM_SHU); }, "commonHead_001"},
      {[&](auto c) { L.setKingHead(c, quorvel::Constants::KINGDOM_WU); }, "commonHead_019"},
      {[&](auto c) { L.setKingHead(c, 4); }, "commonHead_000"},
      {[&](auto c) { L.setKingHeadSmall(c, 3); }, "uiHead_019"},
      {[&](auto c) { L.setItemIcon112(c, 39); }, "Icon_item_0039_112x112"},
      {[&](auto c) { L.setItemIcon96(c, 3039); }, "Icon_item_3039_112x112"},
      {[&](auto c) { L.setSkillIcon104(c, 8); }, "Icon_skill_0008_112x112"},
      {[&](auto c) { L.setSkillIcon88(c, 12); }, "Icon_skill_0012_112x112"},
      {[&](auto c) { L.setSkillNameIcon(c, 5); }, "skillName_005"},
  };
  for (auto& [set, name] : setters) {
    SCOPED_TRACE(name);
    auto texture = solid();
    // The texture is put under the expected name before the setter runs; a setter that built
    // another name would not find it, and the control would show something else.
    loader->assets().addTexture(name, texture);
    auto control = std::make_shared<FakeImageControl>();
    set(control);
    EXPECT_EQ(control->shown, texture);
    EXPECT_EQ(control->dataSlot("sourceName"), "");  // start-up textures are not counted
  }
  // Values out of range fall back to different ends: attribute 9 gives the icon of 1, army type 0
  // gives the icon of 3. Battle heads pad to two digits.
  const std::vector<std::pair<std::function<std::shared_ptr<Texture>()>, std::string>> getters = {
      {[&] { return L.getAttrIcon(1); }, "Icon_YongWu"},
      {[&] { return L.getAttrIcon(2); }, "Icon_ZhiMou"},
      {[&] { return L.getAttrIcon(3); }, "Icon_TongShuai"},
      {[&] { return L.getAttrIcon(9); }, "Icon_YongWu"},
      {[&] { return L.getArmyTypeIcon(1); }, "Icon_QiangBing"},
      {[&] { return L.getArmyTypeIcon(2); }, "Icon_DaoBing"},
      {[&] { return L.getArmyTypeIcon(3); }, "Icon_GongBing"},
      {[&] { return L.getArmyTypeIcon(0); }, "Icon_GongBing"},
      {[&] { return L.getBattleIcon(4); }, "battleUiHead_04"},
  };
  for (auto& [get, name] : getters) {
    SCOPED_TRACE(name);
    auto texture = solid();
    loader->assets().addTexture(name, texture);
    EXPECT_EQ(get(), texture);
    // Icon_YongWu and Icon_GongBing each appear in two rows, so the name is cleared for the next
    // row to be checked against its own texture and not a leftover.
    loader->assets().removeTexture(name);
  }
  // No control: the callback still runs.
  int called = 0;
  loader->setGeneralHead(nullptr, 1, [&] { ++called; });
  EXPECT_EQ(called, 1);
}

TEST_F(LoaderTest, GoldAndNullItemIconsGiveBackTheCountedTexture) {
  auto gold = solid();
  loader->assets().addTexture("Icon_gold_56x56", gold);
  for (int icon : {quorvel::Constants::ItemIcon_Gold, quorvel::Constants::ItemIcon_Null}) {
    SCOPED_TRACE(icon);
    auto control = std::make_shared<FakeImageControl>();
    // Gives the control one counted on-demand texture first, so that the icon set afterwards has a
    // count to hand back.
    loader->setImageLoaderTexture(control, "portrait_a");
    advance(400);
    ASSERT_EQ(ref("portrait_a"), 1);
    int called = 0;
    loader->setItemIcon112(control, icon, [&] { ++called; });
    EXPECT_EQ(called, 1);
    // Read without another advance(): the old count has to go back within the setItemIcon112 call
    // itself, for the gold icon as for the null one.
    EXPECT_EQ(ref("portrait_a"), 0);
    EXPECT_EQ(control->dataSlot("sourceName"), "");
    // Gold has a start-up picture of its own, outside the numbered Icon_item_ names; the null icon
    // leaves the control empty.
    EXPECT_EQ(control->shown, icon == quorvel::Constants::ItemIcon_Gold ? gold : nullptr);
  }
}

TEST_F(LoaderTest, ImageControlsAwaitingOrSwitchingNamesKeepOneCount) {
  auto control = std::make_shared<FakeImageControl>();
  int done = 0;
  loader->setImageLoaderTexture(control, "portrait_a", [&] { ++done; });
  loader->setImageLoaderTexture(control, "portrait_a", [&] { ++done; });
  EXPECT_EQ(done, 1);  // already awaited: at once, no second count
  // Turned to another name before the first has come.
  loader->setImageLoaderTexture(control, "portrait_b", [&] { ++done; });
  // Long enough for two loads in a row: the manager reads portrait_b only after portrait_a's read
  // is over, retrying every 0.1 s, and then delivers after a further delay.
  advance(1000);
  // One call came at once from the repeated set, one from the first portrait_a set although the
  // control had turned away by then, and one from portrait_b.
  EXPECT_EQ(done, 3);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_EQ(ref("portrait_b"), 1);
  EXPECT_EQ(control->shown, mgr.getTexture("portrait_b"));
  EXPECT_FALSE(mgr.getTexture("portrait_a"));
  EXPECT_EQ(control->dataSlot("sourceName"), "portrait_b");

  // Needs no advance(): count, picture and slot are all cleared before the call returns.
  loader->releaseImageLoaderTexture(control);
  EXPECT_EQ(ref("portrait_b"), 0);
  EXPECT_EQ(control->shown, nullptr);
  EXPECT_EQ(control->dataSlot("sourceName"), "");
}

TEST_F(LoaderTest, ControlReleasedBeforeItsLoadEndsEmptyAndTheCountGoesBack) {
  auto control = std::make_shared<FakeImageControl>();
  loader->setImageLoaderTexture(control, "portrait_a");
  // No count is held yet, so this release has nothing to return. What it must do is make the later
  // delivery leave the control empty and give its count back.
  loader->releaseImageLoaderTexture(control);
  advance(250);  // delivered: counted once, given back 0.1 s later
  EXPECT_EQ(control->shown, nullptr);
  advance(200);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_a"));
  // A control that is gone by then is no trouble either.
  auto gone = std::make_shared<FakeImageControl>();
  loader->setImageLoaderTexture(gone, "portrait_b");
  // Drops the test's only pointer to the control. If the pending load kept the control alive and
  // filled it, portrait_b would stay at 1 with nobody left to release it.
  gone.reset();
  advance(600);
  EXPECT_EQ(ref("portrait_b"), 0);
}

TEST_F(LoaderTest, HoldersReleasedWhileTheirLoadRunsNeverTakeAnotherHoldersCount) {
  // A control given up while its texture is still coming: the screen's list
  // load counts the same name at once, and must keep the texture.
  auto control = std::make_shared<FakeImageControl>();
  loader->setImageLoaderTexture(control, "portrait_a");
  advance(50);  // read; its delivery is still to come
  int listDone = 0;
  // The file is already in the store, so the list is served inside this call and holds the one
  // count that the rest of the test protects.
  mgr.loadTextures({"portrait_a"}, [&] { ++listDone; });
  EXPECT_EQ(listDone, 1);
  loader->releaseImageLoaderTexture(control);
  advance(1000);
  EXPECT_EQ(control->shown, nullptr);
  // This 1 belongs to the list. Had the control's release or its late delivery taken off one count
  // too many, it would be 0 and the texture gone.
  EXPECT_EQ(ref("portrait_a"), 1);
  EXPECT_TRUE(mgr.getTexture("portrait_a"));
  mgr.releaseTexture("portrait_a");
  EXPECT_FALSE(mgr.getTexture("portrait_a"));

  // A picture given up before its texture came holds no count afterwards.
  auto pending = loader->getTextureImage("portrait_b");
  loader->releaseTextureImage(pending);
  advance(1000);
  EXPECT_EQ(ref("portrait_b"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_b"));
  auto dropped = loader->getTextureImage("portrait_b");
  // Unlike the picture above, this one is never released explicitly; it just goes out of existence
  // while its texture is on the way.
  dropped.reset();
  advance(1000);
  EXPECT_EQ(ref("portrait_b"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_b"));
}

// Every short sequence of sets and releases on one control, with the loads
// coming in at different points between them (read but not yet delivered,
// delivered): once the loads have settled the control shows the texture it
// was last set to and holds one count for it, every set has called back
// once, and after the final release no texture keeps a count or stays loaded.
TEST_F(LoaderTest, NoSequenceOfSetsAndReleasesLeavesACountBehind) {
  // With a third name a control can show one texture while two others are still coming.
  // loadTextureInfos adds to the descriptors read by the fixture, so portrait_a and portrait_b
  // stay known.
  testassets::writePng(dir / "assets/od/portrait_c.png", 8, 8);
  mgr.loadTextureInfos(
      testassets::parseXml(R"(<r><t name="portrait_c" url="assets/od/portrait_c.png"/></r>)")
          .get());
  const std::vector<std::string> names = {"portrait_a", "portrait_b", "portrait_c"};
  // The order carries meaning: the sets come first because op indexes names and is tested with op
  // <= SetC, opNames follows the same order, and OpCount is the base in which sequences are
  // numbered.
  enum Op { SetA, SetB, SetC, Release, Read, Deliver, OpCount };
  const char* const opNames[OpCount] = {"A", "B", "C", "release", "+50ms", "+200ms"};
  const int maxLength = 5;
  int sequences = 0;
  for (int length = 1; length <= maxLength; ++length) {
    int total = 1;
    for (int i = 0; i < length; ++i) total *= OpCount;
    // Each code is a number in base 6, read from its lowest digit. With length 2, code 8 gives 8 %
    // 6 = 2 (C), then 8 / 6 = 1 (B), so the sequence is "C B".
    for (int code = 0; code < total; ++code) {
      // The control is new for each sequence, but the manager and its counts carry over, so each
      // sequence has to end with all counts at 0.
      auto control = std::make_shared<FakeImageControl>();
      // last is the name the control should end up with; empty means it should show nothing.
      std::string last, text;
      int sets = 0, called = 0;
      for (int i = 0, rest = code; i < length; ++i, rest /= OpCount) {
        int op = rest % OpCount;
        text += std::string(opNames[op]) + " ";
        if (op <= SetC) {
          ++sets;
          last = names[static_cast<size_t>(op)];
          loader->setImageLoaderTexture(control, last, [&] { ++called; });
        } else if (op == Release) {
          last.clear();
          loader->releaseImageLoaderTexture(control);
        } else {
          // 50 ms lets a read finish but falls short of the 0.15 s delivery; 200 ms passes it.
          advance(op == Read ? 50 : 200);
        }
      }
      SCOPED_TRACE(text);
      ++sequences;
      advance(1000);
      for (const auto& n : names) EXPECT_EQ(ref(n), n == last ? 1 : 0) << n;
      EXPECT_EQ(control->shown, last.empty() ? nullptr : mgr.getTexture(last));
      EXPECT_EQ(control->dataSlot("sourceName"), last);
      EXPECT_EQ(called, sets);
      // For sequences that already ended in a release this is a second one, which must not push a
      // count below 0 or take somebody else's.
      loader->releaseImageLoaderTexture(control);
      // Leaves time for counts that are given back by a timer and not within the release.
      advance(300);
      for (const auto& n : names) {
        EXPECT_EQ(ref(n), 0) << n;
        EXPECT_FALSE(mgr.getTexture(n)) << n;
      }
      if (HasFailure()) return;  // the first failing sequence says it all
    }
  }
  // 9330 sequences, the powers of OpCount from 1 to maxLength. The sum has to be changed along
  // with either of them.
  EXPECT_EQ(sequences, 6 + 36 + 216 + 1296 + 7776);
}

// The sequence that once left a count behind: A, then B, then A again, all
// before A arrives.
TEST_F(LoaderTest, TurningBackToTheFirstNameBeforeItArrivesKeepsOneCount) {
  auto control = std::make_shared<FakeImageControl>();
  for (const char* name : {"portrait_a", "portrait_b", "portrait_a"})
    loader->setImageLoaderTexture(control, name);
  advance(1000);
  // Two of the three sets asked for portrait_a and were both waiting when it arrived, yet they
  // stand for one control and so for one count.
  EXPECT_EQ(ref("portrait_a"), 1);
  EXPECT_EQ(ref("portrait_b"), 0);
  EXPECT_EQ(control->shown, mgr.getTexture("portrait_a"));
  loader->releaseImageLoaderTexture(control);
  advance(300);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_a"));
}

TEST_F(LoaderTest, AnOnDemandTextureAnotherHolderLoadedIsCountedForTheControlToo) {
  int held = 0;
  mgr.loadTexture("portrait_a", [&](const auto&, const auto&) { ++held; });
  advance(400);
  ASSERT_EQ(held, 1);
  auto control = std::make_shared<FakeImageControl>();
  // The texture is at hand, so the control is counted and served in this call; the count goes from
  // 1 to 2 with no advance().
  loader->setImageLoaderTexture(control, "portrait_a");
  EXPECT_EQ(ref("portrait_a"), 2);
  EXPECT_EQ(control->dataSlot("sourceName"), "portrait_a");
  mgr.releaseTexture("portrait_a");  // the other holder lets go: the shown texture stays
  EXPECT_TRUE(mgr.getTexture("portrait_a"));
  EXPECT_EQ(control->shown, mgr.getTexture("portrait_a"));
  loader->releaseImageLoaderTexture(control);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_FALSE(mgr.getTexture("portrait_a"));
}

TEST_F(LoaderTest, AControlGoneWhileItWaitsGivesBackTheCountItHeldAndTheOneOnItsWay) {
  auto control = std::make_shared<FakeImageControl>();
  loader->setImageLoaderTexture(control, "portrait_a");
  advance(400);
  ASSERT_EQ(ref("portrait_a"), 1);
  loader->setImageLoaderTexture(control, "portrait_b");
  // The control goes while it holds portrait_a and waits for portrait_b. Nobody calls release for
  // it, so both counts have to come back without one.
  control.reset();
  advance(1000);
  for (const char* name : {"portrait_a", "portrait_b"}) {
    EXPECT_EQ(ref(name), 0) << name;
    EXPECT_FALSE(mgr.getTexture(name)) << name;
  }
}

TEST_F(LoaderTest, TextureImageReceivesItsTextureAndGivesItBack) {
  auto image = loader->getTextureImage("portrait_a");
  // The image is usable at once: it carries the shared empty texture until the real one is
  // delivered into it.
  EXPECT_EQ(image->texture(), AssetsLoader::emptyTexture());
  EXPECT_EQ(image->name, "portrait_a");
  advance(400);
  EXPECT_EQ(image->texture(), mgr.getTexture("portrait_a"));
  loader->releaseTextureImage(image);
  EXPECT_EQ(ref("portrait_a"), 0);
  EXPECT_TRUE(image->disposed());
  EXPECT_EQ(image->name, "");
  loader->releaseTextureImage(image);  // a second release takes no count
  EXPECT_EQ(ref("portrait_a"), 0);
}

TEST_F(LoaderTest, LookUpsFallBackToTheOnDemandStore) {
  auto startup = solid(), ondemand = solid();
  loader->assets().addTexture("frame_1", startup);
  // Added directly and without a descriptor, so these textures can be looked up but have no count.
  mgr.addTexture("frame_2", ondemand);
  mgr.addTexture("odd_1", ondemand);
  EXPECT_EQ(loader->getTexture("frame_1"), startup);
  EXPECT_EQ(loader->getTexture("odd_1"), ondemand);
  EXPECT_EQ(loader->getTexture("none"), nullptr);
  // The prefix matches frame_1 in one store and frame_2 in the other, and the result is 1, not 2:
  // the stores are not merged. The second is asked only when the first has no match.
  EXPECT_EQ(loader->getTextures("frame_").size(), 1u);  // the start-up store answers first
  EXPECT_EQ(loader->getTextures("odd_").size(), 1u);
  std::vector<std::shared_ptr<Texture>> into{startup};
  // This form appends to the caller's vector: the one texture already there plus odd_1 makes 2.
  loader->getTextures("odd_", &into);
  EXPECT_EQ(into.size(), 2u);
}

namespace {
// The least a layout conversion can work with: each property is a plain "String", with no text
// formats or filters.
class PlainProperties : public quorvel::utils::LayoutPropertyTable {
 public:
  std::optional<std::string> propertyType(std::string_view) const override { return "String"; }
  std::any textFormat(const std::string&) const override { return {}; }
  std::any nativeFilter(const std::string&) const override { return {}; }
};
}  // namespace

TEST_F(LoaderTest, LayoutsAreConvertedOnceAndTheirXmlDropped) {
  // The table is set on the class and not on the loader, so it outlasts this test unless it is put
  // back to null at the end.
  quorvel::utils::XMLUtil::setPropertyTable(std::make_shared<PlainProperties>());
  auto doc = std::make_shared<pugi::xml_document>();
  doc->load_string("<LoginView><Button name='But_ok'/></LoginView>");
  loader->assets().addXml("LoginView", doc);
  // A reference into the loader's cache; comparing its address further down shows that the second
  // call returned the same tree.
  const auto& tree = loader->getXMLObj("LoginView");
  EXPECT_EQ(tree.nodename, "LoginView");
  EXPECT_EQ(tree.children.size(), 1u);
  EXPECT_FALSE(loader->getXML("LoginView"));
  EXPECT_EQ(&loader->getXMLObj("LoginView"), &tree);  // cached, not converted again
  EXPECT_THROW(loader->getXMLObj("NoSuchView"), std::runtime_error);
  auto kept = std::make_shared<pugi::xml_document>();
  kept->load_string("<Kept/>");
  loader->assets().addXml("Kept", kept);
  // Passing false keeps the XML in the store after conversion; by default it is dropped, as
  // checked for LoginView above.
  loader->getXMLObj("Kept", false);
  EXPECT_TRUE(loader->getXML("Kept"));
  quorvel::utils::XMLUtil::setPropertyTable(nullptr);
}

TEST_F(LoaderTest, StartUpQueueLoadsBehindTheLoadingPictureAndReportsOneAfterItGoes) {
  for (int i = 0; i < 12; ++i)
    testassets::writePng(dir / ("assets/ui/p" + std::to_string(i) + ".png"), 2, 2);
  testassets::writeText(dir / "assets/server.xml", "<servers/>");
  // Two files a turn spread the twelve pictures and server.xml over several turns, so reports
  // below 1 can be seen.
  loader->assets().filesPerTurn = 2;
  // The callback below uses progressBar() while r is under 1, so the bar has to exist before the
  // queue runs.
  loader->initBackgroud();
  loader->enqueue({"assets/ui", "assets/server.xml", "assets/missing.xml"});
  std::vector<double> reports;
  // Starts as true so that the test also fails if a report of 1 never comes.
  bool shownWhenOne = true;
  // Entry i belongs to reports[i], since the closing 1 is the only report without a width. A ratio
  // of 0.5 gives 1038 * 0.5 = 519; 0.05 would give 51.9 and is drawn 72 wide. A hidden fill is
  // noted as 0, which fails the comparison.
  std::vector<double> fillWidths;  // the fill's length at each report below 1
  loader->loadQueue([&](double r) {
    reports.push_back(r);
    if (r < 1) {
      auto* fill = dynamic_cast<Scale9Image*>(loader->progressBar()->fillSkin());
      fillWidths.push_back(fill && fill->visible ? fill->drawWidth() : 0);
      if (fill && fill->visible) {
        EXPECT_EQ(fill->drawHeight(), 25);
      }
    }
    // By the report of 1 the loader must have left the layer and dropped its bar, so a callback
    // may not touch progressBar() at that point.
    if (r == 1) shownWhenOne = layer->contains(loader.get()) || loader->hasProgressBar();
  });
  EXPECT_TRUE(layer->contains(loader.get()));
  EXPECT_TRUE(loader->background());
  advance(120);
  ASSERT_FALSE(reports.empty());
  EXPECT_LT(reports.back(), 1);
  EXPECT_GT(loader->progressValue(), 0);
  // The fill follows the ratio, but never shrinks past its own two ends.
  for (size_t i = 0; i < fillWidths.size(); ++i)
    EXPECT_DOUBLE_EQ(fillWidths[i], std::max(1038 * reports[i], 72.0)) << reports[i];
  advance(1000);
  ASSERT_EQ(reports.back(), 1.0);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_FALSE(shownWhenOne);
  EXPECT_FALSE(loader->background());
  EXPECT_FALSE(layer->contains(loader.get()));
  EXPECT_TRUE(loader->getXML("server"));
  EXPECT_TRUE(loader->getTexture("p11"));
  // The missing file is traced once and does not keep the queue from reaching 1.
  EXPECT_EQ(trace.count("asset missing"), 1u);
}

TEST_F(LoaderTest, TheLoadingBarIsAFrameAndAFillOfNineSliceSkins) {
  loader->initBackgroud();
  const auto& bar = loader->progressBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->x, 121);
  EXPECT_EQ(bar->y, 643);
  EXPECT_EQ(bar->maximum(), 1);
  auto* frame = dynamic_cast<Scale9Image*>(bar->getChildAt(0).get());
  auto* fill = dynamic_cast<Scale9Image*>(bar->fillSkin());
  // Either cast gives null if the skin is of another class, so this has to stop the test before
  // the pointers are used.
  ASSERT_TRUE(frame && fill);
  struct Skin {
    Scale9Image* skin;
    platform::display::Rect grid;
  };
  for (const Skin& s : {Skin{frame, {27, 0, 20, 34}}, Skin{fill, {20, 0, 5, 34}}}) {
    EXPECT_EQ(s.skin->grid().x, s.grid.x);
    EXPECT_EQ(s.skin->grid().width, s.grid.width);
    EXPECT_EQ(s.skin->grid().height, s.grid.height);
  }
  // The frame is drawn at the bar's size, not stretched from its picture.
  EXPECT_EQ(frame->drawWidth(), 1038);
  EXPECT_EQ(frame->drawHeight(), 25);
  EXPECT_EQ(frame->scaleX, 1);
  EXPECT_EQ(frame->scaleY, 1);
  // At value 0 the fill is hidden, since drawing it would still show its 72 wide minimum.
  EXPECT_FALSE(fill->visible) << "nothing loaded yet";
}
