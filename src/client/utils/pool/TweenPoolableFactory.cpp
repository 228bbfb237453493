/*
 * Builds pooled tweens and rearms used ones from a loosely typed argument list. Both create and
 * reset pass their arguments through read, which fills in defaults for those left out and throws
 * the caller's message for a wrong target or too many arguments. Targets are held weakly here, so
 * the arguments read do not keep one alive.
 */
#include "client/utils/pool/TweenPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Transitions.h"

namespace quorvel::utils::pool {
namespace {

using namespace platform::display;

struct TweenArgs {
  std::weak_ptr<Tweenable> target;
  double time = 0;
  std::string easing = Transitions::LINEAR;
};

// Matches one exact pointer type and leaves out unchanged on a miss, so calls can be chained until
// one fits.
template <typename T>
bool targetAs(const std::any& a, std::weak_ptr<Tweenable>& out) {
  if (auto* p = std::any_cast<std::shared_ptr<T>>(&a)) {
    out = *p;
    return true;
  }
  return false;
}

TweenArgs read(const PoolArgs& args, const char* error) {
  if (args.size() > 3) throw std::invalid_argument(error);
  TweenArgs r;
  if (!args.empty() && args[0].has_value()) {
    // std::any_cast does not convert from derived to base, so each accepted pointer type is tried
    // by name. A shared_ptr to another class throws, even if that class is Tweenable, until it is
    // added to this chain.
    const std::any& a = args[0];
    if (auto* w = std::any_cast<std::weak_ptr<Tweenable>>(&a))
      r.target = *w;
    else if (!targetAs<Tweenable>(a, r.target) && !targetAs<DisplayObject>(a, r.target) &&
             !targetAs<Container>(a, r.target) && !targetAs<Sprite>(a, r.target) &&
             !targetAs<Image>(a, r.target) && !targetAs<MovieClip>(a, r.target))
      throw std::invalid_argument(error);
  }
  if (args.size() > 1) r.time = poolArg<double>(args, 1, error);
  if (args.size() > 2) r.easing = poolArg<std::string>(args, 2, error);
  return r;
}

}  // namespace

std::any TweenPoolableFactory::createByDefaultArgs() {
  return std::make_shared<Tween>(std::weak_ptr<Tweenable>{}, 0);
}

std::any TweenPoolableFactory::create(const PoolArgs& args) {
  TweenArgs a = read(args, "Wrong args for creating poolable Tween!");
  return std::make_shared<Tween>(a.target, a.time, a.easing);
}

void TweenPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Tween!";
  TweenArgs a = read(args, kError);
  auto tween = pooledObject<Tween>(object, kError);
  // The link to a following tween is dropped here so that a reused tween does not keep the chain
  // of its last use.
  tween->nextTween.reset();
  tween->reset(a.target, a.time, a.easing);
}

}  // namespace quorvel::utils::pool
