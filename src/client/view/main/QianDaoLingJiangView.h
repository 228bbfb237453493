#pragma once
// The reward dialog of one sign-in day: the normal reward, free, and the
// advanced one with its gold cost; each button reports its claim.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"

namespace quorvel::view {

class QianDaoLingJiangView : public View {
 public:
  static constexpr const char* Key = "QianDaoLingJiang";
  QianDaoLingJiangView();

  std::function<void()> onBtnPuTong;
  std::function<void()> onBtnGaoJi;

  // The picture of the icon id and the amount.
  void setNormalItem(int icon, int num);
  void setAdvancedItem(int icon, int num);
  void setAdvancedEnable(bool enabled) { mBtn_GaoJi->setEnabled(enabled); }
  void setCost(int cost);

  Bound<platform::ui::ImageLoader> mImg_PuTong{this, "Img_PuTong"};
  Bound<platform::ui::Label> mLabel_ShuLiang1{this, "Label_ShuLiang1"};
  Bound<platform::ui::ImageLoader> mImg_GaoJi{this, "Img_GaoJi"};
  Bound<platform::ui::Label> mLabel_ShuLiang2{this, "Label_ShuLiang2"};
  Bound<platform::ui::Label> mLabel_YuanBao{this, "Label_YuanBao"};
  Bound<platform::ui::Button> mBtn_PuTong{this, "Btn_PuTong", &QianDaoLingJiangView::onBtnPuTong};
  Bound<platform::ui::Button> mBtn_GaoJi{this, "Btn_GaoJi", &QianDaoLingJiangView::onBtnGaoJi};

 protected:
  void initSubControls() override;
};

}  // namespace quorvel::view
