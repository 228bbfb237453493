#pragma once
// The lord's own screen: portrait, name, level and experience, the power of
// the army units, the kingdom, action points with the button that buys more,
// the reputation title and its progress, the generals and the soldiers. It
// only shows what the lord controller gives it and reports the buy button.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view {

class JunZhuView : public View {
 public:
  static constexpr const char* Key = "JunZhu";
  JunZhuView();

  std::function<void()> onBtnGouMai;

  // The kingdom's portrait.
  void setFigure(int kingdom);
  void setKingName(const std::string& name);
  void setLevel(int level);
  // Each writes "Lab_Exp" from the bar, which holds the value within 0 and its maximum.
  void setMaxExp(double maxExp);
  void setExp(double exp);
  void setZhanli(double power);
  void setZhuangTai(const std::string& country);
  void setJunZhuTitle(const std::string& title);
  void setXingDongLi(int value, int cap);
  void setShengWang(int value, int threshold);
  void setWuJiang(int count, int capacity);
  void setWuJiangTongBing(double troops);
  void setBingLi(double value, double total);
  void setDaoBing(double n);
  void setQiangBing(double n);
  void setGongBing(double n);
  void setBtnGouMaiEnabled(bool enabled) { mBtn_GouMai->setEnabled(enabled); }

  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::Label> mLable_Name{this, "Lable_Name"};
  Bound<platform::ui::Label> mLab_lv{this, "Lab_lv"};
  Bound<platform::ui::ProgressBar> mPrg_Exp{this, "Prg_Exp"};
  Bound<platform::ui::Label> mLab_Exp{this, "Lab_Exp"};
  Bound<platform::ui::Label> mLab_Lianmeng{this, "Lab_Lianmeng"};
  Bound<platform::ui::Label> mLab_Zhuangtai{this, "Lab_Zhuangtai"};
  Bound<platform::ui::ProgressBar> mPrg_XingDongLi{this, "Prg_XingDongLi"};
  Bound<platform::ui::Label> mLab_Xingdongli{this, "Lab_Xingdongli"};
  Bound<platform::ui::Button> mBtn_GouMai{this, "Btn_GouMai", &JunZhuView::onBtnGouMai};
  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right"};
  Bound<platform::ui::Label> mLab_GuanZhi{this, "Lab_GuanZhi"};
  Bound<platform::ui::ProgressBar> mPrg_ShengWang{this, "Prg_ShengWang"};
  Bound<platform::ui::Label> mLab_ShengWang{this, "Lab_ShengWang"};
  Bound<platform::ui::Label> mLab_WuJiang{this, "Lab_WuJiang"};
  Bound<platform::ui::Label> mLab_WuJiangTongBing{this, "Lab_WuJiangTongBing"};
  Bound<platform::ui::ProgressBar> mPrg_ShiBing{this, "Prg_ShiBing"};
  Bound<platform::ui::Label> mLab_Bingli{this, "Lab_Bingli"};
  Bound<platform::ui::Label> mLab_DaoBing{this, "Lab_DaoBing"};
  Bound<platform::ui::Label> mLab_QiangBing{this, "Lab_QiangBing"};
  Bound<platform::ui::Label> mLab_GongBing{this, "Lab_GongBing"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void writeExp();
};

}  // namespace quorvel::view
