#pragma once
// The award of a smash: its icon and name, the red points it brought, and
// the finish button that claims it.
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::event {

class ZaDanHuoDeView : public View {
 public:
  static constexpr const char* Key = "ZaDanHuoDe";
  ZaDanHuoDeView();
  ~ZaDanHuoDeView() override;

  std::function<void()> onBtnWanCheng;

  // A picture name of the icon (item icon or general head) and the name shown.
  void setAwardItem(const std::string& name, const std::string& picture);
  // The layout's red-point text followed by "x" and the points.
  void setAwardRedPoint(int64_t point);
  std::string awardName() const { return mLabel_Wupinming1->text(); }
  std::string redPointLine() const { return mLabel_Wupinming2->text(); }

  Bound<platform::ui::Panel> mImg_Jiangli1{this, "Img_Jiangli1", WireButtons};
  Bound<platform::ui::Panel> mImg_Jiangli2{this, "Img_Jiangli2"};
  Bound<platform::ui::ImageLoader> mImg_Wupintubiao1{this, "Img_Wupintubiao1"};
  Bound<platform::ui::Label> mLabel_Wupinming1{this, "Label_Wupinming1"};
  Bound<platform::ui::Label> mLabel_Wupinming2{this, "Label_Wupinming2"};
  Bound<platform::ui::Button> mBtn_Wancheng{this, "Btn_Wancheng", &ZaDanHuoDeView::onBtnWanCheng};

 protected:
  void initSubControls() override;
  void releaseResource() override;

 private:
  // The layout's own red-point text, taken at the first build.
  std::string mRedPointText;
  bool mRedPointTextTaken = false;
};

}  // namespace quorvel::view::event
