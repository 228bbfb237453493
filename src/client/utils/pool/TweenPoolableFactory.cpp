#include "client/utils/pool/TweenPoolableFactory.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Transitions.h"

namespace quorvel::utils::pool {

std::any TweenPoolableFactory::createByDefaultArgs() {
  return std::any(
      std::shared_ptr<platform::display::Tween>(std::make_shared<platform::display::Tween>(
          std::weak_ptr<platform::display::Tweenable>{}, 0)));
}

std::any TweenPoolableFactory::create(const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for creating poolable Tween!";
  if (args.size() > 3) throw std::invalid_argument(kError);
  std::weak_ptr<platform::display::Tweenable> target;
  if (args.size() > 0 && args[0].has_value()) {
    if (auto* t = std::any_cast<std::shared_ptr<platform::display::Tweenable>>(&args[0]))
      target = *t;
    else if (auto* d = std::any_cast<platform::display::DisplayObjectPtr>(&args[0]))
      target = *d;
    else
      throw std::invalid_argument(kError);
  }
  double time = args.size() > 1 ? poolArg<double>(args, 1, kError) : 0;
  std::string easing = args.size() > 2 ? poolArg<std::string>(args, 2, kError)
                                       : std::string(platform::display::Transitions::LINEAR);
  auto tween = std::make_shared<platform::display::Tween>(target, time, easing);
  return std::any(std::shared_ptr<platform::display::Tween>(tween));
}

void TweenPoolableFactory::reset(std::any& object, const PoolArgs& args) {
  static constexpr const char* kError = "Wrong args for reseting poolable Tween!";
  if (args.size() > 3) throw std::invalid_argument(kError);
  std::weak_ptr<platform::display::Tweenable> target;
  if (args.size() > 0 && args[0].has_value()) {
    if (auto* t = std::any_cast<std::shared_ptr<platform::display::Tweenable>>(&args[0]))
      target = *t;
    else if (auto* d = std::any_cast<platform::display::DisplayObjectPtr>(&args[0]))
      target = *d;
    else
      throw std::invalid_argument(kError);
  }
  double time = args.size() > 1 ? poolArg<double>(args, 1, kError) : 0;
  std::string easing = args.size() > 2 ? poolArg<std::string>(args, 2, kError)
                                       : std::string(platform::display::Transitions::LINEAR);
  auto tween = pooledObject<platform::display::Tween>(object, kError);
  tween->nextTween.reset();
  tween->reset(target, time, easing);
}

}  // namespace quorvel::utils::pool
