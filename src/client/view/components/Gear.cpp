/*
 * Swaps two one-shot wheel clips in and out as the button's skin. A trigger event or a direct call
 * reaches switchState, which flips the state and hands the matching clip to show; show restarts
 * it, makes it the skin and gives it to the frame scheduler. The open clip is built in the
 * constructor and the close clip at the first fold, and both are then reused until dispose.
 */
#include "client/view/components/Gear.h"

#include <iterator>

#include "platform/display/DisplayFramework.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::view::components {
namespace {
constexpr double kFps = 24;
constexpr const char* kOpenFrames[] = {"wheel_001", "wheel_002", "wheel_003", "wheel_001",
                                       "wheel_002", "wheel_003", "wheel_001", "wheel_003"};
constexpr const char* kCloseFrames[] = {"wheel_001", "wheel_002", "wheel_001",
                                        "wheel_003", "wheel_002", "wheel_001"};
}  // namespace

Gear::Gear(TextureOf textureOf) : mTextureOf(std::move(textureOf)) {
  mOpen = makeClip(kOpenFrames, static_cast<int>(std::size(kOpenFrames)));
  // Frames count from 0: with all eight open textures found, this rests on frame 7.
  mOpen->gotoAndStop(mOpen->numFrames() - 1);
  mCurrent = mOpen;
  setSkin("up", mOpen);
  mTriggered = addEventListener(platform::ui::EVENT_TRIGGERED,
                                [this](platform::display::Event&) { switchState(); });
}

std::shared_ptr<platform::display::MovieClip> Gear::makeClip(const char* const* names, int count) {
  std::vector<std::shared_ptr<platform::display::Texture>> frames;
  // A name without a texture is skipped, so a clip can be shorter than its list.
  for (int i = 0; i < count; ++i)
    if (auto texture = mTextureOf ? mTextureOf(names[i]) : nullptr)
      frames.push_back(std::move(texture));
  auto clip = std::make_shared<platform::display::MovieClip>(std::move(frames), kFps);
  clip->loop = false;
  return clip;
}

void Gear::show(const std::shared_ptr<platform::display::MovieClip>& clip) {
  clip->stop();
  clip->play();
  mCurrent = clip;
  setSkin("up", clip);
  // Lets go of the previous clip's place in the scheduler; without a display framework nothing
  // takes it over.
  mRunning.reset();
  if (auto* display = platform::display::DisplayFramework::current())
    mRunning = display->scheduler().add(clip);
}

void Gear::switchState() {
  if (mCurrent) mCurrent->stop();
  if (mState == 1) {
    if (!mClose) mClose = makeClip(kCloseFrames, static_cast<int>(std::size(kCloseFrames)));
    mState = 0;
    show(mClose);
  } else {
    mState = 1;
    show(mOpen);
  }
}

void Gear::dispose() {
  mTriggered.reset();
  mRunning.reset();
  mCurrent.reset();
  Button::dispose();
  // The skins went with the button; the clips are kept only for a next use.
  mOpen.reset();
  mClose.reset();
}

}  // namespace quorvel::view::components
