/*
 * Collects the texture names for the lord's generals or for the recruiting candidates, as the flag
 * bits select. Both functions share addHeads for the heads and append the common head after
 * everything else. Names are neither sorted nor made unique, so the order follows the lists and
 * repeats are kept.
 */
#include "client/controller/military/GeneralIcons.h"

#include <memory>

#include "client/Constants.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/MilitaryModel.h"

namespace quorvel::controller::military {

namespace {

using model::GeneralModel;

// The heads the flags select, in the order big, small, round.
void addHeads(std::vector<std::string>& out, const GeneralModel& general, uint32_t flag) {
  // The bits are independent: with big and small set, two generals give big, small, big, small.
  if (flag & Constants::PreResFlag_GeneralBigIcon) out.push_back(general.iconName());
  if (flag & Constants::PreResFlag_GeneralSmallIcon) out.push_back(general.smallIconName());
  if (flag & Constants::PreResFlag_GeneralRoundIcon) out.push_back(general.roundIconName());
}

}  // namespace

std::vector<std::string> generalIconNames(const model::MilitaryModel& military,
                                          const model::ItemSystemModel* items, uint32_t flag) {
  std::vector<std::string> out;
  const auto& list = military.generalListCollection();
  // A null list ends the loop at once, so the bag and the common head are still added.
  for (size_t i = 0; list && i < list->length(); ++i) {
    auto general = std::dynamic_pointer_cast<GeneralModel>(list->getItemAt(i));
    if (!general) continue;
    addHeads(out, *general, flag);
    if ((flag & Constants::PreResFlag_GeneralEquipIcon) && items)
      for (int64_t worn : {general->equip(), general->weapon(), general->ornament()}) {
        // An id of 0 means nothing is worn in that place, and no lookup is made.
        auto item = worn != 0 ? items->getItemModel(worn) : nullptr;
        // An item the model does not find, or one without its configuration, adds no name.
        if (item && item->cfg()) out.push_back(item->iconName());
      }
    if (flag & Constants::PreResFlag_GeneralSkillIcon) {
      const std::string skill = general->skillIconName();
      if (!skill.empty()) out.push_back(skill);
    }
  }
  if ((flag & Constants::PreResFlag_BagEquipIcon) && items) {
    const auto& bag = items->bagEquipListCollection();
    for (size_t i = 0; bag && i < bag->length(); ++i)
      if (auto item = std::dynamic_pointer_cast<model::ItemModel>(bag->getItemAt(i)))
        out.push_back(item->iconName());
  }
  // Added once whatever the number of generals, even when there are none.
  if (flag & Constants::PreResFlag_GeneralBigIcon) out.push_back("commonHead_000");
  return out;
}

std::vector<std::string> candidateIconNames(const model::MilitaryModel& military, uint32_t flag) {
  std::vector<std::string> out;
  // Slots are numbered from 1. One without a candidate adds no name of its own; the common head
  // below is added either way.
  for (int slot = 1; slot <= 4; ++slot)
    if (auto candidate = military.getGeneralCandidate(slot)) addHeads(out, *candidate, flag);
  if (flag & Constants::PreResFlag_GeneralBigIcon) out.push_back("commonHead_000");
  return out;
}

}  // namespace quorvel::controller::military
