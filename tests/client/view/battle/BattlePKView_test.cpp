// The duel view on the pack's layout: its values, each animation calling
// back once at its moment (also without its tweens), the places of its
// pictures and numbers, and hiding that stops everything without callbacks.
#include "client/view/battle/BattlePKView.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/objects/Effect.h"
#include "client/objects/PopNumber.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/TweenMaker.h"
#include "client/view/PackLayoutHost.h"
#include "platform/runtime/Trace.h"

namespace view_test {
namespace {

using platform::display::Texture;
using platform::display::TextureSource;
using quorvel::utils::TweenMaker;
using quorvel::view::BattlePKView;

const char* kTweens = R"(<tweens>
  <t name="PKRush">[{"object":0,"interval":0.5,"animation":[{"property":"x","targetValue":400}]},
                    {"object":1,"interval":0.5,"animation":[{"property":"x","targetValue":700}]}]</t>
  <t name="PKAttackHead">[{"object":1,"interval":0.3,"animation":[{"property":"scaleX","targetValue":1.2}]}]</t>
  <t name="PKHurtHead1">[{"interval":0.4,"animation":[{"property":"alpha","targetValue":0.5}]}]</t>
  <t name="PKHurtHead2">[{"interval":0.4,"animation":[{"property":"alpha","targetValue":0.5}]}]</t>
  <t name="PkKOJueSha">[{"object":1,"interval":0.3,"animation":[{"property":"alpha","targetValue":1}]}]</t>
  <t name="PopNumber">[{"interval":0.8,"animation":[{"property":"y","targetValue":-60}]}]</t>
  <t name="PKResult">[{"interval":0.4,"animation":[{"property":"alpha","targetValue":0}]}]</t>
  <t name="PKHurtEffect">[{"interval":1.0,"animation":[{"property":"alpha","targetValue":1}]}]</t>
</tweens>)";

class BattlePKViewTest : public PackViewFixture {
 protected:
  BattlePKViewTest() {
    // Any startup texture asked for becomes a plain 40 by 20 picture, so no image files are
    // needed.
    quorvel::objects::setStartupTextureSource([](const std::string&) {
      return Texture::fromSource(TextureSource::solid(40, 20, 0xffffffff));
    });
    // Services that find nothing: no frames, no texture info and no sound. Effects can then be
    // created during a blow without any assets.
    quorvel::objects::EffectServices none;
    none.getTextures = [](const std::string&) { return std::vector<std::shared_ptr<Texture>>{}; };
    none.textureInfo = [](const std::string&) { return nullptr; };
    none.effectAudio = [](const std::string&) { return std::nullopt; };
    none.playAudio = [](const std::string&) {};
    quorvel::objects::Effect::setServices(none);
    doc.load_string(kTweens);
    TweenMaker::setScriptDocument([this] { return &doc; });
    TweenMaker::clearScriptCache();
  }
  // The texture source, the effect services and the script document are set through static or free
  // functions and outlast the fixture, so each is reset before doc goes away.
  ~BattlePKViewTest() override {
    quorvel::objects::setStartupTextureSource(nullptr);
    quorvel::objects::Effect::setServices({});
    TweenMaker::setScriptDocument(nullptr);
    TweenMaker::clearScriptCache();
  }
  // The names are captured by value, so the callback owns its copies whenever the view runs it.
  // The function returns void because ASSERT_TRUE needs that, and a failure there leaves only this
  // helper, not the calling test.
  void openDuel(const std::string& name1 = "关羽", const std::string& name2 = "华雄") {
    view->open([this, name1, name2](quorvel::view::View&) {
      view->setHead(1, 12);
      view->setHead(2, 5);
      view->setName(1, name1);
      view->setName(2, name2);
      for (int side : {1, 2}) {
        view->setMaxBlood(side, 100);
        view->setBlood(side, 100);
      }
    });
    wait(1000);
    ASSERT_TRUE(view->isOpen());
  }
  // The hurt numbers on the view, by place.
  std::vector<std::pair<double, double>> hurtNumbers() const {
    // Looks only at direct children of the view, as hurt numbers are placed on the view itself and
    // not in a panel.
    std::vector<std::pair<double, double>> out;
    for (const auto& child : view->children())
      if (std::dynamic_pointer_cast<quorvel::objects::PopNumber>(child))
        out.emplace_back(child->x, child->y);
    return out;
  }
  std::shared_ptr<BattlePKView> view = std::make_shared<BattlePKView>();
  pugi::xml_document doc;
};

TEST_F(BattlePKViewTest, ValuesAndTheNumberBesideHeadTwo) {
  openDuel();
  view->setStren(1, 0);
  view->setStren(2, 3);
  view->setLv(2, 27);
  EXPECT_FALSE(view->mImg_Hun->visible);
  EXPECT_FALSE(view->mLab_Hun->visible);
  EXPECT_TRUE(view->mImg_Hun1->visible);
  EXPECT_EQ(view->mLab_Hun1->text(), "3");
  EXPECT_EQ(view->mLabelLv2->text(), "lv.27");
  // 1000 and 80 differ in text width. The number's right edge must stay 16 left of head 2 for
  // both, so its x has to follow the width, and the "HP" label moves along to end where the number
  // begins.
  for (double hp : {1000.0, 80.0}) {
    view->setBlood(2, hp);
    const double right = view->mLabelBlood2->x + view->mLabelBlood2->field().textWidth();
    EXPECT_DOUBLE_EQ(right, view->mImgHead2->x - 16) << hp;
    EXPECT_DOUBLE_EQ(view->mLabelHP2->x + view->mLabelHP2->width(), view->mLabelBlood2->x) << hp;
  }
  EXPECT_EQ(view->mImgHead1Copy->parent(), view.get()) << "the copies lie over the view";
  // The original head's x counts from its panel while the copy's counts from the view, hence the
  // added PanelX.
  EXPECT_DOUBLE_EQ(view->mImgHead1Copy->x, view->mImgHead1->x + BattlePKView::PanelX);
}

TEST_F(BattlePKViewTest, ABlowLandsAtItsMomentAndEndsWithTheDefendersShake) {
  openDuel();
  int done = 0;
  // Side 1 strikes for 120 against 100 hit points, more than is left, so the bar ends at
  // LeastBlood and the number at 0. The true marks a plain blow.
  view->playAttack(1, 120, true, nullptr, nullptr, [&] { ++done; });
  EXPECT_EQ(view->pictureShown("zhan2"), nullptr) << "a plain blow shows no character";
  wait(700);
  EXPECT_TRUE(hurtNumbers().empty()) << "nothing lands before 0.733 s";
  wait(60);
  EXPECT_EQ(hurtNumbers(), (std::vector<std::pair<double, double>>{{987, 181}}));
  // Now 1.36 s in: the blow landed at 0.733 s and the 0.4 s shake ended at about 1.13 s, so the
  // callback has been made.
  wait(600);
  EXPECT_NEAR(view->mPrgBlood2->value(), BattlePKView::LeastBlood, 1e-9);
  EXPECT_EQ(view->mLabelBlood2->text(), "0");
  EXPECT_EQ(done, 1);
  wait(1000);
  EXPECT_EQ(done, 1);

  // The bars carry over from the first blow. Side 1 is still at 100, and a loss of 30 leaves the
  // 70 checked below.
  view->playAttack(2, 30, false, nullptr, nullptr, [&] { ++done; });
  const auto* zhan = view->pictureShown("zhan2");
  ASSERT_NE(zhan, nullptr) << "a special blow shows its character";
  EXPECT_DOUBLE_EQ(zhan->x, 628);
  EXPECT_DOUBLE_EQ(zhan->y, 364);
  wait(1300);
  EXPECT_EQ(done, 2);
  EXPECT_DOUBLE_EQ(view->mPrgBlood1->value(), 70);
}

// The pack's own duel scripts: the rush keeps both heads on the stage and
// brings them back beside their names; a blow leaves the striker where it
// stands (it only swells about its centre) and shakes the defender a few
// points either way, back to its place at the end.
TEST_F(BattlePKViewTest, WithThePacksTweensTheHeadsStayBesideTheirNamesAndABlowShakesTheDefender) {
  // Replaces the fixture's short scripts with the pack's file. The cache has to be cleared after
  // it, or scripts already read from the old document could still be used.
  ASSERT_TRUE(doc.load_file((std::string(QV_SOURCE_DIR) + "/assets/data/tween.xml").c_str()));
  TweenMaker::clearScriptCache();
  openDuel();
  auto copy = [this](int side) -> platform::ui::ImageLoader& {
    return side == 1 ? *view->mImgHead1Copy : *view->mImgHead2Copy;
  };
  // Bounds are taken in the view's coordinates and include the scale, so they compare directly
  // with the stage size and with home.
  auto box = [&](int side) { return copy(side).getBounds(view.get()); };
  // Taken before anything moves, as the reference for each later check; side 1 is at index 0 and
  // side 2 at index 1.
  const platform::display::Rect home[] = {box(1), box(2)};
  auto onStage = [&](int side) {
    const auto b = box(side);
    return b.x >= 0 && b.y >= 0 && b.x + b.width <= 1280 && b.y + b.height <= 720;
  };
  auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
  auto atHome = [&](int side) {
    const auto b = box(side), h = home[side - 1];
    // Comparing the width as well catches a head that is back in place but still scaled.
    return near(b.x, h.x) && near(b.y, h.y) && near(b.width, h.width);
  };
  // Where it stands: its centre, whatever its scale about it.
  auto standsAtHome = [&](int side) {
    const auto b = box(side), h = home[side - 1];
    return near(b.x + b.width / 2, h.x + h.width / 2) &&
           near(b.y + b.height / 2, h.y + h.height / 2);
  };
  // Beside the name, level and hit points: head 1 left of its texts, head 2
  // right of its own, neither over them.
  auto besideTexts = [&] {
    // The hit point numbers need PanelX added to be in view coordinates. Head 2 is measured
    // against the drawn width of the number, since the text rather than its field must stay clear.
    const double right1 = box(1).x + box(1).width, left2 = box(2).x;
    return right1 <= view->mLabelName1->x && right1 <= view->mLabelLv1->x &&
           right1 <= view->mLabelBlood1->x + BattlePKView::PanelX &&
           left2 >= view->mLabelName2->x + view->mLabelName2->width() &&
           left2 >= view->mLabelBlood2->x + view->mLabelBlood2->field().textWidth() +
                        BattlePKView::PanelX;
  };
  EXPECT_TRUE(besideTexts());

  int done = 0;
  bool moved = false;
  view->playRush([&] { ++done; });
  // Steps of 16 ms check the heads all through the rush, not just at its end. The limit of 2000 ms
  // ends the loop if the callback never comes, and the check on done then fails.
  for (int t = 0; t < 2000 && done == 0; t += 16) {
    wait(16);
    // Without this, a rush that moved nothing would pass the later check that both heads are at
    // home.
    moved = moved || !atHome(1) || !atHome(2);
    ASSERT_TRUE(onStage(1) && onStage(2)) << "at " << t << " ms";
  }
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(moved) << "the heads rush";
  EXPECT_TRUE(atHome(1) && atHome(2));
  EXPECT_TRUE(besideTexts());

  for (int side : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "side " << side << " strikes");
    const int defender = 3 - side;
    double shake = 0;
    view->playAttack(side, 10, true, nullptr, nullptr, [&] { ++done; });
    // Read after the call, so only a callback made while time passes can end the loop and satisfy
    // the check for before + 1.
    const int before = done;
    for (int t = 0; t < 3000 && done == before; t += 16) {
      wait(16);
      ASSERT_TRUE(standsAtHome(side)) << "the striker stays at " << t << " ms";
      ASSERT_TRUE(onStage(side)) << t << " ms";
      const auto at = box(defender);
      // Keeps the widest swing seen. Each step must stay within 20 of home, and the maximum must
      // be above 0 to prove there was a shake at all.
      shake = std::max(shake, std::abs(at.x - home[defender - 1].x));
      ASSERT_LE(std::abs(at.x - home[defender - 1].x), 20) << t << " ms";
      ASSERT_TRUE(near(at.y, home[defender - 1].y)) << t << " ms";
    }
    EXPECT_EQ(done, before + 1);
    EXPECT_GT(shake, 0) << "the defender shakes";
    EXPECT_TRUE(atHome(1) && atHome(2));
    EXPECT_DOUBLE_EQ(copy(side).scaleX, 1);
    EXPECT_TRUE(besideTexts());
  }
}

TEST_F(BattlePKViewTest, AKnockOutOfSideTwoMarksItsPlaceAndEndsWithTheMarks) {
  openDuel();
  int done = 0;
  view->playKOAttack(2, 50, nullptr, nullptr, [&] { ++done; });
  // The marks appear between 2.15 s and 2.25 s. With their 0.3 s script they are over, and the
  // callback made, by 2.55 s.
  wait(2150);
  EXPECT_EQ(view->pictureShown("jue"), nullptr);
  wait(100);
  const auto* jue = view->pictureShown("jue");
  const auto* sha = view->pictureShown("sha");
  ASSERT_TRUE(jue && sha);
  // The pictures are placed by their pivot, so taking it off gives the corner. The second
  // character sits 160 below the first.
  EXPECT_DOUBLE_EQ(jue->x - jue->pivotX, 290);
  EXPECT_DOUBLE_EQ(jue->y - jue->pivotY, 240);
  EXPECT_DOUBLE_EQ(sha->y - sha->pivotY, 400);
  EXPECT_EQ(done, 0);
  wait(300);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(view->pictureShown("jue"), nullptr);
}

TEST_F(BattlePKViewTest, TheResultMarksTheWinnerAndCallsBackOnce) {
  openDuel();
  int done = 0;
  // The argument is the winning side: with 2, "end02" goes to side 1 on the left and "end01" to
  // side 2 on the right.
  view->playResult(2, [&] { ++done; });
  const auto* lost = view->pictureShown("end02");
  const auto* won = view->pictureShown("end01");
  ASSERT_TRUE(lost && won);
  EXPECT_DOUBLE_EQ(lost->x - lost->pivotX, 112) << "side 1 lost";
  EXPECT_DOUBLE_EQ(won->x - won->pivotX, 1042);
  wait(500);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(view->pictureShown("end01"), nullptr);
}

TEST_F(BattlePKViewTest, WithoutItsTweensEveryAnimationStillCallsBackOnce) {
  openDuel();
  doc.load_string("<tweens/>");
  TweenMaker::clearScriptCache();
  platform::runtime::TraceCapture traces;
  int done = 0;
  auto once = [&] { ++done; };
  view->playRush(once);
  // Checked before any wait: without its script the rush calls back at once.
  EXPECT_EQ(done, 1);
  // Three animations are started together on one view. None may swallow or repeat another's
  // callback, so the count goes from 1 to exactly 4.
  view->playAttack(1, 10, true, nullptr, nullptr, once);
  view->playKOAttack(1, 10, nullptr, nullptr, once);
  view->playResult(1, once);
  wait(3000);
  EXPECT_EQ(done, 4);
  EXPECT_TRUE(traces.contains("BattlePKView: the tween \"PKRush\" does not run"));
}

TEST_F(BattlePKViewTest, ClosingStopsWhatRunsAndTheNextDuelStartsAfresh) {
  openDuel();
  int done = 0;
  view->playKOAttack(1, 10, nullptr, nullptr, [&] { ++done; });
  // The knock-out is still under way here. The 3 s after closing would be enough for it to finish,
  // so a done of 0 shows that it was stopped.
  wait(1000);
  view->close();
  wait(3000);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(pack.references["commonHead_012"], 0) << "the heads go back";
  EXPECT_EQ(pack.references["attacked"], 0);

  // The same view object opens again, so names and pictures of the first duel would show if
  // anything were left over.
  openDuel("张飞", "诸葛亮");
  EXPECT_EQ(view->mLabelName1->text(), "张飞");
  EXPECT_EQ(view->mLabelName2->text(), "诸葛亮");
  EXPECT_EQ(view->pictureShown("jue"), nullptr);
}

// A pack that has the hurt picture.
class HurtPictureHost : public PackLayoutHost {
 public:
  std::shared_ptr<Texture> attacked = Texture::fromSource(TextureSource::solid(56, 56, 0xffffffff));
  // Only "attacked" has a picture; other names give null.
  std::shared_ptr<Texture> getTexture(const std::string& name) override {
    return name == "attacked" ? attacked : nullptr;
  }
};

class BattlePKViewHurtTest : public BattlePKViewTest {
 protected:
  BattlePKViewHurtTest() {
    // The base fixture has already set up its own host. This one takes over its layers and
    // replaces it, so from here on textures and reference counts belong to hurt and not to pack.
    hurt.layers = host.layers;
    quorvel::view::View::setHost(&hurt);
  }
  size_t hurtPictures() const {
    size_t n = 0;
    // Recognises the picture by its texture pointer, so other images on the view are not counted;
    // the comparison adds 1 or 0.
    for (const auto& child : view->children())
      if (auto image = std::dynamic_pointer_cast<platform::display::Image>(child))
        n += image->texture() == hurt.attacked;
    return n;
  }
  HurtPictureHost hurt;
};

// Each blow holds "attacked" until its own hurt picture goes: a blow that
// lands while the last one's picture fades replaces it, and the first one's
// end leaves the second's on the view.
TEST_F(BattlePKViewHurtTest, ABlowsHurtPictureStaysUntilItsOwnEffectEnds) {
  openDuel();
  view->playAttack(1, 10, true, nullptr, nullptr, nullptr);
  wait(760);  // the first lands at 0.733 s, its picture fades for 1 s
  EXPECT_EQ(hurtPictures(), 1u);
  EXPECT_EQ(hurt.references["attacked"], 1);
  view->playAttack(1, 10, true, nullptr, nullptr, nullptr);
  wait(760);
  EXPECT_EQ(hurtPictures(), 1u) << "the second replaced the first";
  EXPECT_EQ(hurt.references["attacked"], 1);
  // The first picture's second ended at about 1.73 s and it is now 1.82 s. The second blow landed
  // at about 1.49 s, so its picture lasts until about 2.49 s.
  wait(300);  // past the first one's end
  EXPECT_EQ(hurtPictures(), 1u) << "the second still fades";
  EXPECT_EQ(hurt.references["attacked"], 1);
  wait(800);
  EXPECT_EQ(hurtPictures(), 0u);
  EXPECT_EQ(hurt.references["attacked"], 0);
}

// Blows whose picture is still on its way when the duel closes give it back
// when it arrives, and show nothing.
TEST_F(BattlePKViewHurtTest, PicturesStillLoadingAtTheClosingGoBackWhenTheyArrive) {
  openDuel();
  // Loads asked for from now on wait in heldLoads until finishLoads, which lets the closing come
  // between the request and the arrival.
  hurt.holdLoads = true;
  view->playAttack(1, 10, true, nullptr, nullptr, nullptr);
  view->playAttack(2, 10, true, nullptr, nullptr, nullptr);
  wait(760);
  // Both blows have landed by 760 ms, so each has asked for its picture and neither has received
  // it.
  EXPECT_EQ(hurt.heldLoads.size(), 2u);
  view->close();
  wait(1000);
  // The pictures arrive with the view already closed; each reference must be given back and
  // nothing added to the view.
  hurt.finishLoads();
  EXPECT_EQ(hurt.references["attacked"], 0);
  EXPECT_EQ(hurtPictures(), 0u);
}

}  // namespace
}  // namespace view_test
