#pragma once
// The arrow that the beginner's guide and the main screen's task list point
// with: the picture "arrow" whose tip, pointing down, is the arrow's origin,
// turned by its direction, bobbing by the tween script "GuideArrow" while
// on the stage. It never takes a touch, so it never keeps one from what it
// points at.
#include <cstdint>
#include <memory>

#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::view::task {

class GuideArrow : public platform::display::Sprite {
 public:
  static constexpr int DIRECTION_UP = 1;
  static constexpr int DIRECTION_DOWN = 2;
  static constexpr int DIRECTION_LEFT = 3;
  static constexpr int DIRECTION_RIGHT = 4;
  static constexpr double PictureX = -69, PictureY = -121;

  GuideArrow();
  ~GuideArrow() override;

  int direction() const { return mDirection; }
  void setDirection(int direction);
  // When set, leaving the stage disposes the arrow and its picture.
  bool autoDispose = false;

  const std::shared_ptr<platform::display::Image>& picture() const { return mPicture; }
  bool animating() const { return mTween != 0; }

 private:
  void startTween();
  void stopTween();

  int mDirection = DIRECTION_DOWN;
  std::shared_ptr<platform::display::Image> mPicture;
  uint32_t mTween = 0;
  platform::runtime::Subscription mAdded, mRemoved;
};

}  // namespace quorvel::view::task
