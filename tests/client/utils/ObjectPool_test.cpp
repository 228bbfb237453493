/*
 * Exercises object pools, first with a counting factory and then with the built-in factories
 * behind the static pools. A pool makes a batch when it has nothing ready, resets an object with
 * the caller's arguments as it hands it out, and takes it back on release. Objects travel as
 * std::any around a shared_ptr, so each cast must name the exact pointer type. Tests that use the
 * static pools call initializeObjectPools first; the last test covers the typed create and release
 * functions.
 */
#include "client/utils/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>

#include "client/objects/Army.h"
#include "client/objects/Effect.h"
#include "client/objects/PopNumber.h"
#include "client/objects/Soldier.h"
#include "platform/display/filters/ColorMatrixFilter.h"

using namespace quorvel::utils::pool;
using namespace platform::display;

namespace {

// Counts what the pool asks of it; objects are plain ints.
class CountingFactory : public IPoolableObjectFactory {
 public:
  // Each object's value is its creation number, so the value tells which object of which batch was
  // handed out.
  int made = 0;
  std::vector<int> resets;
  std::any createByDefaultArgs() override { return std::make_shared<int>(++made); }
  std::any create(const PoolArgs&) override { return std::make_shared<int>(++made); }
  void reset(std::any& object, const PoolArgs&) override {
    resets.push_back(*std::any_cast<std::shared_ptr<int>>(object));
  }
  const std::type_info& clazz() const override { return typeid(std::shared_ptr<int>); }
};

// Returns the exception's message, or an empty string when nothing was thrown, so one comparison
// checks both that a call failed and why.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ObjectPool, GrowsByItsRateAndHandsOutTheLastReleasedFirst) {
  auto factory = std::make_shared<CountingFactory>();
  ObjectPool pool(factory);
  auto first = std::any_cast<std::shared_ptr<int>>(pool.createObject());
  EXPECT_EQ(factory->made, 16);
  EXPECT_EQ(*first, 16);  // the highest index
  // The first call and these fifteen use up the batch of 16, so nothing new is made.
  for (int i = 0; i < 15; ++i) pool.createObject();
  EXPECT_EQ(factory->made, 16);
  EXPECT_EQ(pool.numReady(), 0);
  pool.releaseObject(first);
  EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(pool.createObject()), first);
  pool.createObject();  // empty again: another 16
  EXPECT_EQ(factory->made, 32);
  // The second batch holds 17 to 32, and the object handed out last, its highest, is the one reset
  // last.
  EXPECT_EQ(factory->resets.back(), 32);
}

TEST(ObjectPool, RefusesAMissingFactoryAndObjectsOfAnotherType) {
  EXPECT_EQ(errorOf([] { ObjectPool pool(nullptr); }),
            "The object pool must have a IPoolableObjectFactory instance!");
  ObjectPool pool(std::make_shared<CountingFactory>(), 2);
  pool.createObject();
  // Remembered so that the refused releases below can be shown to add nothing to the pool.
  const int ready = pool.numReady();
  EXPECT_EQ(errorOf([&] { pool.releaseObject(std::make_shared<double>(1)); }),
            "Wrong type for release!");
  // An empty std::any has type void, so it fails the same type check.
  EXPECT_EQ(errorOf([&] { pool.releaseObject(std::any()); }), "Wrong type for release!");
  EXPECT_EQ(pool.numReady(), ready);
  // A rate below 1 still makes an object rather than looping for ever.
  ObjectPool tiny(std::make_shared<CountingFactory>(), 0);
  EXPECT_TRUE(tiny.createObject().has_value());
}

TEST(ObjectPool, FactoriesCheckTheirArgumentsWithTheirOwnErrors) {
  ObjectPool::initializeObjectPools();
  auto tex = Texture::fromSource(TextureSource::solid(4, 4, 0xffffffff));
  std::vector<std::shared_ptr<Texture>> frames{tex};
  struct Case {
    const char* kind;
    PoolArgs good, bad;
    const char* noun;
  };
  // std::any keeps the exact type of each argument, so the suffix in 9u, the 2.0 and the explicit
  // std::string matter: a bare "s01" would be stored as a const char*.
  const std::vector<Case> cases = {
      {"Tween", {std::make_shared<Image>(tex), 0.5, std::string("easeIn")}, {1, 2, 3, 4}, "Tween"},
      {"Image", {tex}, {}, "Image"},
      {"PopNumber", {std::vector<int>{1, 2}, 1}, {std::vector<int>{1}}, "PopNumber"},
      {"MovieClip", {frames}, {}, "MovieClip"},
      {"Effect", {std::string("fx"), 2.0}, {}, "Effect"},
      {"Soldier", {std::string("s01"), 1}, {std::string("s01")}, "Soldier"},
      {"Army", {1, 2, 9u, 1}, {1, 2, 9u}, "Army"},
  };
  for (const auto& c : cases) {
    ObjectPool* pool = ObjectPool::pool(c.kind);
    ASSERT_NE(pool, nullptr) << c.kind;
    EXPECT_NO_THROW(pool->createObject(c.good)) << c.kind;
    // The good call has already filled the pool, so bad arguments reach reset on a ready object;
    // calling the factory directly below reaches create and its own message.
    EXPECT_EQ(errorOf([&] { pool->createObject(c.bad); }),
              std::string("Wrong args for reseting poolable ") + c.noun + "!");
    EXPECT_EQ(errorOf([&] { pool->factory().create(c.bad); }),
              std::string("Wrong args for creating poolable ") + c.noun + "!");
  }
  // The sprite factory takes anything.
  EXPECT_NO_THROW(ObjectPool::spritePool()->createObject({1, std::string("x"), 3.0}));
}

TEST(ObjectPool, ResetRestoresDisplayPropertiesAndReaimsTweens) {
  ObjectPool::initializeObjectPools();
  auto tex = Texture::fromSource(TextureSource::solid(8, 6, 0xffffffff));
  auto image = std::any_cast<std::shared_ptr<Image>>(ObjectPool::imagePool()->createObject({tex}));
  image->x = 5;
  image->alpha = 0.2;
  image->scaleX = 3;
  image->blendMode = BlendMode::Add;
  image->filter = std::make_shared<ColorMatrixFilter>();
  ObjectPool::imagePool()->releaseObject(image);
  auto again = std::any_cast<std::shared_ptr<Image>>(ObjectPool::imagePool()->createObject({tex}));
  // The same image comes back, so the defaults checked below are the work of reset and not of a
  // new object.
  EXPECT_EQ(again, image);
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(again->alpha, 1);
  EXPECT_EQ(again->scaleX, 1);
  EXPECT_EQ(again->blendMode, BlendMode::Auto);
  EXPECT_EQ(again->filter, nullptr);
  EXPECT_EQ(again->width(), 8);

  auto sprite = std::any_cast<std::shared_ptr<Sprite>>(ObjectPool::spritePool()->createObject());
  sprite->clipRect = Rect{0, 0, 10, 10};
  sprite->filter = std::make_shared<ColorMatrixFilter>();
  sprite->alpha = 0.5;
  sprite->name = "held";
  sprite->touchable = sprite->visible = false;
  ObjectPool::spritePool()->releaseObject(sprite);
  auto sprite2 = std::any_cast<std::shared_ptr<Sprite>>(ObjectPool::spritePool()->createObject());
  // Asserted, since a different sprite would have these defaults anyway and prove nothing.
  ASSERT_EQ(sprite2, sprite);
  EXPECT_FALSE(sprite2->clipRect.has_value());
  EXPECT_EQ(sprite2->filter, nullptr);
  EXPECT_EQ(sprite2->alpha, 1);
  EXPECT_EQ(sprite2->name, "");
  EXPECT_TRUE(sprite2->touchable && sprite2->visible);

  auto target = std::make_shared<Image>(tex);
  auto tween = std::any_cast<std::shared_ptr<Tween>>(ObjectPool::tweenPool()->createObject({}));
  tween->nextTween = std::make_shared<Tween>(target, 1);
  ObjectPool::tweenPool()->releaseObject(tween);
  // The result is dropped because the pool hands back the tween just released; tween now refers to
  // it, aimed at target for one second.
  ObjectPool::tweenPool()->createObject({target, 1.0});
  EXPECT_EQ(tween->nextTween, nullptr);
  tween->animate("x", 10);
  // One second is the tween's whole length, so x arrives at 10.
  tween->advanceTime(1);
  EXPECT_EQ(target->x, 10);
}

TEST(ObjectPool, CreateAndReleaseFunctions) {
  auto tex = Texture::fromSource(TextureSource::solid(4, 4, 0xffffffff));
  EXPECT_EQ(ObjectPool::createMovieClip({tex})->fps(), 12);
  auto image = ObjectPool::createImage(tex);
  EXPECT_EQ(image->width(), 4);
  // Null is accepted and ignored.
  ObjectPool::releaseImage(nullptr);
  ObjectPool::releaseImage(image);
  EXPECT_TRUE(image->disposed());

  auto sprite = ObjectPool::createSprite();
  sprite->x = 7;
  ObjectPool::releaseSprite(sprite);
  // Unlike an image, a released sprite is not disposed and keeps its x of 7.
  EXPECT_FALSE(sprite->disposed());
  EXPECT_EQ(sprite->x, 7);

  auto number = ObjectPool::createPopNumber({1, 0}, 2);
  EXPECT_EQ(number->digits(), (std::vector<int>{1, 0}));
  EXPECT_EQ(number->type(), 2);
  auto soldier = ObjectPool::createSoldier("s02", 1);
  auto army = ObjectPool::createArmy(5, 2, 7, 2);
  EXPECT_EQ(army->soldierCount(), 7u);
  EXPECT_EQ(ObjectPool::createArmy(5, 2, 30, 2)->soldierCount(), 9u) << "nine places at most";
  ObjectPool::releaseSoldier(soldier);
  ObjectPool::releaseSoldier(soldier);  // a second release does nothing more
  ObjectPool::releaseArmy(army);
  EXPECT_TRUE(soldier->disposed());
  EXPECT_TRUE(army->disposed());

  auto tween = ObjectPool::createTween(image, 1);
  tween->nextTween = ObjectPool::createTween(image, 1);
  ObjectPool::releaseTween(tween);
  // Release cuts the link, so the released tween no longer holds on to its follower.
  EXPECT_EQ(tween->nextTween, nullptr);
}
