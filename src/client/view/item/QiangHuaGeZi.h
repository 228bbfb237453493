/*
 * A holder of widgets and the list renderer that wraps it. The holder makes its display tree in
 * its constructor, so displayObject() is ready when the renderer's constructor adds it as a child;
 * after that the list's callbacks reach the setters through the renderer. Apart from the widgets,
 * the selected state is all that a cell remembers.
 */
#pragma once
// One general in the strengthening screen's list, built from the layout
// "QiangHuaGeZi": small head, stars, name and the deification badge.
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

namespace quorvel::view::item {

class QiangHuaGeZi {
 public:
  static constexpr const char* LayoutName = "QiangHuaGeZi";
  static constexpr const char* PartName = "QiangHuaGeZi";

  QiangHuaGeZi();
  // The reference is valid only while the cell lives; copy the pointer to hold the tree longer.
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  void setGeneralName(const std::string& name);
  void setGeneralHead(int figure);
  void setGeneralQuality(int quality);
  // The badge shows from level 1.
  void setGeneralStren(int stren);
  void setSelected(bool selected);

  // Null until the constructor applies bindings(), so code that uses these must test them first,
  // as the setters do.
  std::shared_ptr<platform::ui::Panel> mPanel_TouXiang;
  std::shared_ptr<platform::ui::ImageLoader> mImg_TouXiang;
  std::shared_ptr<platform::ui::Panel> mPanel_Wujiangxingxing;
  std::shared_ptr<platform::ui::Label> mLabel_Name;
  std::shared_ptr<platform::ui::Panel> mPanel_Hun;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Hun;
  std::shared_ptr<platform::ui::Label> mLab_Hun;
  static const ViewBindingsOf<QiangHuaGeZi>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  // -1 before the first setSelected, then 0 or 1. The third value tells a cell that was never
  // selected from one that has lost its selection.
  int mSelected = -1;
};

class QiangHuaGeZiRenderer : public platform::ui::ItemRenderer {
 public:
  QiangHuaGeZiRenderer();

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  QiangHuaGeZi mCell;
};

}  // namespace quorvel::view::item
