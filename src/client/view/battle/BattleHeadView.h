#pragma once
// The head-up view over a fight: each side's leader (head, name, level) and
// its troops left as a bar and a number, and the round counter between them
// with its short animation at each round. It only shows: the battle
// controller fills it, forwards the round starts and the losses, and closes
// it. Values set before the controls exist are kept and shown once they are.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/utils/TextureHold.h"
#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view {

class BattleHeadView : public View {
 public:
  static constexpr const char* Key = "BattleHead";
  // A side that lost everything keeps a sliver of its bar.
  static constexpr double LeastBar = 0.1;
  static constexpr double HurtSeconds = 0.5;

  BattleHeadView();

  // Side 1 or 2; any other side is side 2.
  void setHead(int side, int figure);
  void setName(int side, const std::string& name);
  void setLv(int side, unsigned level);
  void setMaxBlood(int side, double maximum);
  // The troops left, at once.
  void setBlood(int side, double troops);
  // Troops lost: bar and number move down to what is left in half a second.
  void hurt(int side, double loss);
  // Shows the round and plays its animation; onComplete comes at its end, or
  // at once (traced) when the pack lacks the animation. Closing the view
  // first drops it.
  void playRound(unsigned round, std::function<void()> onComplete);

  Bound<platform::ui::ImageLoader> mImgHead1{this, "ImgHead1"};
  Bound<platform::ui::ImageLoader> mImgHead2{this, "ImgHead2"};
  Bound<platform::ui::Label> mLabelName1{this, "LabelName1"};
  Bound<platform::ui::Label> mLabelName2{this, "LabelName2"};
  Bound<platform::ui::Label> mLabelLv1{this, "LabelLv1"};
  Bound<platform::ui::Label> mLabelLv2{this, "LabelLv2"};
  Bound<platform::ui::ProgressBar> mPrgBlood1{this, "PrgBlood1"};
  Bound<platform::ui::ProgressBar> mPrgBlood2{this, "PrgBlood2"};
  Bound<platform::ui::Label> mLabelBlood1{this, "LabelBlood1"};
  Bound<platform::ui::Label> mLabelBlood2{this, "LabelBlood2"};
  Bound<platform::ui::Label> mLabelRound{this, "LabelRound"};
  Bound<platform::ui::ImageLoader> mImg_P1State1{this, "Img_P1State1"};
  Bound<platform::ui::ImageLoader> mImg_P1State2{this, "Img_P1State2"};
  Bound<platform::ui::ImageLoader> mImg_P1State3{this, "Img_P1State3"};
  Bound<platform::ui::ImageLoader> mImg_P1State4{this, "Img_P1State4"};
  Bound<platform::ui::ImageLoader> mImg_P1State5{this, "Img_P1State5"};
  Bound<platform::ui::ImageLoader> mImg_P2State1{this, "Img_P2State1"};
  Bound<platform::ui::ImageLoader> mImg_P2State2{this, "Img_P2State2"};
  Bound<platform::ui::ImageLoader> mImg_P2State3{this, "Img_P2State3"};
  Bound<platform::ui::ImageLoader> mImg_P2State4{this, "Img_P2State4"};
  Bound<platform::ui::ImageLoader> mImg_P2State5{this, "Img_P2State5"};

  // The head texture a figure shows.
  static std::string headTexture(int figure);

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewShow() override;
  void onViewHide() override;
  void releaseResource() override;

 private:
  struct Side {
    std::optional<int> head;
    std::optional<std::string> name;
    std::optional<unsigned> level;
    std::optional<double> maximum;
    std::optional<double> troops;
  };
  Side& side(int n) { return mSides[n == 1 ? 0 : 1]; }
  void show(int n);
  void loadHead(int n);

  std::array<Side, 2> mSides;
  // Round animations running, stopped without their callback at hiding.
  std::vector<uint32_t> mTweens;
  // The head textures taken, given back in pairs at closing.
  std::vector<utils::TextureHold> mHeadTextures;
  // The round label's pivot shift, undone when the controls go.
  double mRoundShiftX = 0, mRoundShiftY = 0;
};

}  // namespace quorvel::view
