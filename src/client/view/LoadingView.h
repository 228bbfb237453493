#pragma once
// The loading screen the on-demand store opens while it reads a list of
// textures. It plays the turning effect "loading", shows itself only 0.2 s
// after it was added (a short load never flashes it), and every 500 ms
// (platform timer) closes itself once the store is idle. After the game has
// been entered a close waits, 0.2 s at a time, until the current scene is on
// the stage, so the player never looks at an empty city.
#include <functional>
#include <memory>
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

  // What the screen asks the game; unset, the game root answers.
  struct Links {
    std::function<bool()> isLoading;     // the on-demand store is busy
    std::function<bool()> hasEnterGame;  // this login has entered the game
    std::function<bool()> sceneOnStage;  // a current scene is on the display tree
  };

  explicit LoadingView(std::string viewName = "Loading", std::string xmlFileName = {});
  ~LoadingView() override;

  void setLinks(Links links) { mLinks = std::move(links); }
  void close(ViewCallback onClosed = nullptr) override;
  bool ignoreHideZarnBtnRequest() const override { return true; }
  const std::shared_ptr<objects::Effect>& effect() const { return mEffect; }

 protected:
  void onViewShow() override;
  void onViewHide() override;

 private:
  bool isLoading() const;
  bool mustPutOffClose() const;

  Links mLinks;
  std::shared_ptr<objects::Effect> mEffect;
  bool mClosePutOff = false;
  std::vector<ViewCallback> mPutOffCallbacks;
};

}  // namespace quorvel::view
