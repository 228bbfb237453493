#pragma once
// The reveal of a wheel's award: its icon and name under a turning light,
// and the finish button that claims it.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::event {

class ChouJiangHuoDeView : public View {
 public:
  static constexpr const char* Key = "ChouJiangHuoDe";
  ChouJiangHuoDeView();
  ~ChouJiangHuoDeView() override;

  std::function<void()> onBtnWanCheng;

  // A picture name of the icon (item icon or general head) and the name shown.
  void setAwardItem(const std::string& name, const std::string& picture);
  std::string awardName() const { return mLabel_Wupinming->text(); }

  Bound<platform::ui::Panel> mPanel_Choujianghuode{this, "Panel_Choujianghuode", WireButtons};
  Bound<platform::ui::ImageLoader> mImg_Wupintubiao{this, "Img_Wupintubiao"};
  Bound<platform::ui::Label> mLabel_Wupinming{this, "Label_Wupinming"};
  Bound<platform::ui::Button> mBtn_Wancheng{this, "Btn_Wancheng",
                                            &ChouJiangHuoDeView::onBtnWanCheng};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void releaseResource() override;

 private:
  std::shared_ptr<platform::ui::ImageLoader> mRotateLight;
  platform::runtime::Subscription mTurn;
};

}  // namespace quorvel::view::event
