#pragma once
// One row of the general screen's bag list, built from the layout
// "WuJiangBaoGuoItem": the item's icon in its frame, its name in the style
// of its refine level, its stars, the raised attribute's picture, name and
// value (a skill book shows its skill label instead) and the general level
// it asks for. The selected row wears the selection frame.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"

namespace platform::ui {
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::military {

class WuJiangBaoGuoItem {
 public:
  static constexpr const char* LayoutName = "WuJiangBaoGuoItem";
  static constexpr const char* PartName = "WuJiangBaoGuoItem";

  WuJiangBaoGuoItem();

  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  // -5 empties the icon.
  void setItemIcon(int icon);
  void setItemName(const std::string& name);
  void setItemNameColor(const std::string& style);
  void setItemStar(int quality);
  // 1 force, 2 brains, 3 command.
  void setItemType(int attr);
  void setItemStrenName(const std::string& name);
  void setItemStrenValue(int value);
  void setLevel(int level);
  void setIsSkill(bool skill);
  // Setting the same value again changes nothing.
  void setSelected(bool selected);
  bool isSelected() const { return mSelected; }

  std::shared_ptr<platform::ui::Panel> mPanel_Item;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Item;
  std::shared_ptr<platform::ui::Label> mLabel_Name;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Qianghua;
  std::shared_ptr<platform::ui::Label> mLabel_Qianghua;
  std::shared_ptr<platform::ui::Label> mLabel_Number;
  std::shared_ptr<platform::ui::Label> mLabel_JiNengShu;
  std::shared_ptr<platform::ui::Label> mLabel_PinJieDengJi;
  std::shared_ptr<platform::ui::Panel> mPanel_Xingxing;

  static const ViewBindingsOf<WuJiangBaoGuoItem>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  bool mSelected = false;
};

}  // namespace quorvel::view::military
