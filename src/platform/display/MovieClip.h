#pragma once
// A frame animation: an image that shows its textures one after another at
// a frame rate, moved on by the frame scheduler. Each frame shows for
// 1 / fps seconds; after the last frame's time the clip dispatches
// "complete" and either starts again (loop) or stays on its last frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Animatable.h"
#include "platform/display/Image.h"

namespace platform::display {

class TextureAtlas;

class MovieClip : public Image, public Animatable {
 public:
  // A clip without frames shows nothing and never completes.
  explicit MovieClip(std::vector<std::shared_ptr<Texture>> textures = {}, double fps = 12);
  // The regions of the atlas whose names begin with prefix, in name order.
  static std::shared_ptr<MovieClip> fromAtlas(const TextureAtlas& atlas, const std::string& prefix,
                                              double fps = 12);

  // Replaces the frames and the rate; the clip goes back to frame 0, paused.
  void setFrames(std::vector<std::shared_ptr<Texture>> textures, double fps);
  int numFrames() const { return static_cast<int>(mFrames.size()); }
  int currentFrame() const { return mCurrentFrame; }
  // Shows that frame (clamped to the frames there are) and restarts its time.
  void setCurrentFrame(int frame);
  double fps() const { return mFps; }
  // A rate of 0 or less, or one that is no number, keeps the current one.
  void setFps(double fps);
  double totalTime() const;

  bool loop = true;
  void play();
  void pause() { mPlaying = false; }
  // Pauses and goes back to the first frame.
  void stop();
  // Pauses on that frame.
  void gotoAndStop(int frame);
  bool isPlaying() const;

  void advanceTime(double seconds) override;
  // A disposed clip leaves the scheduler.
  bool isComplete() const override { return disposed(); }

 private:
  std::vector<std::shared_ptr<Texture>> mFrames;
  double mFps = 12;
  int mCurrentFrame = 0;
  double mFrameTime = 0;  // time shown so far of the current frame
  bool mPlaying = true;
};

}  // namespace platform::display
