#pragma once
// One campaign battle's cell in the campaign screen's row, built from
// "Radio_Zhanyimulu" of the layout "ZhanYi": the battle's picture, its name
// and stars, and a lock while the battle is not open; and its row renderer,
// which fills the cell from the row's battle item. Only open battles can be
// selected.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"
#include "platform/ui/ItemRenderer.h"

namespace platform::ui {
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::campaign {

class ZhanYiZhanJieItem {
 public:
  static constexpr const char* PartName = "Radio_Zhanyimulu";
  static constexpr const char* LayoutName = "ZhanYi";
  ZhanYiZhanJieItem();
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  void setIcon(int icon);
  void setName(const std::string& name);
  void setStar(int star);
  void setEnabled(bool enabled);
  bool isEnabled() const { return mEnabled; }
  void setSelected(bool selected);
  bool isSelected() const { return mSelected; }
  bool isLocked() const;

  std::shared_ptr<platform::ui::Panel> mPanel_Zhangjieditu;
  std::shared_ptr<platform::ui::ImageLoader> mImg_ZhanYiDiTu;
  std::shared_ptr<platform::ui::Panel> mPanel_Zhangjiexingxing;
  std::shared_ptr<platform::ui::Label> mLabel_Zhangjiename;
  std::shared_ptr<platform::ui::Panel> mImg_Select;
  static const ViewBindingsOf<ZhanYiZhanJieItem>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  std::shared_ptr<platform::ui::ImageLoader> mLock;
  bool mEnabled = true;
  bool mSelected = false;
};

class ZhanYiZhanJieItemRenderer : public platform::ui::ItemRenderer {
 public:
  ZhanYiZhanJieItemRenderer();
  const ZhanYiZhanJieItem& item() const { return mItem; }
  bool isEnabled() const { return mItem.isEnabled(); }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  ZhanYiZhanJieItem mItem;
};

}  // namespace quorvel::view::campaign
