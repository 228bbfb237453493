#pragma once
// Where the client makes and lets go of its short-lived display objects.
// The static create functions always make new objects; the release
// functions do what each kind needs (most nothing). Beside them stands a
// generic pool over a factory, with a registry of one pool per kind.
//
// What makes the game's own objects (pop-up numbers, effects, soldiers,
// armies) and their pools is defined with them, in objects/PooledObjects.cpp:
// the objects are built on the utilities, so the pool names them here only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/utils/pool/IPoolableObjectFactory.h"
#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/display/Transitions.h"
#include "platform/display/Tween.h"

namespace quorvel::objects {
class Effect;
class PopNumber;
class Soldier;
class Army;
}  // namespace quorvel::objects

namespace quorvel::utils::pool {

class ObjectPool final {
 public:
  // ---- The create and release functions -------------------------------
  static std::shared_ptr<platform::display::Tween> createTween(
      std::weak_ptr<platform::display::Tweenable> target, double time,
      const std::string& transition = platform::display::Transitions::LINEAR);
  static std::shared_ptr<platform::display::Tween> createTween(
      std::weak_ptr<platform::display::Tweenable> target, double time,
      platform::display::Transition transition);
  // Clears the chained next tween.
  static void releaseTween(const std::shared_ptr<platform::display::Tween>& tween);

  static std::shared_ptr<platform::display::Image> createImage(
      std::shared_ptr<platform::display::Texture> texture);
  // Disposes the image; null is ignored.
  static void releaseImage(const std::shared_ptr<platform::display::Image>& image);

  static std::shared_ptr<platform::display::Sprite> createSprite();
  static void releaseSprite(const std::shared_ptr<platform::display::Sprite>&) {}

  static std::shared_ptr<objects::PopNumber> createPopNumber(const std::vector<int>& digits,
                                                             int type);
  static void releasePopNumber(const std::shared_ptr<objects::PopNumber>&) {}

  static std::shared_ptr<platform::display::MovieClip> createMovieClip(
      std::vector<std::shared_ptr<platform::display::Texture>> textures, double fps = 12);
  static void releaseMovieClip(const std::shared_ptr<platform::display::MovieClip>&) {}

  static std::shared_ptr<objects::Effect> createEffect(
      const std::string& name, double scale = 1,
      std::vector<platform::display::DisplayObjectPtr> tweenTargets = {});
  static void releaseEffect(const std::shared_ptr<objects::Effect>&) {}

  static std::shared_ptr<objects::Soldier> createSoldier(const std::string& name, int side);
  static void releaseSoldier(const std::shared_ptr<objects::Soldier>& soldier);

  static std::shared_ptr<objects::Army> createArmy(int leaderIcon, int armyType,
                                                   unsigned soldierCount, int side);
  static void releaseArmy(const std::shared_ptr<objects::Army>& army);

  // ---- The registry of pools --------------------------------------------
  // One pool per kind: "Tween", "Image", "Sprite", "PopNumber", "MovieClip",
  // "Effect", "Soldier", "Army". Building it again replaces the pools.
  static void initializeObjectPools();
  // Null before initializeObjectPools.
  static ObjectPool* pool(const std::string& kind);
  static ObjectPool* tweenPool() { return pool("Tween"); }
  static ObjectPool* imagePool() { return pool("Image"); }
  static ObjectPool* spritePool() { return pool("Sprite"); }
  static ObjectPool* popNumberPool() { return pool("PopNumber"); }
  static ObjectPool* movieClipPool() { return pool("MovieClip"); }
  static ObjectPool* effectPool() { return pool("Effect"); }
  static ObjectPool* soldierPool() { return pool("Soldier"); }
  static ObjectPool* armyPool() { return pool("Army"); }

  // ---- The pool instance ------------------------------------------------
  // Throws "The object pool must have a IPoolableObjectFactory instance!"
  // without a factory. A growth rate below 1 is taken as 1, so an empty
  // pool always makes something.
  explicit ObjectPool(std::shared_ptr<IPoolableObjectFactory> factory, int growthRate = 16);

  // The object released last, reset with the arguments; when none is ready,
  // first makes growthRate default objects.
  std::any createObject(const PoolArgs& args = {});
  // Throws "Wrong type for release!" for an object of another type.
  void releaseObject(std::any object);

  int growthRate() const { return mGrowthRate; }
  int numReady() const { return mCount; }
  size_t capacity() const { return mObjects.size(); }
  IPoolableObjectFactory& factory() const { return *mFactory; }

 private:
  int mGrowthRate;
  int mCount = 0;
  std::vector<std::any> mObjects;
  std::shared_ptr<IPoolableObjectFactory> mFactory;

  static std::map<std::string, std::unique_ptr<ObjectPool>>& registry();
  // Adds the pools of the game's own objects; defined with them.
  static void addObjectPools(std::map<std::string, std::unique_ptr<ObjectPool>>& pools);
};

}  // namespace quorvel::utils::pool
