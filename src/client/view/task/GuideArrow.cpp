/*
 * Shows a picture that turns about the arrow's origin and bobs by a tween that starts itself
 * again. Joining the stage starts the tween; leaving it stops the tween and, if asked, disposes
 * the arrow. mTween holds the running tween's id, or 0 when there is none, and the start, the stop
 * and the end callback all keep to that.
 */
#include "client/view/task/GuideArrow.h"

#include <numbers>

#include "client/utils/TweenMaker.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/display/DisplayObject.h"

namespace quorvel::view::task {

GuideArrow::GuideArrow() {
  auto texture = View::host() ? View::host()->getTexture("arrow") : nullptr;
  mPicture = std::make_shared<platform::display::Image>(texture);
  mPicture->x = PictureX;
  mPicture->y = PictureY;
  mPicture->touchable = false;
  touchable = false;
  addChild(mPicture);
  mAdded = addEventListener(platform::display::EVENT_ADDED_TO_STAGE,
                            [this](platform::display::Event&) { startTween(); });
  mRemoved = addEventListener(platform::display::EVENT_REMOVED_FROM_STAGE,
                              [this](platform::display::Event&) {
                                // The tween is removed first, so it cannot go on moving a picture
                                // that has been disposed.
                                stopTween();
                                if (autoDispose) {
                                  mPicture->dispose();
                                  dispose();
                                }
                              });
}

GuideArrow::~GuideArrow() { stopTween(); }

void GuideArrow::setDirection(int direction) {
  if (direction == mDirection) return;
  mDirection = direction;
  switch (direction) {
    case DIRECTION_UP:
      // Angles are radians from the picture's own downward pose. A positive one turns clockwise on
      // screen, so half of pi brings the tip from down to left.
      rotation = std::numbers::pi;
      break;
    case DIRECTION_LEFT:
      rotation = std::numbers::pi / 2;
      break;
    case DIRECTION_RIGHT:
      rotation = -std::numbers::pi / 2;
      break;
    default:
      rotation = 0;
      break;
  }
}

void GuideArrow::startTween() {
  stopTween();
  // Again each time it ends, for as long as the arrow shows.
  std::weak_ptr<platform::display::DisplayObject> self = weak_from_this();
  // The callback holds a weak pointer, so a running tween neither keeps the arrow alive nor
  // touches one that is gone.
  mTween = utils::TweenMaker::makeTweensByName({mPicture}, "GuideArrow", [self](uint32_t) {
    auto arrow = std::static_pointer_cast<GuideArrow>(self.lock());
    if (!arrow) return;
    // This tween has ended, so its id is forgotten before startTween, whose stopTween would
    // otherwise remove it again.
    arrow->mTween = 0;
    if (arrow->stage()) arrow->startTween();
  });
}

void GuideArrow::stopTween() {
  if (mTween) utils::TweenMaker::removeTween(mTween);
  mTween = 0;
  // Back to the rest position, so each round starts from the same place and the bobbing cannot
  // drift.
  if (mPicture) {
    mPicture->x = PictureX;
    mPicture->y = PictureY;
  }
}

}  // namespace quorvel::view::task
