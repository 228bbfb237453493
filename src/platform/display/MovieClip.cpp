/*
 * Turns elapsed seconds into a frame index and hands that frame's texture to the Image base, which
 * draws it. Time left over from one step is carried in mFrameTime to the next, and choosing a
 * frame by hand resets it. On the last frame of a clip that doesn't loop, a full frame's time in
 * mFrameTime marks the end, which both isPlaying and advanceTime test.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TextureAtlas.h"

namespace platform::display {

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> textures, double fps) {
  setFrames(std::move(textures), fps);
  // Must follow setFrames, which leaves the clip paused.
  mPlaying = true;
}

std::shared_ptr<MovieClip> MovieClip::fromAtlas(const TextureAtlas& atlas,
                                                const std::string& prefix, double fps) {
  return std::make_shared<MovieClip>(atlas.getTextures(prefix), fps);
}

void MovieClip::setFrames(std::vector<std::shared_ptr<Texture>> textures, double fps) {
  std::erase(textures, nullptr);
  mFrames = std::move(textures);
  // Set first because setFps ignores a bad rate: new frames with a bad rate run at 12, not at the
  // previous rate.
  mFps = 12;
  setFps(fps);
  mCurrentFrame = 0;
  mFrameTime = 0;
  mPlaying = false;
  setTexture(mFrames.empty() ? nullptr : mFrames.front());
}

void MovieClip::setCurrentFrame(int frame) {
  if (mFrames.empty()) return;
  mCurrentFrame = std::clamp(frame, 0, numFrames() - 1);
  mFrameTime = 0;
  setTexture(mFrames[mCurrentFrame]);
}

void MovieClip::setFps(double fps) {
  if (std::isfinite(fps) && fps > 0) mFps = fps;
}

double MovieClip::totalTime() const { return numFrames() / mFps; }

void MovieClip::play() { mPlaying = true; }

void MovieClip::stop() {
  mPlaying = false;
  setCurrentFrame(0);
}

void MovieClip::gotoAndStop(int frame) {
  mPlaying = false;
  setCurrentFrame(frame);
}

bool MovieClip::isPlaying() const {
  if (!mPlaying || mFrames.empty()) return false;
  // A clip that played once to its end is no longer playing.
  return loop || mCurrentFrame < numFrames() - 1 || mFrameTime < 1 / mFps;
}

void MovieClip::advanceTime(double seconds) {
  // Written as !(seconds > 0) so that NaN is turned away as well.
  if (!mPlaying || mFrames.empty() || disposed() || !(seconds > 0)) return;
  const double frameDuration = 1 / mFps;
  const int last = numFrames() - 1;
  if (!loop && mCurrentFrame == last && mFrameTime >= frameDuration) return;
  mFrameTime += seconds;
  // A long frame may pass several frames and, looping, several rounds; a
  // frame in which any round ends dispatches "complete" once.
  int rounds = 0;
  while (mFrameTime >= frameDuration) {
    if (mCurrentFrame < last) {
      mFrameTime -= frameDuration;
      ++mCurrentFrame;
    } else if (loop) {
      mFrameTime -= frameDuration;
      mCurrentFrame = 0;
      // Whole rounds are dropped at the first wrap, so a long step doesn't loop through each. With
      // 2 frames at 4 fps, 1.3 s leaves 0.8 at the wrap, fmod by 0.5 gives 0.3, and the clip ends
      // on frame 1 with 0.05.
      if (++rounds == 1) mFrameTime = std::fmod(mFrameTime, totalTime());
    } else {
      // Held at exactly one duration, so later calls return early and "complete" isn't sent again.
      mFrameTime = frameDuration;
      ++rounds;
      break;
    }
  }
  // Set before the dispatch, so listeners already see the new frame.
  setTexture(mFrames[mCurrentFrame]);
  // A listener may stop, replace or dispose the clip; hold it meanwhile.
  auto self = weak_from_this().lock();
  if (rounds > 0) dispatchEventWith(EVENT_COMPLETE);
}

}  // namespace platform::display
