/*
 * Builds one inlay cell from a named layout part and fills it from an item. Each of the two list
 * renderers owns such a cell, adds its root as a child and rewrites the whole cell whenever its
 * row gets new data. Choice and dimming are pushed into the cell from the renderer, which reads
 * them from the list and the item.
 */
#include "client/view/item/XiangQianGeZi.h"

#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ListCollection.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/display/filters/ColorFilter.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::item {
namespace {

// One filter, made on first use, serves every dimmed cell, so a change to it would show on all of
// them.
std::shared_ptr<platform::display::ColorFilter> dimmed() {
  static const auto filter = [] {
    auto f = std::make_shared<platform::display::ColorFilter>();
    f->setBrightness(-0.5);
    f->setContrast(-0.5);
    return f;
  }();
  return filter;
}

// The icon lies in "Panel_GeZi" in the gem cell and at the root in the other.
std::shared_ptr<platform::ui::ImageLoader> iconOf(const platform::display::Container& root) {
  if (auto panel = std::dynamic_pointer_cast<platform::display::Container>(
          root.getChildByName("Panel_GeZi")))
    return childOf<platform::ui::ImageLoader>(*panel, "Img_HeGheng");
  return childOf<platform::ui::ImageLoader>(root, "Img_HeGheng");
}

}  // namespace

XiangQianGeZi::XiangQianGeZi(const char* layoutName) {
  // Without a host or a matching part an empty sprite stands in, so mRoot is set in either case
  // and the renderers can add it as a child.
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(layoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("inlay cell: no layout ") + layoutName);
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  mRoot->touchable = false;
}

// A null item is valid and empties the cell: the texts become empty and the stars are set for
// quality 0, so nothing stays from the item shown before.
void XiangQianGeZi::show(const model::ItemModel* item) {
  auto& root = *mRoot;
  showItemIcon(*iconOf(root), item ? item->icon() : -5);
  auto name = childOf<platform::ui::Label>(root, "Lab_HeChengGeZi");
  name->setText(item ? item->itemName() : std::string());
  setStyle(*name, model::ItemModel::getItemNameCenter24TextFormat(item ? item->refineLevel() : 0));
  const int pile = item ? item->pile() : 0;
  // The count appears only from two up: a pile of 1 gives no text, a pile of 2 gives "2".
  childOf<platform::ui::Label>(root, "Lab_HeChengZi")
      ->setText(pile > 1 ? std::to_string(pile) : "");
  components::Helper::setQualityStars(*childOf<platform::ui::Panel>(root, "Panel_XingXing"),
                                      item ? item->quality() : 0, "Ico_BaoGuoXing");
  childOf<platform::ui::Label>(root, "Lab_YongWu")->setText(item ? item->mainAttrName() : "");
  // The cast drops any fraction: a value of 12.7 would read "+12".
  childOf<platform::ui::Label>(root, "Lab_ShuZi")
      ->setText(item ? "+" + std::to_string(static_cast<long long>(item->mainAttrValue())) : "");
}

void XiangQianGeZi::setGeneralName(const std::string& name) {
  childOf<platform::ui::Label>(*mRoot, "Lab_WuJiang")->setText(name);
}

void XiangQianGeZi::setLock(bool lock) { mRoot->filter = lock ? dimmed() : nullptr; }

void XiangQianGeZi::setSelected(bool selected) {
  // mSelected starts false, so a first setSelected(false) changes nothing and the skin from the
  // layout stays until the cell is first chosen.
  if (selected == mSelected) return;
  mSelected = selected;
  if (auto* panel = dynamic_cast<platform::ui::Panel*>(mRoot.get()))
    setPanelSkin(*panel, selected ? "Btn_BlueTap4_Select" : "Btn_BlueTap4");
}

XiangQianZhuangBeiGeZiRenderer::XiangQianZhuangBeiGeZiRenderer(std::string notEquip)
    : mNotEquip(std::move(notEquip)) {
  addChild(mCell.displayObject());
}

// An absent entry and one that is not an ItemModel both end as a null item. The general is then
// null too, so mNotEquip stands for a piece without an owner and for an empty row alike.
void XiangQianZhuangBeiGeZiRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  auto item = entry ? std::dynamic_pointer_cast<model::ItemModel>(*entry) : nullptr;
  mCell.show(item.get());
  auto general = item ? item->generalModel() : nullptr;
  mCell.setGeneralName(general ? general->generalName() : mNotEquip);
  mCell.setLock(false);
  mCell.setSelected(selected());
}

XiangQianBaoShiGeZiRenderer::XiangQianBaoShiGeZiRenderer() { addChild(mCell.displayObject()); }

void XiangQianBaoShiGeZiRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  auto item = entry ? std::dynamic_pointer_cast<model::ItemModel>(*entry) : nullptr;
  mCell.show(item.get());
  // The flag is copied here and nowhere else, so a later change of the item's lock() reaches
  // locked() and the dimming only when the row's data is set again.
  mLocked = item && item->lock();
  mCell.setLock(mLocked);
  mCell.setSelected(selected());
}

}  // namespace quorvel::view::item
