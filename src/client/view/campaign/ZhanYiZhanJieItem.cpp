/*
 * Fills one battle cell from a BattleItemModel and keeps its lock and highlight in step with the
 * battle's state. The constructor builds the layout part, binds the named children and prepares a
 * lock picture that stays out of the display tree until the cell is disabled. When row data is
 * set, the renderer pushes icon, name, stars and enabled state into the cell, then the selection;
 * a selection change alone updates just the highlight. The setters skip children the layout did
 * not supply.
 */
#include "client/view/campaign/ZhanYiZhanJieItem.h"

#include <cstdio>

#include "client/model/BattleModel.h"
#include "client/model/ListCollection.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::campaign {

const ViewBindingsOf<ZhanYiZhanJieItem>& ZhanYiZhanJieItem::bindings() {
  using I = ZhanYiZhanJieItem;
  static const ViewBindingsOf<I> table{
      {"Panel_Zhangjieditu", &I::mPanel_Zhangjieditu},
      {"Img_ZhanYiDiTu", &I::mImg_ZhanYiDiTu},
      {"Panel_Zhangjiexingxing", &I::mPanel_Zhangjiexingxing},
      {"Label_Zhangjiename", &I::mLabel_Zhangjiename},
      {"Img_Select", &I::mImg_Select},
  };
  return table;
}

ZhanYiZhanJieItem::ZhanYiZhanJieItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("battle cell: no layout ") + LayoutName);
  // An empty sprite stands in when the layout part can't be built, so mRoot is never null for the
  // lines below or for the renderer's addChild.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  mRoot->touchable = false;
  mLock = std::make_shared<platform::ui::ImageLoader>();
  mLock->setSize(48, 48);
  mLock->setSourceName("Icon_lock");
  mLock->x = 65.5;
  mLock->y = 65.5;
  setSelected(false);
}

void ZhanYiZhanJieItem::setIcon(int icon) {
  if (!mImg_ZhanYiDiTu) return;
  char buf[32];
  // Padded to two digits: icon 7 gives "battleUiHead_07", icon 12 "battleUiHead_12". The longest
  // int still fits the 32 bytes.
  std::snprintf(buf, sizeof buf, "battleUiHead_%02d", icon);
  mImg_ZhanYiDiTu->setSourceName(buf);
}

void ZhanYiZhanJieItem::setName(const std::string& name) {
  if (mLabel_Zhangjiename) mLabel_Zhangjiename->setText(name);
}

void ZhanYiZhanJieItem::setStar(int star) {
  if (mPanel_Zhangjiexingxing) components::Helper::setQualityStars(*mPanel_Zhangjiexingxing, star);
}

// Disabling also drops the highlight, but enabling does not bring it back, so a caller that wants
// both must call setSelected afterwards.
void ZhanYiZhanJieItem::setEnabled(bool enabled) {
  mEnabled = enabled;
  if (enabled) {
    mLock->removeFromParent();
  } else {
    if (mPanel_Zhangjieditu) mPanel_Zhangjieditu->addChild(mLock);
    setSelected(false);
  }
}

bool ZhanYiZhanJieItem::isLocked() const { return mLock->parent() != nullptr; }

void ZhanYiZhanJieItem::setSelected(bool selected) {
  mSelected = selected;
  if (mImg_Select) mImg_Select->visible = selected;
}

ZhanYiZhanJieItemRenderer::ZhanYiZhanJieItemRenderer() { addChild(mItem.displayObject()); }

void ZhanYiZhanJieItemRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  auto battle = entry ? std::dynamic_pointer_cast<model::BattleItemModel>(*entry) : nullptr;
  // A null entry or an item of another kind leaves the cell as it was.
  if (!battle) return;
  const auto& record = battle->data();
  mItem.setIcon(static_cast<int>(record.get("icon").asInt()));
  mItem.setName(record.get("name").asText());
  mItem.setStar(static_cast<int>(record.get("star").asInt()));
  mItem.setEnabled(battle->active());
  // Comes after setEnabled, which clears the highlight of a closed battle; the active() test keeps
  // a selected row from lighting it again.
  mItem.setSelected(selected() && battle->active());
}

void ZhanYiZhanJieItemRenderer::onSelectionChanged() {
  mItem.setSelected(selected() && mItem.isEnabled());
}

}  // namespace quorvel::view::campaign
