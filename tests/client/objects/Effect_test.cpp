/*
 * Builds effects over in-memory services and follows them from creation through play to release. A
 * name with a descriptor waits for a callback that the test fires with deliver(), a name without
 * one finds its frames at once by prefix, and passing targets makes the name that of a tween
 * script instead. The counts map shows whether frame holders give back what they took. Timed
 * checks use advance() to look just before and just after the moment an effect should end.
 */
#include "client/objects/Effect.h"

#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/objects/StageFixture.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/Image.h"

using namespace platform::display;
using quorvel::objects::Effect;
using quorvel::objects::EffectAudio;
using quorvel::objects::EffectServices;
using quorvel::utils::LoadedTexture;
using quorvel::utils::TextureCallback;
using quorvel::utils::TextureInfo;
using quorvel::utils::TweenMaker;
using quorvel::utils::pool::ObjectPool;

namespace {

// A fresh texture is made for each frame. Callers that go through deliver() need n of at least 1,
// since it takes the first frame as the texture.
std::vector<std::shared_ptr<Texture>> frames(int n) {
  std::vector<std::shared_ptr<Texture>> out;
  for (int i = 0; i < n; ++i)
    out.push_back(Texture::fromSource(TextureSource::solid(8, 8, 0xffffffff)));
  return out;
}

// The stores, table and sounds an effect reaches, in memory. Loads of
// descriptors wait until deliver() is called; as in the real store, a
// holder is counted when its frames arrive.
class EffectTest : public motion_test::StageFixture {
 protected:
  EffectTest() {
    EffectServices s;
    // Null means the name has no descriptor, which sends the effect to getTextures instead. The
    // pointer handed out stays good while other names are added, because a map does not move its
    // entries.
    s.textureInfo = [this](const std::string& n) -> const TextureInfo* {
      auto it = infos.find(n);
      return it == infos.end() ? nullptr : &it->second;
    };
    // Returning true accepts the load, yet nothing is called back here; the gap until deliver() is
    // what lets tests play, release or drop an effect while it is loading.
    s.loadTexture = [this](const std::string& n, TextureCallback cb) {
      pending.emplace_back(n, std::move(cb));
      return true;
    };
    // The count may fall below zero, so a release too many shows up as a wrong number instead of
    // being hidden.
    s.releaseTexture = [this](const std::string& n) { --counts[n]; };
    s.getTextures = [this](const std::string& prefix) {
      auto it = prefixed.find(prefix);
      return it == prefixed.end() ? std::vector<std::shared_ptr<Texture>>{} : it->second;
    };
    s.effectAudio = [this](const std::string& n) -> std::optional<EffectAudio> {
      auto it = audio.find(n);
      if (it == audio.end()) return std::nullopt;
      return it->second;
    };
    s.playAudio = [this](const std::string& n) { played.push_back(n); };
    Effect::setServices(s);
    // The second animation names target 1, and the two run side by side: the first target arrives
    // at 200 ms, the second at 400 ms, and the effect ends with the later one.
    doc.load_string(R"(<tweens><t name="FlyIn">[
        {"interval":0.2,"animation":[{"property":"x","targetValue":30}]},
        {"object":1,"interval":0.4,"animation":[{"property":"y","targetValue":30}]}]</t></tweens>)");
    TweenMaker::setScriptDocument([this] { return &doc; });
  }
  ~EffectTest() override {
    Effect::setServices({});
    TweenMaker::setScriptDocument(nullptr);
  }
  void deliver(int n) {
    // The list is taken out before any callback runs, so a load asked for from inside a callback
    // waits for the next delivery and does not disturb this loop.
    auto list = std::move(pending);
    pending.clear();
    for (auto& [name, cb] : list) {
      // Counting comes before the callback, so an effect that no longer wants the frames has a
      // count to give back.
      ++counts[name];
      LoadedTexture t;
      t.frames = frames(n);
      t.texture = t.frames.front();
      cb(t, infos[name]);
    }
  }

  std::map<std::string, TextureInfo> infos;
  std::map<std::string, int> counts;
  std::vector<std::pair<std::string, TextureCallback>> pending;
  std::map<std::string, std::vector<std::shared_ptr<Texture>>> prefixed;
  std::map<std::string, EffectAudio> audio;
  std::vector<std::string> played;
  pugi::xml_document doc;
};

}  // namespace

TEST_F(EffectTest, FrameEffectPlaysItsFramesAtEightPerSecondThenReleasesItself) {
  struct Case {
    int frames;
    int64_t endsByMs;
  };
  // At eight frames per second a frame lasts 125 ms, so 8, 4 and 1 frames take 1000, 500 and 125
  // ms. Each is checked 20 ms before its end and 10 ms after it.
  for (const Case& c : {Case{8, 1000}, Case{4, 500}, Case{1, 125}}) {
    prefixed["hit"] = frames(c.frames);
    auto effect = ObjectPool::createEffect("hit", 2);
    stage().addChild(effect);
    ASSERT_NE(effect->clip(), nullptr);
    EXPECT_EQ(effect->clip()->numFrames(), c.frames);
    EXPECT_EQ(effect->clip()->scaleX, 2);
    bool ended = false;
    effect->play([&] { ended = true; });
    advance(c.endsByMs - 20);
    EXPECT_FALSE(ended) << c.frames;
    advance(30);
    EXPECT_TRUE(ended) << c.frames;
    EXPECT_TRUE(effect->released());
    EXPECT_TRUE(effect->disposed());
    EXPECT_EQ(effect->parent(), nullptr);
  }
}

TEST_F(EffectTest, SoundComesAfterItsDelayAndOnlyWithARecord) {
  prefixed["boom"] = prefixed["quiet"] = prefixed["now"] = frames(8);
  audio["boom"] = {"audio_boom", 0.5};
  audio["now"] = {"audio_now", 0};
  auto boom = ObjectPool::createEffect("boom");
  auto quiet = ObjectPool::createEffect("quiet");
  auto now = ObjectPool::createEffect("now");
  boom->play();
  quiet->play();
  now->play();
  // A delay of 0 sounds within play itself, with no frame in between, while the half-second one is
  // still silent at 490 ms and heard by 510 ms.
  EXPECT_EQ(played, std::vector<std::string>{"audio_now"});
  advance(490);
  EXPECT_EQ(played.size(), 1u);
  advance(20);
  EXPECT_EQ(played, (std::vector<std::string>{"audio_now", "audio_boom"}));
}

TEST_F(EffectTest, PlayedBeforeItsFramesArriveItStartsWithItsSoundWhenTheyDo) {
  TextureInfo info;
  info.name = "levelup";
  info.scale = 1.5;
  info.offsetX = -10;
  info.offsetY = 4;
  info.blendMode = "add";
  infos["levelup"] = info;
  audio["levelup"] = {"audio_up", 0};
  auto effect = ObjectPool::createEffect("levelup", 3);
  bool ended = false;
  effect->play([&] { ended = true; });
  // Waiting for frames uses up none of the playing time: the clip and its sound start from the
  // delivery, not from the call to play.
  advance(200);
  EXPECT_TRUE(played.empty());
  deliver(2);
  EXPECT_EQ(counts["levelup"], 1);
  ASSERT_NE(effect->clip(), nullptr);
  EXPECT_EQ(played, std::vector<std::string>{"audio_up"});
  // The descriptor's offsets are scaled too: -10 * 1.5 = -15 and 4 * 1.5 = 6.
  EXPECT_EQ(effect->clip()->x, -15);
  EXPECT_EQ(effect->clip()->y, 6);
  EXPECT_EQ(effect->clip()->scaleX, 1.5);  // the descriptor's scale, not the argument
  EXPECT_EQ(effect->blendMode, BlendMode::Add);
  // Two frames last 250 ms from the delivery.
  advance(260);
  EXPECT_TRUE(ended);
  EXPECT_EQ(counts["levelup"], 0);  // the count goes back with the release
}

TEST_F(EffectTest, LoopingNeverEndsAndReleasesCountOnce) {
  prefixed["loading"] = frames(4);
  auto effect = ObjectPool::createEffect("loading");
  // With this off, release() lets go of the clip but leaves the effect undisposed and in its
  // parent.
  effect->setAutoDispose(false);
  stage().addChild(effect);
  int ends = 0;
  effect->play([&] { ++ends; }, true);
  advance(3000);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(effect->clip()->isPlaying());
  effect->release();
  effect->release(true);  // a second release does nothing, dispose included
  EXPECT_EQ(effect->parent(), &stage());
  EXPECT_FALSE(effect->disposed());
  EXPECT_EQ(effect->clip(), nullptr);
}

TEST_F(EffectTest, AnEffectWithoutFramesShowsNothingAndStillEnds) {
  auto effect = ObjectPool::createEffect("nothing_here");
  bool ended = false;
  // With no clip to wait for, the callback must still come, or a caller that chains on it would
  // hang.
  effect->play([&] { ended = true; });
  advance(20);
  EXPECT_TRUE(ended);
}

TEST_F(EffectTest, TweenEffectRunsItsScriptOverItsTargetsAndReleasesThem) {
  auto tex = Texture::fromSource(TextureSource::solid(8, 8, 0xffffffff));
  auto first = ObjectPool::createImage(tex), second = ObjectPool::createImage(tex);
  auto effect = ObjectPool::createEffect("FlyIn", 1, {first, second});
  stage().addChild(effect);
  bool ended = false;
  effect->play([&] { ended = true; });
  EXPECT_EQ(first->parent(), effect.get());
  EXPECT_NE(effect->scriptId(), 0u);
  // At 300 ms the first target has arrived but the second is still moving, so the effect may not
  // end yet; 410 ms is past both.
  advance(300);
  EXPECT_FALSE(ended);
  EXPECT_EQ(first->x, 30);
  advance(110);
  EXPECT_TRUE(ended);
  EXPECT_EQ(second->y, 30);
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_TRUE(second->disposed());
  EXPECT_TRUE(effect->disposed());

  // A release before the end stops the script where it is.
  auto third = ObjectPool::createImage(tex);
  auto early = ObjectPool::createEffect("FlyIn", 1, {third});
  early->play();
  advance(100);
  // The id is taken while the script runs, so the check after the release does not depend on what
  // the effect then reports.
  uint32_t id = early->scriptId();
  early->release();
  EXPECT_FALSE(TweenMaker::isRunning(id));
  EXPECT_TRUE(third->disposed());
}

TEST_F(EffectTest, TweenEffectOfAnUnknownScriptNeverEndsAndItsReleaseLeavesTheTargets) {
  auto tex = Texture::fromSource(TextureSource::solid(8, 8, 0xffffffff));
  auto target = ObjectPool::createImage(tex);
  auto effect = ObjectPool::createEffect("NoSuchScript", 1, {target});
  stage().addChild(effect);
  bool ended = false;
  effect->play([&] { ended = true; });
  // An id of 0 means no script was started. Nothing will then call back or release the effect, so
  // whoever made it has to release it, and its targets stay its children.
  EXPECT_EQ(effect->scriptId(), 0u);
  advance(2000);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(effect->released());
  effect->release();
  EXPECT_EQ(target->parent(), effect.get());
  EXPECT_FALSE(target->disposed());
}

TEST_F(EffectTest, ResetWithoutANameKeepsTheEffect) {
  prefixed["a"] = frames(2);
  auto effect = ObjectPool::createEffect("a");
  effect->reset("");
  EXPECT_EQ(effect->effectName(), "a");
  EXPECT_NE(effect->clip(), nullptr);
}

TEST_F(EffectTest, AnEffectDroppedWhilePlayingLeavesNothingRunning) {
  prefixed["spin"] = frames(4);
  TextureInfo info;
  infos["held"] = info;
  // A weak pointer watches the clip without keeping it alive, so it expires only if nothing else,
  // such as a running animation, still holds it.
  std::weak_ptr<MovieClip> clip;
  {
    auto effect = ObjectPool::createEffect("spin");
    effect->play(nullptr, true);
    clip = effect->clip();
    // This one holds a counted set of frames, so leaving the block must also bring its count back
    // to 0.
    auto held = ObjectPool::createEffect("held");
    deliver(1);
    EXPECT_EQ(counts["held"], 1);
  }
  EXPECT_EQ(counts["held"], 0);
  advance(100);
  EXPECT_TRUE(clip.expired());
}

TEST_F(EffectTest, FramesArrivingAfterTheirEffectLetGoGiveTheirCountBack) {
  infos["burst"] = TextureInfo{};
  auto shown = ObjectPool::createEffect("burst");
  deliver(2);
  ASSERT_EQ(counts["burst"], 1);

  // Released, rebuilt under another name, or dropped while loading: the
  // count that holds the other effect's frames is left alone, and the one
  // the late frames bring goes back.
  auto released = ObjectPool::createEffect("burst");
  released->release(true);
  auto rebuilt = ObjectPool::createEffect("burst");
  prefixed["other"] = frames(1);
  rebuilt->reset("other");
  { auto dropped = ObjectPool::createEffect("burst"); }
  EXPECT_EQ(counts["burst"], 1);
  // Three loads are waiting, so the count goes from 1 to 4. The late holders hand theirs back only
  // as time advances, not inside the callback, which is why 4 is seen first and 1 after the wait.
  deliver(2);
  EXPECT_EQ(counts["burst"], 4);
  advance(150);
  EXPECT_EQ(counts["burst"], 1);
  EXPECT_NE(shown->clip(), nullptr);
  EXPECT_EQ(released->clip(), nullptr);
  shown->release();
  EXPECT_EQ(counts["burst"], 0);
}

TEST_F(EffectTest, AnEffectTakenAgainFromItsPoolAfterReleasingItselfShowsAndPlaysAnew) {
  ObjectPool::initializeObjectPools();
  prefixed["hit"] = frames(2);
  prefixed["flash"] = frames(4);
  auto* pool = ObjectPool::effectPool();
  auto effect = std::any_cast<std::shared_ptr<Effect>>(pool->createObject({std::string("hit")}));
  stage().addChild(effect);
  effect->play();
  advance(300);
  ASSERT_TRUE(effect->disposed()) << "it released itself at its end";
  // The effect goes back to the pool already released and disposed, so the next createObject must
  // undo both states before it can show again.
  pool->releaseObject(effect);

  auto again =
      std::any_cast<std::shared_ptr<Effect>>(pool->createObject({std::string("flash"), 2.0}));
  ASSERT_EQ(again, effect);
  EXPECT_FALSE(again->disposed());
  EXPECT_FALSE(again->released());
  EXPECT_TRUE(again->autoRelease());
  ASSERT_NE(again->clip(), nullptr);
  EXPECT_EQ(again->clip()->numFrames(), 4);
  stage().addChild(again);
  // The point (4, 4) lies inside the 8 by 8 frames, so hitting the clip proves that the reused
  // effect is visible and in the tree.
  EXPECT_EQ(stage().hitTest({4, 4}), again->clip().get()) << "it shows";
  bool ended = false;
  again->play([&] { ended = true; });
  // Four frames take 500 ms, counted anew and not from the first play: not ended at 480 ms, ended
  // by 540 ms.
  advance(480);
  EXPECT_FALSE(ended);
  advance(60);
  EXPECT_TRUE(ended);
}
