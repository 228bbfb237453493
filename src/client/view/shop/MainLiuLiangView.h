#pragma once
// The main screen's data-pack badge: 50 MB or 100 MB while such a voucher
// lies in the bag, nothing otherwise. It takes no touches.
#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::shop {

class MainLiuLiangView : public View {
 public:
  static constexpr const char* Key = "MainLiuLiang";
  MainLiuLiangView();

  // 50 or 100 shows that badge; any other value shows none.
  void setLiuLiang(int value);
  int shownValue() const { return mShown; }

  // The backing under the picture and its texts, shown with them.
  Bound<platform::ui::Panel> mPanel_Di{this, "Panel_Di"};
  Bound<platform::ui::ImageLoader> mImg_LiuLiang{this, "Img_LiuLiang"};
  Bound<platform::ui::Label> mLabel_TiShi{this, "Label_TiShi"};
  Bound<platform::ui::Label> mLabel_TiShi1{this, "Label_TiShi1"};

 protected:
  void initSubControls() override;

 private:
  int mShown = 0;
};

}  // namespace quorvel::view::shop
