// The item controller's screens: opening them, filling them from the item
// system model and routing the model's changes to whichever is open.
#include <algorithm>

#include "client/Constants.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/ItemController.h"
#include "client/controller/MilitaryController.h"
#include "client/model/EquipModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/MobileNoValidator.h"
#include "client/utils/StringFomart.h"
#include "client/view/item/BaoGuoView.h"
#include "client/view/item/HeChengView.h"
#include "client/view/item/LiuLiangDuiHuanView.h"
#include "client/view/item/QiangHuaView.h"
#include "client/view/item/RongLianView.h"
#include "client/view/item/ShengJieView.h"
#include "client/view/item/XiangQianView.h"

namespace quorvel::controller {
namespace {

using model::ItemModel;
using namespace view::item;

// The search is pinned to position 0, so it tests a prefix and never scans the rest of the text.
// The case counts: "item_42" starts with "item", but "ItemSystem" does not.
bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// The piece a general wears in a strengthening row (0 weapon, 1 armour, 2 ornament).
std::shared_ptr<ItemModel> rowPiece(const model::ItemSystemModel& items,
                                    const model::GeneralModel& general, int row) {
  // A row outside 0 to 2 gives id 0, which is treated just like a slot where nothing is worn.
  const int64_t iid = row == 0   ? general.weapon()
                      : row == 1 ? general.equip()
                      : row == 2 ? general.ornament()
                                 : 0;
  // Id 0 stands for an empty slot, so the model is not asked for it. Callers must expect null for
  // an empty slot as well as for a piece the model does not hold.
  return iid != 0 ? items.getItemModel(iid) : nullptr;
}

}  // namespace

// Each effect plays only while its own screen is in the stage. If the player has left that screen
// before the push arrives, the effect is dropped and not kept for the next opening.
void ItemController::playScreenEffect(Effect effect, int64_t iid) {
  switch (effect) {
    case Effect::Stren:
      if (auto* v = inStage<QiangHuaView>()) {
        auto item = items()->getItemModel(iid);
        // The sub type counts from 1 and the effect index from 0, so sub type 1 plays at index 0
        // and sub type 3 at index 2. The piece is looked up by id at this moment and may be gone,
        // hence the test.
        if (item) v->playEffect(item->subType() - 1);
      }
      break;
    case Effect::Upgrade:
      if (auto* v = inStage<ShengJieView>()) v->playEffect();
      break;
    case Effect::Refine:
      if (auto* v = inStage<RongLianView>()) v->playEffect();
      break;
    case Effect::Mount:
      if (auto* v = inStage<XiangQianView>()) v->playEffect();
      break;
    case Effect::Compose:
      if (auto* v = inStage<HeChengView>()) v->playEffect();
      break;
  }
}

// Sorts a change by its name: the exact name "ItemSystem" refreshes the bag, names starting with
// "item" concern items, names starting with "equip" concern equipment state, and other names do
// nothing. The update methods return at once when their screen is not open, so they can be called
// here without asking which one is.
void ItemController::routeChange(const utils::Value& change) {
  const std::string name = change.get("name").asText();
  if (name == "ItemSystem") {
    updateBaoGuoView();
    return;
  }
  if (startsWith(name, "item")) {
    // Any item change may have used up or altered the chosen gems, so the slots are rebuilt from
    // the first one. It is copied before the clearing, which would otherwise lose it, and is
    // chosen again only if the model still has an item under its id. If it is gone, the slots stay
    // empty.
    if (inStage<HeChengView>()) {
      auto first = mState->composeGems[0];
      clearComposeMaterialGems();
      if (first && items()->getItemModel(first->iid())) chooseComposeGem(first);
      updateHeChengView();
    }
    updateShengJieView();
    // One item, or a list of them written as one change.
    bool equipChanged = false;
    // This comparison is reached only for names starting with "item", so the constant must keep
    // that prefix or a list change would pass by unnoticed.
    if (name == model::ItemSystemModel::ChangedItems) {
      for (const auto& entry : change.get("models").asList()) {
        // The cast gives null for an entry that is not an item, and such an entry is skipped. One
        // piece of equipment in the list is enough to refresh the screens below, and they are
        // refreshed once however many pieces changed.
        const auto item = std::dynamic_pointer_cast<ItemModel>(entry.asModel());
        if (item && item->isEquip()) equipChanged = true;
      }
    } else {
      // The id is what follows the five characters of "item_": "item_42" gives 42. An id the model
      // does not hold counts as no equipment.
      const auto item = items()->getItemModel(
          std::strtoll(name.substr(std::string("item_").size()).c_str(), nullptr, 10));
      equipChanged = item && item->isEquip();
    }
    // The strengthening and inlay screens rebuild all their rows or holes, so a change that
    // touches only gems or materials does not set them off from here.
    if (equipChanged) {
      updateQiangHuaView();
      updateXiangQianView();
    }
    return;
  }
  // Strengthening, inlay and refining read values that change with the equipment state. The
  // advance screen is refreshed by the item branch above, not by this one.
  if (startsWith(name, "equip")) {
    updateQiangHuaView();
    updateXiangQianView();
    updateRongLianView();
  }
}

// ---- icons -----------------------------------------------------------------------

std::vector<std::string> ItemController::bagItemIconNames(uint32_t flag) const {
  // The empty icon comes first and unconditionally, so the list has at least one name even when
  // there is no model or no item fits.
  std::vector<std::string> names{ItemModel::iconNameOf(0)};
  auto model = items();
  if (!model) return names;
  for (const auto& item : model->allItems()) {
    const bool inBag = item->bag() == Constants::Bag_Bag;
    // The flags may be combined, and an item that fits several of them is still named once,
    // because they form one condition. With AllEquipIcon and BagGemIcon together, a worn sword is
    // named by the first without regard to where it lies, a gem in the bag by the second, and a
    // plain material not at all.
    if (((flag & Constants::PreResFlag_BagItemIcon) && inBag) ||
        ((flag & Constants::PreResFlag_AllEquipIcon) && item->isEquip()) ||
        ((flag & Constants::PreResFlag_BagGemIcon) && inBag && item->isGem()) ||
        ((flag & Constants::PreResFlag_BagEquipIcon) && inBag && item->isEquip()))
      names.push_back(item->iconName());
  }
  return names;
}

utils::TextureHold ItemController::preloadBagItemIcons(std::function<void()> loaded,
                                                       uint32_t flag) {
  // The names are gathered at the time of the call, so an item that arrives later is not part of
  // the batch. The caller must keep the returned hold for as long as the icons are needed.
  return ctx().assetsManager().holdTextures(bagItemIconNames(flag), std::move(loaded));
}

void ItemController::openWithIcons(utils::TextureHold& icons,
                                   const std::function<utils::TextureHold()>& take,
                                   std::function<void()> open) {
  // Without an asset store there is nothing to wait for; `icons` stays as it was and the later
  // release has no batch from here to give back.
  if (!ctx().assetsManagerPtr) {
    open();
    return;
  }
  // A batch already held is used again, so a second press does not replace the one still loading.
  // `icons` is a reference to the session's field, which is what lets the closing step find and
  // release it.
  if (!icons.held()) icons = take();
  // Loading can finish well after this method has returned, and the callers' callbacks capture the
  // controller, so the callback is wrapped by the scope's guard before it is handed over.
  icons.whenLoaded(scope().guard(std::move(open)));
}

void ItemController::openWithBagIcons(utils::TextureHold& icons, uint32_t flag,
                                      std::function<void()> open) {
  // The preload gets an empty callback because openWithIcons already waits on the hold itself.
  // Passing `open` here as well would open the screen twice.
  openWithIcons(
      icons, [this, flag] { return preloadBagItemIcons({}, flag); }, std::move(open));
}

// ---- the bag ----------------------------------------------------------------------

void ItemController::showBaoGuoView() {
  // This test comes before the icons are taken: they are given back when the view closes, so
  // without screens a batch would stay held.
  if (!ctx().hasScreens()) return;
  openWithBagIcons(mState->bagIcons, Constants::PreResFlag_BagItemIcon,
                   [this] { openBaoGuoView(); });
}

void ItemController::openBaoGuoView() {
  openView<BaoGuoView>({.shown =
                            [this](BaoGuoView& v) {
                              // The cells are filled before a selection is made, so that the
                              // chosen index refers to the current bag.
                              updateBaoGuoView();
                              // In an empty bag no selected cell will bring an item to show, so
                              // the detail panel is blanked outright. Otherwise it could keep the
                              // text of an item from an earlier opening.
                              if (items()->bagItemCount() == 0) showBagDetails(nullptr);
                              const int first = items()->firstNotEmtpyPos();
                              v.setSelectedIndex(first);
                            },
                        .built =
                            [this](BaoGuoView& v) {
                              connect(v.onBagCell, [this](int cell) { tapBagCell(cell); });
                              connect(v.onSelectedChange,
                                      [this](std::shared_ptr<model::BagCellRecord> record) {
                                        // A cell without an item leaves the details as they are
                                        // and does not blank them.
                                        if (record && record->item) showBagDetails(record->item);
                                      });
                              connect(v.onBtnZhengLi, [this] { arrange(); });
                              connect(v.onBtnChuShou, [this] {
                                // The view is looked up again and its selected cell read at the
                                // press, so the sale concerns the cell chosen at that moment, and
                                // nothing happens if the screen is no longer there.
                                if (auto* s = inStage<BaoGuoView>()) sellItemAt(s->selectedIndex());
                              });
                              connect(v.onBtnDiuQi, [this] {
                                if (auto* s = inStage<BaoGuoView>()) dropItemAt(s->selectedIndex());
                              });
                            },
                        .closed =
                            [this](BaoGuoView& v) {
                              releasePreloadBagItemIcons(mState->bagIcons);
                              // A selection of -1 means none. It makes updateBaoGuoView pick the
                              // first filled cell again, where a leftover index would be kept.
                              v.setSelectedIndex(-1);
                            }});
}

void ItemController::updateBaoGuoView() {
  auto* v = inStage<BaoGuoView>();
  if (!v) return;
  auto model = items();
  v->setSize(static_cast<int>(model->bag().size()), model::ItemSystemModel::MaxBagSize);
  v->setBagItems(model->bagListCollection());
  const int first = model->firstNotEmtpyPos();
  // The player's own selection survives a refresh. With cell 4 selected it stays at 4 even if the
  // first filled cell is now 0; only a missing selection is replaced, and only when some cell is
  // filled.
  if (v->selectedIndex() < 0 && first >= 0) v->setSelectedIndex(first);
}

// Fills the whole detail panel, or blanks every part of it for a null item. Each part has to be
// set on both paths, because the panel keeps what the previous item left there.
void ItemController::showBagDetails(const std::shared_ptr<ItemModel>& item) {
  auto* v = inStage<BaoGuoView>();
  if (!v) return;
  if (!item) {
    v->setDetailName("", ItemModel::getItemNameLeft24TextFormat(0));
    v->setDetailPrice(0);
    v->setCanSell(false);
    v->setDetailIcon(Constants::ItemIcon_Null);
    v->setDetailNumber(0);
    v->setDetailQuality(0);
    v->setDesc("");
    v->setDetailAttr("", 0);
    v->setDetailGems(0, {});
    return;
  }
  v->setDetailName(item->itemName(), ItemModel::getItemNameLeft24TextFormat(item->refineLevel()));
  // An item that cannot be sold shows price 0 whatever its template price is, in step with the
  // disabled sale on the next line.
  v->setDetailPrice(item->sellable() ? item->sellPrice() : 0);
  v->setCanSell(item->sellable());
  v->setDetailIcon(item->icon());
  v->setDetailNumber(item->pile());
  v->setDetailQuality(item->quality());
  v->setDetailAttr(item->mainAttrName(), item->mainAttrValue());
  v->setDesc(item->desc());
  auto state = item->isEquip() ? item->equipModel() : nullptr;
  // Only equipment has holes. For anything else the gem lines are cleared here, or those of the
  // piece shown before would remain.
  if (!state) {
    v->setDetailGems(0, {});
    return;
  }
  for (int hole = 0; hole < HoleCount; ++hole) {
    auto gem = state->gemItemModel(hole);
    // Whether a hole is open and whether it holds a gem are passed separately: an open hole
    // without a gem shows as active with an empty name and value 0.
    v->setMountedGemDetail(hole, state->isHoleActive(hole), gem != nullptr,
                           gem ? gem->mainAttrName() : std::string(),
                           gem ? gem->mainAttrValue() : 0);
  }
  v->setMountedTitleVisible(state->holeNum() > 0);
}

// ---- strengthening --------------------------------------------------------------------

void ItemController::showQiangHuaView() {
  if (!ctx().hasScreens()) return;
  // Every general's small head and worn pieces, so that switching generals
  // loads nothing.
  auto military = ctx().controllersPtr
                      ? ctx().controllers().findControllerAs<MilitaryController>("Military")
                      : nullptr;
  // Without the military controller there is no one to load the icons, so the screen opens at once
  // and `strenIcons` is left untouched.
  if (!military) {
    openQiangHuaView();
    return;
  }
  // The hold lives in the session state and not in this call, because the icons must outlast the
  // loading and stay until the closing step of the view releases them.
  military->preloadGeneralIcons(
      mState->strenIcons,
      scope().guard([this](const MilitaryController::IconNames&) { openQiangHuaView(); }),
      Constants::PreResFlag_GeneralSmallIcon | Constants::PreResFlag_GeneralEquipIcon);
}

void ItemController::openQiangHuaView() {
  openView<QiangHuaView>(
      {.shown = [this](QiangHuaView&) { updateQiangHuaView(); },

       .built =
           [this](QiangHuaView& v) {
             if (auto military = ctx().models().findModelAs<model::MilitaryModel>("Military"))
               v.setGeneralList(military->generalListCollection());
             // The list is set first, so index 0 falls on a general in it. The selection is made
             // before the change handler is connected below, so it does not fill the rows through
             // that handler; the `shown` step does.
             v.setSelectedIndex(0);
             connect(v.onWuJiangListChange,
                     [this](std::shared_ptr<model::GeneralModel>) { updateQiangHuaView(); });
             // Finds the selected general and the piece in the given row at the moment of the
             // press. Both are null without a screen or a selected general, and the piece alone is
             // null for an empty slot, so the handlers test both. They copy this lambda, since it
             // is local to the building step.
             auto piece = [this](int row)
                 -> std::pair<std::shared_ptr<model::GeneralModel>, std::shared_ptr<ItemModel>> {
               auto* s = inStage<QiangHuaView>();
               auto general = s ? s->selectedGeneral() : nullptr;
               if (!general) return {};
               return {general, rowPiece(*items(), *general, row)};
             };
             connect(v.onBtnQiangHua, [this, piece](int row) {
               auto [general, item] = piece(row);
               if (general && item) strenEquip(*general, *item);
             });
             connect(v.onBtnJinJie, [this, piece](int row) {
               auto [general, item] = piece(row);
               if (!general || !item) return;
               // The owner and the piece must be stored before the screen opens, because
               // updateShengJieView returns without drawing while either is missing.
               mState->shengJieOwner = general;
               mState->shengJieEquip = item;
               showShengJieView();
             });
             connect(v.onBtnRongLian, [this, piece](int row) {
               auto [general, item] = piece(row);
               if (!general || !item) return;
               // Refining uses the same two fields as advancing, so only one piece at a time can
               // be worked on across the two screens.
               mState->shengJieOwner = general;
               mState->shengJieEquip = item;
               showRongLianView();
             });
           },
       .closed =
           [this](QiangHuaView&) {
             MilitaryController::releasePreloadGeneralIcons(mState->strenIcons);
           }});
}

void ItemController::updateQiangHuaView() {
  auto* v = inStage<QiangHuaView>();
  if (!v) return;
  // Read once, so that all rows are judged against the same amount.
  const int64_t held = money();
  auto general = v->selectedGeneral();
  for (int row = 0; row < QiangHuaView::Rows; ++row) {
    auto item = general ? rowPiece(*items(), *general, row) : nullptr;
    QiangHuaView::Row r;
    if (item) {
      // No cost means that there is no further strengthening step, and then both the cost and the
      // gain show as 0. With a cost of 500 and a step of 12 the row gets 500 and 12.
      const auto cost = item->nextStrenCost();
      r.itemName = item->itemName();
      r.icon = item->icon();
      r.level = item->equipNeedGeneralLv();
      r.quality = item->quality();
      r.refine = item->refineLevel();
      r.type = item->equipStrenType();
      r.typeName = item->mainAttrName();
      r.value = static_cast<int>(item->mainAttrValue());
      r.add = cost ? item->equipStrenStep() : 0;
      r.cost = cost.value_or(0);
      r.money = held;
      r.upgrade = item->equipUpgradeTid() > 0;
      r.canRefine = item->canRefineFurther();
    }
    // Rows without a piece are set too, with default values, so that switching to a general who
    // wears less clears what the previous one showed.
    v->setEquip(row, r);
  }
}

// ---- advance and refine ------------------------------------------------------------------

void ItemController::showShengJieView() {
  if (!ctx().hasScreens()) return;
  openView<ShengJieView>({.shown = [this](ShengJieView&) { updateShengJieView(); },
                          .built =
                              [this](ShengJieView& v) {
                                connect(v.onBtnJinJie, [this] {
                                  if (mState->shengJieOwner && mState->shengJieEquip)
                                    upgradeEquip(*mState->shengJieOwner, *mState->shengJieEquip);
                                });
                              },
                          .closed =
                              [this](ShengJieView&) {
                                // Dropping both pointers keeps a later update from working on a
                                // piece the player has finished with. The strengthening screen
                                // sets them again before each opening.
                                mState->shengJieEquip = nullptr;
                                mState->shengJieOwner = nullptr;
                              }});
}

void ItemController::updateShengJieView() {
  auto* v = inStage<ShengJieView>();
  auto piece = mState->shengJieEquip;
  if (!v || !piece || !mState->shengJieOwner) return;
  // A temporary item that carries only the template id of the advanced piece, used to read that
  // template's values. If the piece needs general level 20 and the advanced one 30, the view gets
  // 30 and the difference 10.
  ItemModel next;
  next.setTid(piece->equipUpgradeTid());
  v->setEquip(piece->itemName(), piece->icon(), piece->quality(), next.equipNeedGeneralLv(),
              next.equipNeedGeneralLv() - piece->equipNeedGeneralLv(), piece->mainAttrName(),
              static_cast<int>(piece->mainAttrValue()), piece->equipUpgradeAttrInc());
  // Only costs that exist take a row, so they move up without gaps. With money 1000, no iron and 2
  // of a material, money lands in row 0, the material in row 1, and row 2 is blanked by the loop
  // at the end.
  int row = 0;
  if (piece->equipUpgradeMoney() != 0)
    v->setItem(row++, text("ResName_Money"), piece->equipUpgradeMoney(), Constants::ItemIcon_Money,
               0, money() >= piece->equipUpgradeMoney());
  if (piece->equipUpgradeIron() != 0)
    v->setItem(row++, text("ResName_Iron"), piece->equipUpgradeIron(), Constants::ItemIcon_Iron, 0,
               iron() >= piece->equipUpgradeIron());
  if (piece->equipUpgradeItem() > 0 && piece->equipUpgradeItemNum() > 0) {
    ItemModel material;
    material.setTid(piece->equipUpgradeItem());
    v->setItem(row++, material.itemName(), piece->equipUpgradeItemNum(), material.icon(),
               material.quality(),
               items()->getItemNumber(piece->equipUpgradeItem()) >= piece->equipUpgradeItemNum());
  }
  // Unused rows are cleared of what another piece left there, and are marked as met so that a
  // blank row does not look like a missing cost.
  for (; row < 3; ++row) v->setItem(row, "", 0, Constants::ItemIcon_Null, 0, true);
}

void ItemController::showRongLianView() {
  if (!ctx().hasScreens()) return;
  openView<RongLianView>({.shown = [this](RongLianView&) { updateRongLianView(); },
                          .built =
                              [this](RongLianView& v) {
                                connect(v.onBtnRongLian, [this] {
                                  if (mState->shengJieOwner && mState->shengJieEquip)
                                    refineEquip(*mState->shengJieOwner, *mState->shengJieEquip);
                                });
                              },
                          .closed =
                              [this](RongLianView&) {
                                mState->shengJieEquip = nullptr;
                                mState->shengJieOwner = nullptr;
                              }});
}

// Shows the piece with its next refine step. It draws only while the screen is open and both the
// piece and its general are set, and it also decides whether the button may be pressed.
void ItemController::updateRongLianView() {
  auto* v = inStage<RongLianView>();
  auto piece = mState->shengJieEquip;
  if (!v || !piece || !mState->shengJieOwner) return;
  const int refine = piece->refineLevel();
  // The last value is the gain of the next step, not its total: with a bonus of 10 now and 15
  // after the step, the view gets 5.
  v->setEquip(piece->itemName(), piece->icon(), piece->quality(), refine,
              piece->equipNeedGeneralLv(), piece->equipRefineNeedLevel(), piece->mainAttrName(),
              static_cast<int>(piece->mainAttrValue()),
              piece->equipNextRefineUp() - piece->equipRefineUp());
  const int64_t held = money();
  const int cost = piece->equipNextRefineMoney();
  // Here the rows are fixed, money in 0 and the material in 1, and both are written even when the
  // cost is 0, unlike the rows of the advance screen.
  v->setItem(0, text("ResName_Money"), cost, Constants::ItemIcon_Money, held >= cost);
  ItemModel material;
  material.setTid(piece->equipRefineItem());
  const int need = piece->equipNextRefineItemNum();
  // With 3 needed and 2 held this is false, which marks the row and also disables the button
  // below. A need of 0 always passes.
  const bool enough = items()->getItemNumber(piece->equipRefineItem()) >= need;
  v->setItem(1, material.itemName(), need, material.icon(), enough);
  // Only a priced step under the template's limit is offered.
  v->setBtnRongLianEnabled(piece->canRefineFurther() &&
                           piece->equipNeedGeneralLv() >= piece->equipRefineNeedLevel() &&
                           held >= cost && enough);
}

// ---- inlay ------------------------------------------------------------------------------------

void ItemController::showXiangQianView() {
  if (!ctx().hasScreens()) return;
  // The equipment list of this screen includes worn pieces, so the icons of all equipment are
  // taken, while gems are offered from the bag only.
  openWithBagIcons(mState->inlayIcons,
                   Constants::PreResFlag_AllEquipIcon | Constants::PreResFlag_BagGemIcon,
                   [this] { openXiangQianView(); });
}

void ItemController::openXiangQianView() {
  openView<XiangQianView>(
      {.shown =
           [this](XiangQianView& v) {
             // The choices of an earlier opening are dropped before the first piece is taken.
             // setMountedEquip is called directly because closing has set the mounted piece to
             // null, and the screen should not depend on a selection signal to get one again.
             v.cancelGemSelected();
             v.setSelectedEquipIndex(0);
             v.cancelHoleSelected();
             setMountedEquip(v.selectedEquip());
             updateXiangQianView();
           },
       .built =
           [this](XiangQianView& v) {
             v.setNotEquipText(text("NotEquip"));
             v.setEquipsList(items()->allEquipsListCollection());
             v.setGemsList(items()->bagGemListCollection());
             connect(v.onListEquipSelectChanged, [this](std::shared_ptr<ItemModel> equip) {
               setMountedEquip(std::move(equip));
               updateXiangQianView();
             });
             connect(v.onGemHoleSelectedChanged, [this](int) {
               // The gem choice belonged to the hole chosen before, so it is cancelled and the
               // player picks anew for this one.
               if (auto* s = inStage<XiangQianView>()) s->cancelGemSelected();
             });
             connect(v.onListGemSelectChanged, [this](std::shared_ptr<ItemModel> gem) {
               auto* s = inStage<XiangQianView>();
               // A cancelled gem choice may arrive as null, and a negative index means that no
               // hole is chosen; in both cases there is no candidate to place.
               if (!s || !gem || s->selectedHoleIndex() < 0) return;
               chooseMountGem(s->selectedHoleIndex(), gem);
               updateXiangQianView();
             });
             connect(v.onBtnGemHole, [this](int hole) {
               auto equip = mState->mountedEquip;
               auto state = equip ? equip->equipModel() : nullptr;
               if (!state) return;
               // One button per hole serves two requests: a hole with a gem in it asks to take the
               // gem out, any other asks to be drilled. The state is read at the press, so the
               // choice follows the piece as it is now.
               if (state->gem(hole) > 0)
                 unmountGem(hole);
               else
                 drillGemHole(equip, hole);
             });
             connect(v.onGemHoleClick, [this](int hole) { cb_onGemHoleClick(hole); });
             connect(v.onBtnXiangQian, [this] { mountGem(); });
           },
       .closed =
           [this](XiangQianView&) {
             releasePreloadBagItemIcons(mState->inlayIcons);
             setMountedEquip(nullptr);
           }});
}

void ItemController::cb_onGemHoleClick(int hole) {
  auto* v = inStage<XiangQianView>();
  // The range is checked before the index is used below. A tap on a slot that is not the chosen
  // one leaves its candidate in place.
  if (!v || hole < 0 || hole >= HoleCount || v->selectedHoleIndex() != hole) return;
  // This must be a reference: with a copy, the assignment of null below would leave the candidate
  // in its slot.
  auto& candidate = mState->mountGems[static_cast<size_t>(hole)];
  if (!candidate) return;
  // The gem is unlocked before the pointer is dropped. The item lives on in the bag, and after the
  // assignment this slot no longer leads to it, so it would stay marked.
  candidate->setLock(false);
  candidate = nullptr;
  v->cancelGemSelected();
  updateXiangQianView();
}

void ItemController::updateXiangQianView() {
  auto* v = inStage<XiangQianView>();
  if (!v) return;
  v->setEquipsNumber(static_cast<int>(items()->bagEquipListCollection()->length()));
  v->setGemsNumber(static_cast<int>(items()->bagGemListCollection()->length()));
  auto equip = mState->mountedEquip;
  auto state = equip ? equip->equipModel() : nullptr;
  const std::string empty = text("EmptyGrid");
  if (!equip) {
    v->setEquip("", "", 0, 0, "", 0);
  } else {
    v->setEquip(equip->itemName(), ItemModel::getItemNameCenter24TextFormat(equip->refineLevel()),
                equip->icon(), equip->quality(), equip->mainAttrName(),
                static_cast<int>(equip->mainAttrValue()));
  }
  bool anyCandidate = false;
  for (int hole = 0; hole < HoleCount; ++hole) {
    auto mounted = state ? state->gemItemModel(hole) : nullptr;
    auto candidate = mState->mountGems[static_cast<size_t>(hole)];
    // A gem already inlaid hides a candidate for the same hole, and only a shown candidate counts
    // towards the button. With a gem in hole 0, a candidate for hole 1 and hole 2 empty, the
    // button is enabled because of hole 1 alone.
    auto shown = mounted ? mounted : candidate;
    const bool active = state && state->isHoleActive(hole);
    if (shown && state) {
      anyCandidate = anyCandidate || !mounted;
      v->setGemHole(hole, shown->itemName(), shown->icon(), shown->quality(), shown->mainAttrName(),
                    static_cast<int>(shown->mainAttrValue()), !mounted, true, empty);
    } else {
      v->setGemHole(hole, "", 0, 0, "", 0, false, active, empty);
    }
  }
  v->setCost(mountCost());
  // Without a mounted piece the button stays off, even if candidates are still stored.
  v->setBtnMountEnabled(equip && anyCandidate);
}

// ---- compose ------------------------------------------------------------------------------------

void ItemController::showHeChengView() {
  if (!ctx().hasScreens()) return;
  openWithBagIcons(mState->composeIcons, Constants::PreResFlag_BagGemIcon,
                   [this] { openHeChengView(); });
}

void ItemController::openHeChengView() {
  openView<HeChengView>({.shown =
                             [this](HeChengView& v) {
                               v.cancelGemListSelect();
                               // Composing starts from empty slots at each opening, and the update
                               // after it must come last, so that the view shows them empty with
                               // the button disabled.
                               clearComposeMaterialGems();
                               updateHeChengView();
                             },
                         .built =
                             [this](HeChengView& v) {
                               v.setTexts(text("EmptyGrid"), text("ComposeResultName"));
                               v.setGemList(items()->bagGemListCollection());
                               connect(v.onBaoShiListSelectChanged,
                                       [this](std::shared_ptr<ItemModel> gem) {
                                         chooseComposeGem(gem);
                                         updateHeChengView();
                                       });
                               // The slot index is ignored: a tap on any material slot empties all
                               // of them, since the slots are filled together from one chosen gem.
                               connect(v.onGemGridSelectChanged, [this](int) {
                                 clearComposeMaterialGems();
                                 updateHeChengView();
                                 if (auto* s = inStage<HeChengView>()) s->cancelGemListSelect();
                               });
                               connect(v.onBtnHeCheng, [this] { composeGems(); });
                             },
                         .closed =
                             [this](HeChengView&) {
                               releasePreloadBagItemIcons(mState->composeIcons);
                               clearComposeMaterialGems();
                             }});
}

void ItemController::updateHeChengView() {
  auto* v = inStage<HeChengView>();
  if (!v) return;
  items()->fixedBagGemListCollection();
  v->setGemsNumber(static_cast<int>(items()->bagGemListCollection()->length()));
  // All slots are written on every update, empty ones with blank values, so a slot that has lost
  // its gem does not keep its picture.
  for (int slot = 0; slot < ComposeSlots; ++slot) {
    auto gem = mState->composeGems[static_cast<size_t>(slot)];
    v->setMaterialGem(slot, gem ? gem->itemName() : std::string(), gem ? gem->icon() : 0,
                      gem ? gem->quality() : 0);
  }
  const int result = composeResult();
  // A result of 0 means the slots make nothing. The previous result, its cost and the enabled
  // button all have to be reset before leaving, or they would stay on the screen.
  if (result == 0) {
    v->setResultGem("", 0, 0, "", 0);
    v->setCost(0);
    v->setBtnHeChengEnabled(false);
    v->setProb(0);
    return;
  }
  ItemModel made;
  made.setTid(result);
  v->setResultGem(made.itemName(), made.icon(), made.quality(), made.mainAttrName(),
                  static_cast<int>(made.mainAttrValue()));
  // Slot 0 is used without a null test, so composeResult may give a template only while that slot
  // is filled. A change to its rule has to keep this.
  v->setCost(mState->composeGems[0]->gemComposeCost());
  v->setBtnHeChengEnabled(true);
  v->setProb(1);
}

// ---- the voucher
// --------------------------------------------------------------------------------------

void ItemController::showLiuLiangDuiHuan(const std::shared_ptr<ItemModel>& item) {
  // The voucher is stored before the test for screens, so it is set even when no view can open,
  // and the view's update finds it.
  setVoucher(item);
  if (!ctx().hasScreens()) return;
  openView<LiuLiangDuiHuanView>(
      {.shown = [this](LiuLiangDuiHuanView&) { updateLiuLiangDuiHuanView(); },
       .built =
           [this](LiuLiangDuiHuanView& v) {
             v.mobileNumberValidator = [](const std::string& text) {
               return utils::MobileNoValidator::validator(text);
             };
             // The number and the network choice are read from the view at the press, so later
             // edits by the player count and not the values at opening.
             connect(v.onBtnDuiHuan, [this] {
               if (auto* s = inStage<LiuLiangDuiHuanView>())
                 exchangeVoucher(s->number(), s->netType());
             });
             connect(v.onBtnXieYi, [this] { openView<LianTongXieYiView>({}); });
           }});
}

void ItemController::updateLiuLiangDuiHuanView() {
  auto* v = inStage<LiuLiangDuiHuanView>();
  if (!v) return;
  auto item = mState->voucher;
  // Without a voucher the view is blanked, so the item of an earlier opening does not remain.
  if (!item) {
    v->setItem("", 0, "");
    return;
  }
  const auto& params = item->itemUseGetItemNum().asList();
  // Only the first entry of the list is the amount put into the text: a list of 500 and 1 shows
  // 500, and an empty list shows 0.
  const int64_t amount = params.empty() ? 0 : params[0].asInt();
  v->setItem(item->itemName(), item->icon(),
             utils::StringFomart::formatString(text("ChinaMobilItemTip"), amount));
}

}  // namespace quorvel::controller
