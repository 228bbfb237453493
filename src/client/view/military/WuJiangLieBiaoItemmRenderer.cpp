/*
 * Fills one card from the entry its list row is given. New data rewrites the whole card and
 * decides whether the row counts as filled, while a change of selection updates only the selected
 * look.
 */
#include "client/view/military/WuJiangLieBiaoItemmRenderer.h"

#include <utility>

#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"

namespace quorvel::view::military {

WuJiangLieBiaoItemmRenderer::WuJiangLieBiaoItemmRenderer(std::string emptyName)
    : mEmptyName(std::move(emptyName)) {
  addChild(mItem.displayObject());
}

void WuJiangLieBiaoItemmRenderer::onDataSet() {
  const auto* item = dataAs<model::ListCollection::Item>();
  auto general = item ? std::dynamic_pointer_cast<model::GeneralModel>(*item) : nullptr;
  // A missing entry, one that is no general, or an iid of 0 or below counts as empty. Every setter
  // still runs, so a row given new data keeps nothing of its former general.
  const bool owned = general && general->iid() > 0;
  mItem.setHead(owned ? general->figure() : 0);
  mItem.setGeneralName(owned ? general->generalName() : mEmptyName);
  mItem.setLevel(owned ? general->level() : 0);
  mItem.setQuality(owned ? general->quality() : 0);
  mItem.setTongShuai(owned ? general->command() : 0);
  mItem.setYongWu(owned ? general->force() : 0);
  mItem.setZhiMou(owned ? general->brains() : 0);
  mItem.setStren(owned ? general->stren() : 0);
  mItem.setMainAttr(owned ? general->generalType() : 0);
  mEnabled = owned;
  mItem.setEnabled(owned);
  mItem.setSelected(selected());
}

void WuJiangLieBiaoItemmRenderer::onSelectionChanged() { mItem.setSelected(selected()); }

}  // namespace quorvel::view::military
