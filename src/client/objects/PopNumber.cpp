/*
 * Shows a number as a row of digit pictures that plays a tween and goes. A value becomes picture
 * indexes in split(), reset() turns these into images inside mContainer, and popUp() animates that
 * container. end() then calls back, empties the row and leaves the parent, but does not dispose:
 * the container stays for the next reset(), which also clears mEnded.
 */
#include "client/objects/PopNumber.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/Image.h"
#include "platform/runtime/Trace.h"

namespace quorvel::objects {

namespace {

using platform::display::Image;
using utils::pool::ObjectPool;

// The texture name of a picture index of the kind; empty for none.
std::string pictureName(int type, int index) {
  if (index < 0) return {};
  const auto i = static_cast<size_t>(index);
  // An index past the table gives an empty name, which reset() traces and skips.
  if (type == PopNumber::POPNUM_TYPE_BATTLE)
    return i < Constants::PopNumberTextureNames.size() ? Constants::PopNumberTextureNames[i] : "";
  if (type == PopNumber::POPNUM_TYPE_RES)
    return i < Constants::PopNumberGoldTextureNames.size() ? Constants::PopNumberGoldTextureNames[i]
                                                           : "";
  return {};
}

const char* tweenName(int type) {
  return type == PopNumber::POPNUM_TYPE_BATTLE ? "PopNumber" : "SourceNumber";
}

}  // namespace

std::vector<int> PopNumber::split(double value) {
  std::vector<int> indexes;
  // NaN and the infinities have no digits to peel off, so they give an empty list.
  if (!std::isfinite(value)) return indexes;
  const bool negative = value < 0;
  // Past what a double holds exactly there are no digits to show anyway.
  double whole = std::min(std::trunc(std::fabs(value)), 1e15);
  // Digits come off lowest first and the sign goes in last, so the list is reversed at the end:
  // -305.7 is cut to 305, gives 5, 0, 3, then the minus index 10, and ends as 10, 3, 0, 5.
  while (whole >= 1) {
    indexes.push_back(static_cast<int>(std::fmod(whole, 10)));
    whole = std::trunc(whole / 10);
  }
  if (negative) indexes.push_back(Constants::PopNumberMinus);
  std::reverse(indexes.begin(), indexes.end());
  return indexes;
}

std::shared_ptr<PopNumber> PopNumber::createHurtNumber(double number) {
  std::vector<int> indexes = split(number);
  if (indexes.empty()) return nullptr;
  return ObjectPool::createPopNumber(indexes, POPNUM_TYPE_BATTLE);
}

std::shared_ptr<PopNumber> PopNumber::createResNumber(double number, int resType) {
  // The magnitude is taken first, so no minus index gets in; in this kind index 10 would pick from
  // the gold table. 250 of type t gives 9 + t, 2, 5, 0. A value below 1 leaves just the icon.
  std::vector<int> indexes = split(std::fabs(number));
  // The icons follow the digits in the table: type t is index 9 + t.
  if (resType >= Constants::ResType_Money && resType <= Constants::ResType_Food)
    indexes.insert(indexes.begin(), 9 + resType);
  return ObjectPool::createPopNumber(indexes, POPNUM_TYPE_RES);
}

void PopNumber::reset(std::vector<int> indexes, int type) {
  releaseRow();
  mDigits = std::move(indexes);
  mType = type;
  mEnded = false;
  mOnPopEnd = nullptr;
  if (!mContainer) {
    mContainer = ObjectPool::createSprite();
    addChild(mContainer);
  }
  if (mDigits.empty() || (type != POPNUM_TYPE_BATTLE && type != POPNUM_TYPE_RES)) return;
  double x = 0;
  double minusWidth = 0;
  for (size_t i = 0; i < mDigits.size(); ++i) {
    const std::string name = pictureName(type, mDigits[i]);
    auto tex = name.empty() ? nullptr : startupTexture(name);
    if (!tex) {
      platform::runtime::trace("PopNumber: no picture \"" + name + "\" for index " +
                               std::to_string(mDigits[i]));
      // A skipped picture adds no width, so the following ones close up.
      continue;
    }
    auto image = ObjectPool::createImage(tex);
    image->x = x;
    image->y = 0;
    x += image->width();
    if (i == 0 && type == POPNUM_TYPE_BATTLE && mDigits[0] == Constants::PopNumberMinus)
      minusWidth = image->width();
    mContainer->addChild(image);
    mPictureNames.push_back(name);
  }
  // The digits are centred; a minus sign stands to their left.
  mContainer->x = -x / 2 - minusWidth / 2;
  mContainer->y = 0;
  // The container is kept between resets, so an alpha left from its last use is overwritten.
  mContainer->alpha = 1;
}

void PopNumber::popUp(std::function<void()> onPopEnd) {
  mOnPopEnd = std::move(onPopEnd);
  const char* name = tweenName(mType);
  // The callback holds the number strongly, so the caller may drop it while the tween runs. An id
  // of 0 also covers a number without a row or of an unknown kind.
  const uint32_t id = mContainer && (mType == POPNUM_TYPE_BATTLE || mType == POPNUM_TYPE_RES)
                          ? utils::TweenMaker::makeTweensByName(
                                {mContainer}, name,
                                [self = std::static_pointer_cast<PopNumber>(shared_from_this())](
                                    uint32_t) { self->end(); })
                          : 0;
  if (id == 0) {
    platform::runtime::trace(std::string("PopNumber: the tween \"") + name +
                             "\" does not run; the number ends at once");
    end();
  }
}

void PopNumber::end() {
  // Ends once per reset(): a second popUp() without one in between would not run its callback.
  if (mEnded) return;
  mEnded = true;
  auto keep = std::static_pointer_cast<PopNumber>(shared_from_this());
  if (auto callback = std::move(mOnPopEnd)) callback();
  releaseRow();
  removeFromParent();
}

void PopNumber::releaseRow() {
  mPictureNames.clear();
  if (!mContainer) return;
  // Taking the last child each time keeps the index valid until the row is empty.
  while (mContainer->numChildren() > 0) {
    auto child = mContainer->removeChildAt(mContainer->numChildren() - 1);
    if (auto image = std::dynamic_pointer_cast<Image>(child)) ObjectPool::releaseImage(image);
  }
}

void PopNumber::dispose() {
  releaseRow();
  // A tween that ends after this finds no callback to run.
  mOnPopEnd = nullptr;
  Sprite::dispose();
}

}  // namespace quorvel::objects
