#pragma once
// One named effect: a frame animation at 8 frames per second (from the
// on-demand descriptor of its name, or from the textures whose names begin
// with it), or the tween script of its name run over images the caller
// gives. It plays the sound that "effectAudio" names for it, calls back at
// its end and, unless told otherwise, then releases and disposes itself.
// Made in two stages: construct, then reset (create does both).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/utils/TextureInfo.h"
#include "platform/display/Container.h"
#include "platform/display/MovieClip.h"
#include "platform/runtime/Scope.h"

namespace quorvel::objects {

// The sound of an effect: its name and seconds from the effect's start.
struct EffectAudio {
  std::string audio;
  double delay = 0;
};

// What an effect reaches outside itself: the game root sets them from its
// context (a test its own). An unset function finds nothing.
struct EffectServices {
  std::function<const utils::TextureInfo*(const std::string&)> textureInfo;
  std::function<bool(const std::string&, utils::TextureCallback)> loadTexture;
  std::function<void(const std::string&)> releaseTexture;
  std::function<std::vector<std::shared_ptr<platform::display::Texture>>(const std::string&)>
      getTextures;
  std::function<std::optional<EffectAudio>(const std::string&)> effectAudio;
  std::function<void(const std::string&)> playAudio;
};

class Effect : public platform::display::Sprite {
 public:
  static constexpr double FrameRate = 8;

  static std::shared_ptr<Effect> create(
      const std::string& name, double scale = 1,
      std::vector<platform::display::DisplayObjectPtr> tweenTargets = {});
  Effect() = default;
  ~Effect() override;

  // (Re)builds the effect; a missing or empty name leaves it as it is.
  void reset(const std::string& name, double scale = 1,
             std::vector<platform::display::DisplayObjectPtr> tweenTargets = {});
  void setAutoDispose(bool on) { mAutoRelease = on; }
  void play(std::function<void()> onEnd = nullptr, bool loop = false);
  // Stops the effect and lets its resources go; a second release does nothing.
  void release(bool dispose = false);

  const std::string& effectName() const { return mName; }
  bool isTweenEffect() const { return !mTweenTargets.empty(); }
  const std::shared_ptr<platform::display::MovieClip>& clip() const { return mClip; }
  uint32_t scriptId() const { return mScriptId; }
  bool released() const { return mReleased; }
  bool autoRelease() const { return mAutoRelease; }

  // Plays a sound of the game's effects (through the services when set).
  static void playSound(const std::string& audio);
  static void setServices(EffectServices services);
  static const EffectServices& services();
  static platform::display::BlendMode blendModeNamed(const std::string& name);

 private:
  void onFrames(const std::vector<std::shared_ptr<platform::display::Texture>>& frames,
                const utils::TextureInfo* info, double scale);
  void startClip();
  void playSound();
  void onEnd();

  std::string mName;
  std::shared_ptr<platform::display::MovieClip> mClip;
  uint32_t mScriptId = 0;
  std::vector<platform::display::DisplayObjectPtr> mTweenTargets;
  bool mAutoRelease = true;
  bool mPlayWhenLoaded = false;
  std::function<void()> mOnEnd;
  bool mLoop = false;
  bool mReleased = false;
  bool mPlayed = false;
  bool mHoldsCount = false;
  uint64_t mGeneration = 0;  // a load from before the last reset is dropped
  platform::runtime::Subscription mClipListener;
  // What a play put on the frame scheduler (the clip, the end of a clip
  // without frames); a release or the effect going away ends it.
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::objects
