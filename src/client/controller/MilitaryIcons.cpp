// The military controller's icon batches: the heads and worn items of every
// general, loaded before a screen that shows them opens and held until it
// closes.
#include "client/controller/MilitaryController.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/AssetsManager.h"

namespace quorvel::controller {

// The flag is a set of bits, and each set bit adds its own kind of name. A model that is not found
// adds nothing, and names are not made unique, so two generals with the same icon list it twice.
std::vector<std::string> MilitaryController::generalIconNames(int flag) const {
  std::vector<std::string> names;
  auto military = ctx().models().findModelAs<model::MilitaryModel>("Military");
  auto items = ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem");
  if (military) {
    for (const auto& entry : military->generalListCollection()->items()) {
      auto general = std::dynamic_pointer_cast<model::GeneralModel>(entry);
      if (!general) continue;
      if (flag & PreResFlag_GeneralBigIcon) names.push_back(general->iconName());
      if (flag & PreResFlag_GeneralSmallIcon) names.push_back(general->smallIconName());
      if (flag & PreResFlag_GeneralRoundIcon) names.push_back(general->roundIconName());
      // An iid of 0 is an empty slot. A worn item whose model or cfg is absent is passed over,
      // since it has no icon name to load yet.
      if ((flag & PreResFlag_GeneralEquipIcon) && items)
        for (int64_t iid : {general->equip(), general->weapon(), general->ornament()})
          if (auto worn = iid != 0 ? items->getItemModel(iid) : nullptr; worn && worn->cfg())
            names.push_back(worn->iconName());
      // A general without a skill icon gives an empty name, which must not reach the loader.
      if (flag & PreResFlag_GeneralSkillIcon)
        if (auto skill = general->skillIconName(); !skill.empty()) names.push_back(skill);
    }
  }
  if ((flag & PreResFlag_BagEquipIcon) && items)
    for (const auto& entry : items->bagEquipListCollection()->items())
      if (auto item = std::dynamic_pointer_cast<model::ItemModel>(entry))
        names.push_back(item->iconName());
  // This head is requested with the big icons even when there are no generals at all.
  if (flag & PreResFlag_GeneralBigIcon) names.emplace_back("commonHead_000");
  return names;
}

// The caller receives the hold and decides by its lifetime how long the textures stay held.
utils::TextureHold MilitaryController::preloadGeneralIcons(std::function<void()> loaded, int flag) {
  return ctx().assetsManager().holdTextures(generalIconNames(flag), std::move(loaded));
}

}  // namespace quorvel::controller
