#pragma once
// One bag cell as the grid draws it, built from the layout "BaoGuoGeZi":
// icon, lock, stack count, stars and name. The compose screen's gem grid uses
// it too.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"

namespace platform::ui {
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::item {

class BaoGuoGeZi {
 public:
  static constexpr const char* LayoutName = "BaoGuoGeZi";
  static constexpr const char* PartName = "BaoGuoGeZi";

  BaoGuoGeZi();

  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  // Icon, stars, name and count show exactly when active, the lock otherwise.
  void setActive(bool active);
  void setItemName(const std::string& name);
  void setItemNameColor(const std::string& style);
  // Hidden at 1 or less.
  void setNumber(int number);
  void setQuality(int quality);
  void setIcon(int icon);
  void setSelected(bool selected);

  std::shared_ptr<platform::ui::Panel> mPanel_GeZi;
  std::shared_ptr<platform::ui::ImageLoader> mImg_BaoGuo;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Lock;
  std::shared_ptr<platform::ui::Label> mLab_BaoGuoZi;
  std::shared_ptr<platform::ui::Panel> mPanel_XingXing;
  std::shared_ptr<platform::ui::Label> mLab_BaoGuoMingZi;

  static const ViewBindingsOf<BaoGuoGeZi>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  bool mActive = true;
  int mNumber = 0;
  int mQuality = 0;
  bool mSelected = false;
};

}  // namespace quorvel::view::item
