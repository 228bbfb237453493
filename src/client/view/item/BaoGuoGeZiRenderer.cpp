/*
 * Turns a grid row's data into calls on the cell it owns. When the list hands a row new data,
 * onDataSet casts the entry to the record it expects, and anything else counts as none; both kinds
 * of row then share fill to show the item. Bag rows also follow the selection and send their taps
 * out through the static BaoGuoView::onBagCellClick, so a row needs no pointer to its screen.
 */
#include "client/view/item/BaoGuoGeZiRenderer.h"

#include "client/Constants.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/ListCollection.h"
#include "client/view/item/BaoGuoView.h"
#include "platform/ui/RowTap.h"

namespace quorvel::view::item {
namespace {

// Sets every item field even for a null item, so nothing of the row's previous item remains: pile
// 0 and quality 0 also hide the count and stars.
void fill(BaoGuoGeZi& cell, const model::ItemModel* item) {
  cell.setItemName(item ? item->itemName() : std::string());
  cell.setItemNameColor(
      model::ItemModel::getItemNameCenter24TextFormat(item ? item->refineLevel() : 0));
  cell.setIcon(item ? item->icon() : Constants::ItemIcon_Null);
  cell.setNumber(item ? item->pile() : 0);
  cell.setQuality(item ? item->quality() : 0);
}

}  // namespace

BaoGuoGeZiRenderer::BaoGuoGeZiRenderer() {
  addChild(mCell.displayObject());
  mTapped = addEventListener(platform::ui::EVENT_ROW_TAPPED, [this](platform::display::Event&) {
    BaoGuoView::onBagCellClick(static_cast<int>(index()));
  });
}

void BaoGuoGeZiRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  auto record = entry ? std::dynamic_pointer_cast<model::BagCellRecord>(*entry) : nullptr;
  const bool active = record && record->active;
  mCell.setActive(active);
  // A locked cell keeps its old contents, hidden by setActive; the next open record overwrites
  // them all.
  if (active) fill(mCell, record->item.get());
  mCell.setSelected(selected());
}

void BaoGuoGeZiRenderer::onSelectionChanged() { mCell.setSelected(selected()); }

HeChengBaoShiGeZiRenderer::HeChengBaoShiGeZiRenderer() { addChild(mCell.displayObject()); }

void HeChengBaoShiGeZiRenderer::onDataSet() {
  const auto* entry = dataAs<model::ListCollection::Item>();
  auto gem = entry ? std::dynamic_pointer_cast<model::ItemModel>(*entry) : nullptr;
  // Gem rows have no locked state, so a null gem shows as an open, empty cell.
  mCell.setActive(true);
  fill(mCell, gem.get());
}

}  // namespace quorvel::view::item
