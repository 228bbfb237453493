#pragma once
// One general's card in a general list, built from "Radio_Wujiangliebiao"
// of the layout "WuJiangLieBiao": big head, name, level, stars, the three
// attributes with the main one in green, and the soul mark above 0.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"

namespace platform::ui {
class Radio;
class Label;
class ImageLoader;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::military {

class WuJiangLieBiaoItem {
 public:
  static constexpr const char* PartName = "Radio_Wujiangliebiao";
  static constexpr const char* LayoutName = "WuJiangLieBiao";

  WuJiangLieBiaoItem();

  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  void setGeneralName(const std::string& name);
  void setHead(int figure);
  void setLevel(int level);
  void setTongShuai(int v);
  void setYongWu(int v);
  void setZhiMou(int v);
  // 1 force, 2 brains, 3 command: that label green, the others blue.
  void setMainAttr(int generalType);
  void setStren(int stren);
  void setQuality(int quality);
  void setEnabled(bool enabled);
  void setSelected(bool selected);

  std::shared_ptr<platform::ui::Panel> mPanel_Wujiangxingxing;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Head;
  std::shared_ptr<platform::ui::Label> mLabel_Name;
  std::shared_ptr<platform::ui::Label> mLabel_Level;
  std::shared_ptr<platform::ui::Label> mLabel_ZhiMou;
  std::shared_ptr<platform::ui::Label> mLabel_Tongshuai;
  std::shared_ptr<platform::ui::Label> mLabel_YongWu;
  std::shared_ptr<platform::ui::Panel> mPanel_Stren;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Hun;
  std::shared_ptr<platform::ui::Label> mLab_Hun;

  static const ViewBindingsOf<WuJiangLieBiaoItem>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
};

}  // namespace quorvel::view::military
