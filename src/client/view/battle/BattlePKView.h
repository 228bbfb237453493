#pragma once
// The duel of two generals over the battle scene: their heads face each
// other (side 1 lower left, side 2 upper right) with names, levels, hit
// points, force and soul level, and the duel plays as short animations: the
// rush, each blow with its effects, hit and hurt number, the knock-out blow,
// and the result. It decides nothing: the battle controller sets every value
// and asks for every animation, one at a time, waiting for its callback.
//
// Every animation calls back exactly once, also when the pack lacks a tween
// it waits on (traced); hiding the view stops what runs without callbacks.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/utils/TextureHold.h"
#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::objects {
class Effect;
}
namespace platform::display {
class ColorFilter;
}

namespace quorvel::view {

class BattlePKView : public View {
 public:
  static constexpr const char* Key = "BattlePK";
  // Where the layout's panel lies in the view.
  static constexpr double PanelX = 57, PanelY = 34;
  static constexpr double LeastBlood = 0.1;
  using Done = std::function<void()>;
  using EffectPtr = std::shared_ptr<objects::Effect>;

  BattlePKView();

  // Side 1 or 2 (any other: 2). Set once the view has shown.
  void setHead(int side, int figure);
  void setName(int side, const std::string& name);
  void setLv(int side, unsigned level);
  void setMaxBlood(int side, double maximum);
  void setBlood(int side, double hp);
  void setForce(int side, int force);
  void setStren(int side, int stren);
  // Hit points lost: bar and number run down to what is left in 0.5 s.
  void hurt(int side, double loss);

  void playRush(Done onComplete);
  // A blow of `side` taking `hurt` from the other; the caller places the
  // two effects (either may be null) in view coordinates.
  void playAttack(int side, double hurt, bool isNormalSkill, EffectPtr skill, EffectPtr attacked,
                  Done onComplete);
  void playKOAttack(int side, double hurt, EffectPtr skill, EffectPtr attacked, Done onComplete);
  void playResult(int winside, Done onComplete);

  Bound<platform::ui::Panel> mPanel{this, "Panel"};
  Bound<platform::ui::ImageLoader> mImgHead1{this, "ImgHead1"};
  Bound<platform::ui::ImageLoader> mImgHead2{this, "ImgHead2"};
  Bound<platform::ui::ImageLoader> mImgHead1Copy{this, "ImgHead1Copy"};
  Bound<platform::ui::ImageLoader> mImgHead2Copy{this, "ImgHead2Copy"};
  Bound<platform::ui::Label> mLabelName1{this, "LabelName1"};
  Bound<platform::ui::Label> mLabelName2{this, "LabelName2"};
  Bound<platform::ui::Label> mLabelLv1{this, "LabelLv1"};
  Bound<platform::ui::Label> mLabelLv2{this, "LabelLv2"};
  Bound<platform::ui::Label> mLabelBlood1{this, "LabelBlood1"};
  Bound<platform::ui::Label> mLabelBlood2{this, "LabelBlood2"};
  Bound<platform::ui::ProgressBar> mPrgBlood1{this, "PrgBlood1"};
  Bound<platform::ui::ProgressBar> mPrgBlood2{this, "PrgBlood2"};
  Bound<platform::ui::Label> mLabelHP2{this, "LabelHP2"};
  Bound<platform::ui::Label> mLabelYongWu1{this, "LabelYongWu1"};
  Bound<platform::ui::Label> mLabelYongWu2{this, "LabelYongWu2"};
  Bound<platform::ui::Panel> mPan_Hun{this, "Pan_Hun"};
  Bound<platform::ui::ImageLoader> mImg_Hun{this, "Img_Hun"};
  Bound<platform::ui::Label> mLab_Hun{this, "Lab_Hun"};
  Bound<platform::ui::Panel> mPan_Hun1{this, "Pan_Hun1"};
  Bound<platform::ui::ImageLoader> mImg_Hun1{this, "Img_Hun1"};
  Bound<platform::ui::Label> mLab_Hun1{this, "Lab_Hun1"};
  Bound<platform::ui::Label> mLabelRound{this, "LabelRound"};

  // A picture the animations have on the view now, by texture name; null
  // when none shows.
  const platform::display::Image* pictureShown(const std::string& texture) const;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewShow() override;
  void onViewHide() override;
  void releaseResource() override;

 private:
  struct Defender {
    int side;
    double numberX, numberY;    // the hurt number
    double pictureX, pictureY;  // the hurt picture
    const char* tween;
  };
  static Defender defenderOf(int strikingSide);
  platform::ui::ImageLoader& copyOf(int side);

  // A tween of this showing: kept in the list while it runs, stopped at
  // hiding. One that an animation waits on ends at once when the pack lacks
  // it; another only leaves its targets as they are.
  uint32_t tween(std::vector<std::shared_ptr<platform::display::Tweenable>> targets,
                 const std::string& name, std::function<void()> onEnd, bool waited = true);
  void later(double seconds, std::function<void()> fn);
  std::shared_ptr<platform::display::Image> picture(const std::string& texture);
  void removePicture(const std::shared_ptr<platform::display::Image>& image);
  void playEffect(const EffectPtr& effect, bool loop = false);
  // The striker's head leaps; its filter comes off at the end unless kept.
  void headAnimation(int side, bool keepFilter);
  // The blow lands: hit effect, hurt picture, defender's shake, flash, hurt
  // number, hit points. `defenderDone` comes at the end of the shake.
  void hit(int side, double hurt, const EffectPtr& attacked, std::function<void()> defenderDone);
  void placeBlood2();
  void showHurtPicture(const Defender& d, uint64_t blow);
  void releaseHurtPicture();

  std::shared_ptr<platform::display::Image> mBackgourndHan;
  std::shared_ptr<platform::display::Quad> mBackgroundQuad;
  std::shared_ptr<platform::display::Image> mImgHurt;
  std::shared_ptr<platform::display::Image> mImgFlash;
  std::shared_ptr<platform::display::Image> mImg_Zhan;
  EffectPtr mPkKOFlashEffect;
  std::shared_ptr<platform::display::Quad> mPkKOWhiteShape;
  std::shared_ptr<platform::display::Image> mImgJue, mImgSha;
  std::shared_ptr<platform::display::ColorFilter> mHeadFilter, mAnmFilter;
  std::vector<uint32_t> mTweens;
  // The pictures the animations added, by texture name, given back at hiding.
  std::vector<std::pair<std::string, std::shared_ptr<platform::display::Image>>> mPictures;
  // "attacked" held by blow, from the blow until its hurt picture goes (its
  // effect ends, a later blow's picture replaces it, or the view hides).
  std::map<uint64_t, utils::TextureHold> mHurtTextures;
  uint64_t mHurtBlows = 0;
  uint64_t mHurtShown = 0;  // the blow whose picture mImgHurt is; 0 for none
  // The heads taken, given back in pairs at closing.
  std::vector<utils::TextureHold> mHeadTextures;
  // Delayed steps, loads and effects of this showing: cancelled at hiding.
  platform::runtime::Scope mShowing;
};

}  // namespace quorvel::view
