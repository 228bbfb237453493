#pragma once
// One raid target's row, built from the control "XinGongChengLueDiItem" of
// the layout "XinGongChengLueDi": name (yellow for a lord, red for a camp),
// level, power, total resources and the kingdom icon; its background follows
// the selection once it has changed.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"

namespace platform::ui {
class Label;
class ImageLoader;
}  // namespace platform::ui

namespace quorvel::view::rob {

class XinGongChengLueDiItem {
 public:
  static constexpr const char* PartName = "XinGongChengLueDiItem";
  static constexpr const char* LayoutName = "XinGongChengLueDi";

  XinGongChengLueDiItem();
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }

  void setPlayerName(const std::string& name, bool isPlayer);
  void setPlayerKingdom(int kingdom);
  void setPalyerLevel(int level);
  void setPlayerPower(int power);
  void setPlayerRes(double res);
  void setSelected(bool selected);

  std::shared_ptr<platform::ui::Label> mLab_Name;
  std::shared_ptr<platform::ui::Label> mLab_Lv;
  std::shared_ptr<platform::ui::Label> mLab_Zhanlishuzhi;
  std::shared_ptr<platform::ui::Label> mLab_Zongziyuan;
  std::shared_ptr<platform::ui::ImageLoader> mImg_PlayerGuoJia;

  static const ViewBindingsOf<XinGongChengLueDiItem>& bindings();
  // "Icon_WeiGuo", "Icon_ShuGuo", "Icon_WuGuo" for 1 to 3; empty otherwise.
  static std::string kingdomIcon(int kingdom);

 private:
  std::shared_ptr<platform::display::Container> mRoot;
};

}  // namespace quorvel::view::rob
