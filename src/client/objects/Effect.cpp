#include "client/objects/Effect.h"

#include <exception>

#include "client/Game.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/DataTable.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/runtime/Trace.h"

namespace quorvel::objects {
namespace {

using platform::display::BlendMode;
using platform::display::DisplayFramework;
using platform::display::Texture;
using platform::runtime::trace;
using utils::pool::ObjectPool;

EffectServices& servicesSlot() {
  static EffectServices s;
  return s;
}

const utils::TextureInfo* textureInfoOf(const std::string& name) {
  if (const auto& fn = servicesSlot().textureInfo) return fn(name);
  auto* game = Game::instance();
  auto* store = game ? game->assetsManager() : nullptr;
  return store ? store->textureInfo(name) : nullptr;
}

bool loadTextureOf(const std::string& name, utils::TextureCallback cb) {
  if (const auto& fn = servicesSlot().loadTexture) return fn(name, std::move(cb));
  auto* game = Game::instance();
  auto* store = game ? game->assetsManager() : nullptr;
  return store && store->loadTexture(name, std::move(cb));
}

void releaseTextureOf(const std::string& name) {
  if (const auto& fn = servicesSlot().releaseTexture) return fn(name);
  auto* game = Game::instance();
  if (auto* store = game ? game->assetsManager() : nullptr) store->releaseTexture(name);
}

std::vector<std::shared_ptr<Texture>> texturesOf(const std::string& prefix) {
  if (const auto& fn = servicesSlot().getTextures) return fn(prefix);
  const auto& assets = Game::assets();
  return assets ? assets->getTextures(prefix) : std::vector<std::shared_ptr<Texture>>{};
}

std::optional<EffectAudio> audioOf(const std::string& name) {
  if (const auto& fn = servicesSlot().effectAudio) return fn(name);
  auto* game = Game::instance();
  auto* table = game ? game->dataTable() : nullptr;
  const utils::Value* record =
      table ? table->getRecord("effectAudio", utils::Value(name)) : nullptr;
  if (!record || !record->isRecord()) return std::nullopt;
  return EffectAudio{record->get("audio").asText(), record->get("delay").asNumber()};
}

void playAudioNamed(const std::string& audio) {
  if (audio.empty()) return;
  if (const auto& fn = servicesSlot().playAudio) return fn(audio);
  auto* game = Game::instance();
  if (auto* sounds = game ? game->soundManager() : nullptr) sounds->playAudioEffectc(audio);
}

platform::display::FrameScheduler* scheduler() {
  auto* fw = DisplayFramework::current();
  return fw ? &fw->scheduler() : nullptr;
}

}  // namespace

void Effect::playSound(const std::string& audio) { playAudioNamed(audio); }

void Effect::setServices(EffectServices services) { servicesSlot() = std::move(services); }
const EffectServices& Effect::services() { return servicesSlot(); }

BlendMode Effect::blendModeNamed(const std::string& name) {
  if (name == "normal") return BlendMode::Normal;
  if (name == "none") return BlendMode::None;
  if (name == "add") return BlendMode::Add;
  if (name == "multiply") return BlendMode::Multiply;
  if (name == "screen") return BlendMode::Screen;
  return BlendMode::Auto;
}

std::shared_ptr<Effect> Effect::create(const std::string& name, double scale,
                                       std::vector<platform::display::DisplayObjectPtr> targets) {
  auto effect = std::make_shared<Effect>();
  effect->reset(name, scale, std::move(targets));
  return effect;
}

Effect::~Effect() {
  // An effect dropped without a release takes its clip off the scheduler
  // (its scope does), and the count of the frames it shows goes back with it
  // (frames still loading give theirs back when they arrive).
  if (mHoldsCount && !mReleased) releaseTextureOf(mName);
}

void Effect::reset(const std::string& name, double scale,
                   std::vector<platform::display::DisplayObjectPtr> targets) {
  if (name.empty()) return;
  release(false);
  mName = name;
  // Named on the display tree as "Effect_" and its effect: a screen's check
  // tells the effects meant to lie over what is under them by that name.
  this->name = "Effect_" + name;
  mReleased = false;
  mPlayed = false;
  mScriptId = 0;
  mOnEnd = nullptr;
  ++mGeneration;
  std::erase(targets, nullptr);
  mTweenTargets = std::move(targets);
  if (!mTweenTargets.empty()) return;

  mLoop = false;
  mPlayWhenLoaded = false;
  if (const utils::TextureInfo* info = textureInfoOf(name)) {
    std::weak_ptr<Effect> weak = std::static_pointer_cast<Effect>(shared_from_this());
    const uint64_t generation = mGeneration;
    // The store counts a holder when the frames arrive, so the count is ours
    // only from then on; frames that come for an effect released, rebuilt or
    // gone meanwhile give their count back (a little later: the store may
    // still be handing the same texture to other holders).
    loadTextureOf(name, [weak, generation, name](const utils::LoadedTexture& loaded,
                                                 const utils::TextureInfo& arrived) {
      auto self = weak.lock();
      if (!self || self->mGeneration != generation || self->mReleased || self->disposed()) {
        // The effect may be gone: the call is the store's business now.
        if (auto* sched = scheduler())
          sched->delayCall(0.1, [name] { releaseTextureOf(name); }).detach();
        else
          releaseTextureOf(name);
        return;
      }
      self->mHoldsCount = true;
      std::vector<std::shared_ptr<Texture>> frames = loaded.frames;
      if (frames.empty() && loaded.texture) frames.push_back(loaded.texture);
      self->onFrames(frames, &arrived, 1);
    });
    (void)info;
  } else {
    onFrames(texturesOf(name), nullptr, scale);
  }
}

void Effect::onFrames(const std::vector<std::shared_ptr<Texture>>& frames,
                      const utils::TextureInfo* info, double scale) {
  if (frames.empty()) trace("effect " + mName + ": no frames");
  mClip = ObjectPool::createMovieClip(frames, FrameRate);
  if (info) {
    mClip->x = info->offsetX * info->scale;
    mClip->y = info->offsetY * info->scale;
    mClip->scaleX = mClip->scaleY = info->scale;
    blendMode = blendModeNamed(info->blendMode);
  } else {
    mClip->x = mClip->y = 0;
    mClip->scaleX = mClip->scaleY = scale;
  }
  mClip->gotoAndStop(0);
  addChild(mClip);
  if (mPlayWhenLoaded) {
    mPlayWhenLoaded = false;
    startClip();
  }
}

void Effect::play(std::function<void()> onEnd, bool loop) {
  if (mReleased || mName.empty()) return;
  mOnEnd = std::move(onEnd);
  mLoop = loop;
  mPlayed = true;
  if (!mTweenTargets.empty()) {
    utils::TweenMaker::Targets targets;
    for (auto& t : mTweenTargets) {
      addChild(t);
      targets.push_back(t);
    }
    std::weak_ptr<Effect> weak = std::static_pointer_cast<Effect>(shared_from_this());
    mScriptId = utils::TweenMaker::makeTweensByName(targets, mName, [weak](uint32_t) {
      if (auto self = weak.lock()) self->onEnd();
    });
    playSound();
    return;
  }
  if (!mClip) {
    mPlayWhenLoaded = true;
    return;
  }
  startClip();
}

void Effect::startClip() {
  auto* sched = scheduler();
  mClip->loop = mLoop;
  mClip->setCurrentFrame(0);
  mClip->play();
  std::weak_ptr<Effect> weak = std::static_pointer_cast<Effect>(shared_from_this());
  mClipListener = mClip->addEventListener(platform::display::EVENT_COMPLETE, [weak](auto&) {
    if (auto self = weak.lock()) self->onEnd();
  });
  if (mClip->numFrames() == 0) {
    // Nothing to show: the effect ends on the next frame instead of never.
    if (sched) mScope += sched->delayCall(0, [this] { onEnd(); });
  } else if (sched) {
    mScope += sched->add(mClip);
  }
  playSound();
}

void Effect::playSound() {
  std::optional<EffectAudio> audio = audioOf(mName);
  if (!audio || audio->audio.empty()) return;
  auto* sched = scheduler();
  if (audio->delay > 0 && sched) {
    // A sound once started plays out, whatever becomes of the effect: the
    // call holds only the sound's name.
    std::string name = audio->audio;
    sched->delayCall(audio->delay, [name] { playAudioNamed(name); }).detach();
  } else {
    playAudioNamed(audio->audio);
  }
}

void Effect::onEnd() {
  if (mReleased || mLoop) return;
  mClipListener.reset();
  // Keep the effect while its end runs: the callback may drop the last holder.
  auto self = shared_from_this();
  if (auto cb = std::move(mOnEnd)) {
    mOnEnd = nullptr;
    try {
      cb();
    } catch (const std::exception& e) {
      trace(std::string("effect ") + mName + ": end callback error: " + e.what());
    }
  }
  if (mAutoRelease) release(true);
}

void Effect::release(bool dispose) {
  if (mReleased) return;
  mReleased = true;
  mScope.clear();
  auto self = weak_from_this().lock();
  if (mTweenTargets.empty()) {
    mLoop = false;
    mPlayWhenLoaded = false;
    if (mClip) {
      mClipListener.reset();
      mClip->stop();
      mClip->removeFromParent();
      mClip->dispose();
      ObjectPool::releaseMovieClip(mClip);
      mClip.reset();
    }
    if (mHoldsCount) {
      mHoldsCount = false;
      releaseTextureOf(mName);
    }
  } else if (mPlayed && mScriptId != 0) {
    // A script that never ran (its name is unknown) took nothing over: the
    // targets stay where the play put them.
    utils::TweenMaker::removeTween(mScriptId);
    mScriptId = 0;
    for (auto& target : mTweenTargets) {
      target->removeFromParent();
      if (auto image = std::dynamic_pointer_cast<platform::display::Image>(target))
        ObjectPool::releaseImage(image);
    }
    mTweenTargets.clear();
  }
  if (dispose) {
    removeFromParent();
    Sprite::dispose();
    if (self) ObjectPool::releaseEffect(std::static_pointer_cast<Effect>(self));
  }
}

}  // namespace quorvel::objects
