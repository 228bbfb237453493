#pragma once
// A pop-up number: a short-lived row of digit pictures over something, that
// plays its tween, calls back and goes. Two kinds: the hurt number of a
// battle (red digits, a minus sign before a loss) and the resource number of
// the city (the resource's icon, then gold digits). The value is given; the
// number only shows it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"

namespace quorvel::objects {

class PopNumber : public platform::display::Sprite {
 public:
  static constexpr int POPNUM_TYPE_BATTLE = 1;
  static constexpr int POPNUM_TYPE_RES = 2;

  // A hurt number, or none for a value that shows no picture (0 up to 1).
  static std::shared_ptr<PopNumber> createHurtNumber(double number);
  // A resource number: the icon of the type (Constants::ResType_; none
  // outside them) and the
  // digits of the value's magnitude; always made.
  static std::shared_ptr<PopNumber> createResNumber(double number, int resType);
  // The picture indexes of a value: the minus sign (10) first for a value
  // below 0, then the digits of its whole part; none for 0.
  static std::vector<int> split(double value);

  PopNumber() = default;
  // Builds the row of the kind's pictures, centred on the number's origin.
  void reset(std::vector<int> indexes, int type);
  // Plays the kind's tween; at its end runs the callback, lets the row go
  // and leaves its parent. A tween the pack lacks ends at once (traced), so
  // that nothing waiting for the number waits for ever.
  void popUp(std::function<void()> onPopEnd = nullptr);
  void dispose() override;

  const std::vector<int>& digits() const { return mDigits; }
  int type() const { return mType; }
  // The row of pictures; null before the first reset.
  const std::shared_ptr<platform::display::Sprite>& row() const { return mContainer; }
  // The texture names the row shows, left to right.
  const std::vector<std::string>& pictureNames() const { return mPictureNames; }

 private:
  void releaseRow();
  void end();

  std::shared_ptr<platform::display::Sprite> mContainer;
  std::vector<int> mDigits;
  std::vector<std::string> mPictureNames;
  int mType = POPNUM_TYPE_BATTLE;
  std::function<void()> mOnPopEnd;
  bool mEnded = false;
};

}  // namespace quorvel::objects
