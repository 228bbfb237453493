#pragma once
// Strengthening a general with attribute items from the bag: the general,
// its three attributes with the gain the current item would add, the item
// slot (a tap cycles to the next item) and the strengthen button, and the
// effects of a strengthening over the head and the raised attribute's row.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

class WuJiangQiangHuaView : public View {
 public:
  static constexpr const char* Key = "WuJiangQiangHua";
  // The rows the effect of a raised attribute plays on.
  static constexpr int Row_Force = 1;
  static constexpr int Row_Brains = 2;
  static constexpr int Row_Command = 3;

  WuJiangQiangHuaView();

  std::function<void()> onBtnQiangHua;
  std::function<void()> onBtnItem;

  void setGeneralName(const std::string& name);
  void setHeadIcon(int figure);
  void setQuality(int quality);
  void setStren(int stren);
  void setLevel(int level);
  void setAttrs(int command, int force, int brains);
  // "+" and the gain above 0, else empty.
  void setIncs(int command, int force, int brains);
  // The count shows above 1; an icon of 0 or less empties the slot; the
  // button is enabled only with both an icon and a count.
  void setItem(int icon, int count, int quality);
  bool strengthenEnabled() const;
  // "bianhua" on the row of the raised attribute and "qianghua" over the head.
  void playEffect(int row);
  int effectsPlayed() const { return mEffectsPlayed; }
  int lastEffectRow() const { return mLastRow; }

  Bound<platform::ui::Panel> mWuJiangQiangHua1{this, "WuJiangQiangHua1", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::Panel> mPanel_Wujiangxingxing{this, "Panel_Wujiangxingxing"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Label> mLabel_JiBie{this, "Label_JiBie"};
  Bound<platform::ui::Label> mLabel_Tongshuai{this, "Label_Tongshuai"};
  Bound<platform::ui::Label> mLabel_YongWu{this, "Label_YongWu"};
  Bound<platform::ui::Label> mLabel_ZhiMou{this, "Label_ZhiMou"};
  Bound<platform::ui::Label> mLabel_Tongshuai1{this, "Label_Tongshuai1"};
  Bound<platform::ui::Label> mLabel_YongWu1{this, "Label_YongWu1"};
  Bound<platform::ui::Label> mLabel_ZhiMou1{this, "Label_ZhiMou1"};
  Bound<platform::ui::Button> mPanel_Zhuangbei{this, "Panel_Zhuangbei",
                                               &WuJiangQiangHuaView::onBtnItem};
  Bound<platform::ui::ImageLoader> mImg_Zhuangbeitubiao{this, "Img_Zhuangbeitubiao"};
  Bound<platform::ui::Label> mLabel_DaoJuShu{this, "Label_DaoJuShu"};
  Bound<platform::ui::Panel> mPanel_Zhuangbeixingxing{this, "Panel_Zhuangbeixingxing"};
  Bound<platform::ui::Button> mBtn_QiangHua{this, "Btn_QiangHua",
                                            &WuJiangQiangHuaView::onBtnQiangHua};
  Bound<platform::ui::Panel> mPanel_Stren{this, "Panel_Stren"};
  Bound<platform::ui::ImageLoader> mImg_Hun{this, "Img_Hun"};
  Bound<platform::ui::Label> mLab_Hun{this, "Lab_Hun"};

 protected:
  void initSubControls() override;

 private:
  int mEffectsPlayed = 0;
  int mLastRow = 0;
};

}  // namespace quorvel::view::military
