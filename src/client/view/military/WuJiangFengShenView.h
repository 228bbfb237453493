#pragma once
// Deification: the general, the duplicates owned against the one needed and
// the deification level of the one to consume, the gain of each attribute,
// a super general's special item, and the effects of a deification.
#include <functional>
#include <optional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

class WuJiangFengShenView : public View {
 public:
  static constexpr const char* Key = "WuJiangTalvorin";
  // The special item of a super general's deification in the sample layout.
  static constexpr const char* ItemIcon = "Icon_item_2014_112x112";
  // Where the effects play: the head, the title row and each attribute's row.
  static constexpr double EffectX = 371;
  static constexpr double RowYCommand = 112, RowYForce = 152, RowYBrains = 192;
  WuJiangFengShenView();

  std::function<void()> onBtnTalvorin;

  void setGeneralName(const std::string& name);
  void setHeadIcon(int figure);
  void setHeadIcon2(int figure);
  void setQuality(int quality);
  void setStren(int stren);
  void setLevel(int level);
  void setAttrs(int command, int force, int brains);
  // A gain above 0 moves the raised row's effect to its row: after all
  // three, it stands on the last of them (command, force, brains) that gains.
  void setIncs(int command, int force, int brains);
  void setItemNum(int owned, int needed);
  void setItemStren(int level);
  int itemStren() const { return mItemStren; }
  void setItem2Visible(bool visible);
  void setItemNum2(int held, int needed);
  void setEnough(bool duplicates, bool item);
  // The deification's effects over the head, the title row and the raised
  // attribute's row (none there while no attribute gains).
  void playEffect();
  int effectsPlayed() const { return mEffectsPlayed; }

  Bound<platform::ui::Panel> mWuJiangQiangHua1{this, "WuJiangQiangHua1", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Panel> mPanel_Wujiangxingxing{this, "Panel_Wujiangxingxing"};
  Bound<platform::ui::Label> mLabel_JiBie{this, "Label_JiBie"};
  Bound<platform::ui::Panel> mPanel_Stren{this, "Panel_Stren"};
  Bound<platform::ui::ImageLoader> mImg_Hun{this, "Img_Hun"};
  Bound<platform::ui::Label> mLab_Hun{this, "Lab_Hun"};
  Bound<platform::ui::Label> mLabel_Tongshuai{this, "Label_Tongshuai"};
  Bound<platform::ui::Label> mLabel_YongWu{this, "Label_YongWu"};
  Bound<platform::ui::Label> mLabel_ZhiMou{this, "Label_ZhiMou"};
  Bound<platform::ui::Label> mLabel_Tongshuai1{this, "Label_Tongshuai1"};
  Bound<platform::ui::Label> mLabel_YongWu1{this, "Label_YongWu1"};
  Bound<platform::ui::Label> mLabel_ZhiMou1{this, "Label_ZhiMou1"};
  Bound<platform::ui::Panel> mPanel_WuJiangXiaoHao{this, "Panel_WuJiangXiaoHao"};
  Bound<platform::ui::Panel> mPanel_Zhuangbei{this, "Panel_Zhuangbei"};
  Bound<platform::ui::ImageLoader> mImg_Zhuangbeitubiao{this, "Img_Zhuangbeitubiao"};
  Bound<platform::ui::Panel> mPanel_Zhuangbeixingxing{this, "Panel_Zhuangbeixingxing"};
  Bound<platform::ui::Label> mLabel_DaoJuShu{this, "Label_DaoJuShu"};
  Bound<platform::ui::Panel> mPanel_Stren2{this, "Panel_Stren2"};
  Bound<platform::ui::ImageLoader> mImg_Hun2{this, "Img_Hun2"};
  Bound<platform::ui::Label> mLab_Hun2{this, "Lab_Hun2"};
  Bound<platform::ui::Panel> mPanel_KunLunYu{this, "Panel_KunLunYu"};
  Bound<platform::ui::Label> mLabel_DaoJuShu2{this, "Label_DaoJuShu2"};
  Bound<platform::ui::Button> mBtn_Talvorin{this, "Btn_Talvorin",
                                            &WuJiangFengShenView::onBtnTalvorin};

 private:
  int mItemStren = 0;
  int mEffectsPlayed = 0;
  std::optional<double> mRaisedRowY;
};

}  // namespace quorvel::view::military
