#pragma once
// The loading screen the on-demand store opens while it reads a list of
// textures. It plays the turning effect "loading", shows itself only 0.2 s
// after it was added (a short load never flashes it), and every 500 ms
// (platform timer) closes itself once the store is idle. While its opener
// says the scene is not ready (the game has been entered and the current
// scene is not on the stage yet) a close waits, 0.2 s at a time, so the
// player never looks at an empty city.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/view/View.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::view {

class LoadingView : public View {
 public:
  static constexpr int64_t CheckIntervalMs = 500;
  static constexpr double ShowDelay = 0.2;
  static constexpr double ClosePutOff = 0.2;

  static constexpr const char* Key = "Loading";
  // The layout is the key's unless given (a test's own).
  explicit LoadingView(std::string xmlFileName = {});
  ~LoadingView() override;

  // Whether the on-demand store is busy; unset, it never is.
  void setLoading(std::function<bool()> loading) { mLoading = std::move(loading); }
  // Whether a close must wait for the scene; unset, it never does.
  void setSceneNotReady(std::function<bool()> notReady) { mSceneNotReady = std::move(notReady); }
  void close(ViewCallback onClosed = nullptr) override;
  bool ignoreHideZarnBtnRequest() const override { return true; }
  const std::shared_ptr<objects::Effect>& effect() const { return mEffect; }

 protected:
  void onViewShow() override;
  void onViewHide() override;

 private:
  bool mustPutOffClose() const { return mSceneNotReady && mSceneNotReady(); }

  std::function<bool()> mLoading;
  std::function<bool()> mSceneNotReady;
  std::shared_ptr<objects::Effect> mEffect;
  bool mClosePutOff = false;
  std::vector<ViewCallback> mPutOffCallbacks;
};

}  // namespace quorvel::view
