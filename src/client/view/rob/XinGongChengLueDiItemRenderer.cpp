/*
 * Copies a raid target from the list's data into the row's item and passes selection changes on to
 * it.
 */
#include "client/view/rob/XinGongChengLueDiItemRenderer.h"

#include "client/model/ListCollection.h"
#include "client/model/RobTargetModel.h"

namespace quorvel::view::rob {

XinGongChengLueDiItemRenderer::XinGongChengLueDiItemRenderer() { addChild(mItem.displayObject()); }

void XinGongChengLueDiItemRenderer::onDataSet() {
  const auto* item = dataAs<model::ListCollection::Item>();
  auto t = item ? std::dynamic_pointer_cast<model::RobTargetModel>(*item) : nullptr;
  // Without a target the row keeps what it showed before.
  if (!t) return;
  mItem.setPlayerName(t->targetName(), t->isPlayer());
  mItem.setPlayerKingdom(t->figure());
  mItem.setPalyerLevel(t->level());
  mItem.setPlayerPower(t->power());
  mItem.setPlayerRes(t->totalRes());
  // Repeated with the data, so a renderer given another target also shows the current selection.
  mItem.setSelected(selected());
}

void XinGongChengLueDiItemRenderer::onSelectionChanged() { mItem.setSelected(selected()); }

}  // namespace quorvel::view::rob
