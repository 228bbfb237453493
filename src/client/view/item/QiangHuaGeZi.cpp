/*
 * The cell builds its widgets from a named layout through the view host, binds them to its fields
 * and fills them through setters that skip a widget left null. The renderer owns one cell and
 * drives it from the list: new data refills everything, a selection change only swaps the
 * background.
 */
#include "client/view/item/QiangHuaGeZi.h"

#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/utils/StringFomart.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::item {

const ViewBindingsOf<QiangHuaGeZi>& QiangHuaGeZi::bindings() {
  using I = QiangHuaGeZi;
  // Built on first use and shared by all cells, since it pairs layout names with member pointers
  // and not with one cell's widgets.
  static const ViewBindingsOf<I> table{
      {"Panel_TouXiang", &I::mPanel_TouXiang},
      {"Img_TouXiang", &I::mImg_TouXiang},
      {"Panel_Wujiangxingxing", &I::mPanel_Wujiangxingxing},
      {"Label_Name", &I::mLabel_Name},
      {"Panel_Hun", &I::mPanel_Hun},
      {"Img_Hun", &I::mImg_Hun},
      {"Lab_Hun", &I::mLab_Hun},
  };
  return table;
}

QiangHuaGeZi::QiangHuaGeZi() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("general cell: no layout ") + LayoutName);
  // With no view host or no layout an empty sprite stands in, so mRoot is not null for the lines
  // below or for the renderer that adds it as a child.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  mRoot->touchable = false;
}

void QiangHuaGeZi::setGeneralName(const std::string& name) {
  if (mLabel_Name) mLabel_Name->setText(name);
}
void QiangHuaGeZi::setGeneralHead(int figure) {
  if (mImg_TouXiang)
    mImg_TouXiang->setSourceName("uiHead_" + utils::StringFomart::intToString(figure, 3));
}
void QiangHuaGeZi::setGeneralQuality(int quality) {
  if (mPanel_Wujiangxingxing) components::Helper::setQualityStars(*mPanel_Wujiangxingxing, quality);
}
void QiangHuaGeZi::setGeneralStren(int stren) {
  if (mPanel_Hun) mPanel_Hun->visible = stren > 0;
  if (mLab_Hun) mLab_Hun->setText(std::to_string(stren));
}
void QiangHuaGeZi::setSelected(bool selected) {
  // Until the first change the layout's own background stays.
  if (mSelected == static_cast<int>(selected)) return;
  // mSelected starts at -1, which equals neither 0 nor 1, so the first call passes the test above.
  // A first false is only recorded; a false after a true sets the Up skin.
  const bool first = mSelected < 0;
  mSelected = selected;
  if (first && !selected) return;
  if (auto* panel = dynamic_cast<platform::ui::Panel*>(mRoot.get()))
    setPanelSkin(*panel, selected ? "Btn_BlueTap3_Select" : "Btn_BlueTap3_Up");
}

QiangHuaGeZiRenderer::QiangHuaGeZiRenderer() { addChild(mCell.displayObject()); }

void QiangHuaGeZiRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  // A row without data, or whose item is not a general, is filled with zeros and an empty name, so
  // nothing of the general shown before remains.
  auto general = entry ? std::dynamic_pointer_cast<model::GeneralModel>(*entry) : nullptr;
  mCell.setGeneralHead(general ? general->figure() : 0);
  mCell.setGeneralName(general ? general->generalName() : std::string());
  mCell.setGeneralQuality(general ? general->quality() : 0);
  mCell.setGeneralStren(general ? general->stren() : 0);
  // The selection is read again with new data, so the background is right even when no selection
  // callback follows.
  mCell.setSelected(selected());
}

void QiangHuaGeZiRenderer::onSelectionChanged() { mCell.setSelected(selected()); }

}  // namespace quorvel::view::item
