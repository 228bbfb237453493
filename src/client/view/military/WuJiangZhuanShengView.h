#pragma once
// Rebirth: the general and its super form side by side, the item, money,
// iron and food it costs coloured by whether the lord has enough, and the
// deification level it needs.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::view::military {

class WuJiangZhuanShengView : public View {
 public:
  static constexpr const char* Key = "WuJiangZhuanSheng";
  // The item the rebirth costs in the sample layout, taken with the screen.
  static constexpr const char* ItemIcon = "Icon_item_2014_112x112";
  static constexpr double EffectX = 43, EffectY = 32;
  WuJiangZhuanShengView();
  ~WuJiangZhuanShengView() override;

  std::function<void()> onBtnZhuanSheng;

  struct Card {
    std::string name;
    int figure = 0, quality = 0, stren = 0, command = 0, force = 0, brains = 0;
  };
  void setGeneral1(const Card& card);
  void setGeneral2(const Card& card);
  void setItem(int needed, bool enough);
  void setResource(int money, bool moneyEnough, int iron, bool ironEnough, int food,
                   bool foodEnough);
  void setEnoughStren(bool enough);
  void setBtnZhuanShengEnable(bool enabled);
  // The rebirth's effect once more; at its end the screen closes and then
  // closed runs. A screen closed before the end runs nothing.
  void playEffectAndClose(std::function<void()> closed = nullptr);
  // The screen's effect while it shows (null otherwise).
  const objects::Effect* effect() const { return mEffect.get(); }

  Bound<platform::ui::Panel> mWuJiangQiangHua1{this, "WuJiangQiangHua1", WireButtons};
  Bound<platform::ui::Panel> mPanel_ZhuanSheng{this, "Panel_ZhuanSheng"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::ImageLoader> mImg_Head{this, "Img_Head"};
  Bound<platform::ui::ImageLoader> mImg_Star1{this, "Img_Star1"};
  Bound<platform::ui::Panel> mPanel_Hun1{this, "Panel_Hun1"};
  Bound<platform::ui::Label> mLabel_Tongshuai{this, "Label_Tongshuai"};
  Bound<platform::ui::Label> mLabel_YongWu{this, "Label_YongWu"};
  Bound<platform::ui::Label> mLabel_ZhiMou{this, "Label_ZhiMou"};
  Bound<platform::ui::Label> mLabel_Name1{this, "Label_Name1"};
  Bound<platform::ui::ImageLoader> mImg_Head1{this, "Img_Head1"};
  Bound<platform::ui::ImageLoader> mImg_Star2{this, "Img_Star2"};
  Bound<platform::ui::Panel> mPanel_Hun2{this, "Panel_Hun2"};
  Bound<platform::ui::Label> mLabel_Tongshuai1{this, "Label_Tongshuai1"};
  Bound<platform::ui::Label> mLabel_YongWu1{this, "Label_YongWu1"};
  Bound<platform::ui::Label> mLabel_ZhiMou1{this, "Label_ZhiMou1"};
  Bound<platform::ui::Panel> mPanel_Zhuangbei{this, "Panel_Zhuangbei"};
  Bound<platform::ui::Label> mLabel_DaoJuShu{this, "Label_DaoJuShu"};
  Bound<platform::ui::Panel> mPanel_Res{this, "Panel_Res"};
  Bound<platform::ui::Label> mLabel_TongBi{this, "Label_TongBi"};
  Bound<platform::ui::Label> mLabel_TieKuang{this, "Label_TieKuang"};
  Bound<platform::ui::Label> mLabel_LiangShi{this, "Label_LiangShi"};
  Bound<platform::ui::Label> mLabel_XuQiuCiShu{this, "Label_XuQiuCiShu"};
  Bound<platform::ui::Button> mBtn_ZhuanSheng{this, "Btn_ZhuanSheng",
                                              &WuJiangZhuanShengView::onBtnZhuanSheng};

 protected:
  void onViewShow() override;
  void onViewHide() override;

 private:
  void playEffect(std::function<void()> atEnd);
  void card(const Card& c, platform::ui::Label& name, platform::ui::ImageLoader& head,
            platform::ui::ImageLoader& star, platform::ui::Panel& hun);

  std::shared_ptr<objects::Effect> mEffect;
};

}  // namespace quorvel::view::military
