/*
 * Makes display objects directly through static functions, and separately keeps reusable ones in
 * pools, each driven by a factory. The two ways do not meet: createImage, for one, takes nothing
 * from the Image pool. In a pool, the first mCount slots of mObjects are ready for use and the
 * slots above are spare places for releases. createObject takes from the top of the ready part and
 * releaseObject puts back there, so the pool works as a stack.
 */
#include "client/utils/pool/ObjectPool.h"

#include <stdexcept>

#include "client/utils/pool/ImagePoolableFactory.h"
#include "client/utils/pool/MovieClipPoolableFactory.h"
#include "client/utils/pool/SpritePoolableFactory.h"
#include "client/utils/pool/TweenPoolableFactory.h"

namespace quorvel::utils::pool {

using namespace platform::display;

std::shared_ptr<Tween> ObjectPool::createTween(std::weak_ptr<Tweenable> target, double time,
                                               const std::string& transition) {
  return std::make_shared<Tween>(std::move(target), time, transition);
}

std::shared_ptr<Tween> ObjectPool::createTween(std::weak_ptr<Tweenable> target, double time,
                                               Transition transition) {
  auto tween = std::make_shared<Tween>(std::move(target), time);
  // An empty transition is not set, so the tween keeps the one its constructor gave it.
  if (transition) tween->setTransition(std::move(transition));
  return tween;
}

void ObjectPool::releaseTween(const std::shared_ptr<Tween>& tween) {
  if (tween) tween->nextTween.reset();
}

std::shared_ptr<Image> ObjectPool::createImage(std::shared_ptr<Texture> texture) {
  return std::make_shared<Image>(std::move(texture));
}

void ObjectPool::releaseImage(const std::shared_ptr<Image>& image) {
  if (image) image->dispose();
}

std::shared_ptr<Sprite> ObjectPool::createSprite() { return std::make_shared<Sprite>(); }

std::shared_ptr<MovieClip> ObjectPool::createMovieClip(
    std::vector<std::shared_ptr<Texture>> textures, double fps) {
  return std::make_shared<MovieClip>(std::move(textures), fps);
}

std::map<std::string, std::unique_ptr<ObjectPool>>& ObjectPool::registry() {
  static std::map<std::string, std::unique_ptr<ObjectPool>> pools;
  return pools;
}

void ObjectPool::initializeObjectPools() {
  auto& pools = registry();
  // Clearing destroys the earlier pools, so a pointer taken from pool() before this call must not
  // be used after it.
  pools.clear();
  pools["Tween"] = std::make_unique<ObjectPool>(std::make_shared<TweenPoolableFactory>());
  pools["Image"] = std::make_unique<ObjectPool>(std::make_shared<ImagePoolableFactory>());
  pools["Sprite"] = std::make_unique<ObjectPool>(std::make_shared<SpritePoolableFactory>());
  pools["MovieClip"] = std::make_unique<ObjectPool>(std::make_shared<MovieClipPoolableFactory>());
  addObjectPools(pools);
}

ObjectPool* ObjectPool::pool(const std::string& kind) {
  auto& pools = registry();
  auto it = pools.find(kind);
  return it == pools.end() ? nullptr : it->second.get();
}

ObjectPool::ObjectPool(std::shared_ptr<IPoolableObjectFactory> factory, int growthRate)
    : mGrowthRate(growthRate < 1 ? 1 : growthRate), mFactory(std::move(factory)) {
  if (!mFactory)
    throw std::invalid_argument("The object pool must have a IPoolableObjectFactory instance!");
}

std::any ObjectPool::createObject(const PoolArgs& args) {
  if (mCount == 0) {
    std::vector<std::any> made;
    made.reserve(mGrowthRate);
    // Default objects are enough here, since each one is reset with the caller's arguments before
    // it is handed out.
    for (int i = 0; i < mGrowthRate; ++i) made.push_back(mFactory->createByDefaultArgs());
    // The new objects go in front; released ones above the count stay behind them.
    mObjects.insert(mObjects.begin(), std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
    // With a growth rate of 16, the 17th object taken without a release grows the store from 16 to
    // 32 slots and leaves 16 ready, the next being slot 15.
    mCount = mGrowthRate;
  }
  std::any object = mObjects[mCount - 1];
  // The count drops only after the reset, so when wrong arguments throw, the object stays ready in
  // its slot.
  mFactory->reset(object, args);
  --mCount;
  return object;
}

void ObjectPool::releaseObject(std::any object) {
  if (!object.has_value() || object.type() != mFactory->clazz())
    throw std::invalid_argument("Wrong type for release!");
  // A release fills the first spare slot, which createObject left behind when it lowered the
  // count. The store grows only when every slot is already ready.
  if (static_cast<size_t>(mCount) < mObjects.size())
    mObjects[mCount] = std::move(object);
  else
    mObjects.push_back(std::move(object));
  ++mCount;
}

}  // namespace quorvel::utils::pool
