#pragma once
// One candidate panel of the recruiting office, bound to its panel
// container: head, stars, name, the three attributes (the main one green),
// the army type, the already-owned mark and the recruit button.
#include <functional>
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {
class Button;
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::military {

class ZhaoXianFuGroup {
 public:
  explicit ZhaoXianFuGroup(std::shared_ptr<platform::display::Container> container);

  std::function<void()> onBtnZhaoMu;

  void initSubControls();
  void disposeSubControls();
  void setHead(int figure);
  void setGeneralName(const std::string& name);
  void setYongWu(int value, bool main);
  void setZhiMou(int value, bool main);
  void setTongShuai(int value, bool main);
  void setQuality(int quality);
  void setBtnZhaoMuEnable(bool enabled);
  void setHadSameGeneral(bool had);
  void setArmyType(int armyType, const std::string& name);

  std::shared_ptr<platform::ui::ImageLoader> mIm_TouXiang1;
  std::shared_ptr<platform::ui::Panel> mPan_XingXingDiBan;
  std::shared_ptr<platform::ui::Label> mLab_Name;
  std::shared_ptr<platform::ui::Label> mLab_YongWu;
  std::shared_ptr<platform::ui::Label> mLab_TongShuai;
  std::shared_ptr<platform::ui::Label> mLab_ZhiMou;
  std::shared_ptr<platform::ui::Button> mBtn_ZhaoMu;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Hun;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Qiang;
  std::shared_ptr<platform::ui::Label> mLab_BingZhong;

  static const ViewBindingsOf<ZhaoXianFuGroup>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mContainer;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::view::military
