/*
 * Keeps one row item as its child and rewrites it whenever its data is set. Data that is missing
 * or not an ArenaPlayerModel gives an empty name, "No.0" and power 0, so nothing of the former row
 * stays.
 */
#include "client/view/arena/JingJiChangPaiMingRenderer.h"

#include "client/model/ArenaPlayerModel.h"
#include "client/model/ListCollection.h"

namespace quorvel::view::arena {

JingJiChangPaiMingRenderer::JingJiChangPaiMingRenderer() { addChild(mItem.displayObject()); }

void JingJiChangPaiMingRenderer::onDataSet() {
  const auto* item = dataAs<model::ListCollection::Item>();
  auto player = item ? std::dynamic_pointer_cast<model::ArenaPlayerModel>(*item) : nullptr;
  mItem.setKingName(player ? player->userName() : std::string());
  mItem.setRank(player ? player->rank() : 0);
  mItem.setPower(player ? player->power() : 0);
}

}  // namespace quorvel::view::arena
