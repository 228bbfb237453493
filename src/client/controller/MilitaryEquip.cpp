// The general screen's items: the bag's equipment and skill books put on the
// looked-up general, worn equipment taken off into the bag, and the skill's
// description. Every box's OK acts on the general and item of the press,
// and on nothing when either has gone or moved meanwhile.
#include "client/Constants.h"
#include "client/controller/MilitaryController.h"
#include "client/model/EquipModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/MilitaryModel.h"
#include "client/utils/StringFomart.h"
#include "client/view/military/WuJiangView.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {

using model::GeneralModel;
using model::ItemModel;
using platform::runtime::trace;
using view::military::WuJiangView;

namespace {

// Slots 1 to 3 name the three worn items. Any other slot, 4 included, reads as 0, which takeOff
// treats as nothing worn, so a press on slot 4 without a selection ends there.
int64_t wornIn(const GeneralModel& general, int slot) {
  switch (slot) {
    case 1:
      return general.weapon();
    case 2:
      return general.equip();
    case 3:
      return general.ornament();
    default:
      return 0;
  }
}

}  // namespace

// Both ids are looked up again here instead of trusting the press, because a skill's confirm box
// may have stood open while the item left the bag or the general went. Equipment comes straight
// from equipSelected through the same check.
void MilitaryController::sendMoveToGeneral(int64_t itemIid, int64_t generalIid, int slot) {
  auto items = itemSystem();
  auto item = items ? items->getItemModel(itemIid) : nullptr;
  const auto cell = item ? item->bagCell() : std::nullopt;
  if (!cell || !militaryModel()->getGeneralModel(generalIid)) {
    trace("[Military] the item to put on has left the bag or its general has gone; nothing sent");
    return;
  }
  ::xp::req::MoveItem move;
  move.set_srcbag(Constants::Bag_Bag);
  // The request counts bag positions one above the model's cells, so cell 0 goes out as 1. takeOff
  // makes the same shift for its target cell.
  move.set_srcpos(*cell + 1);
  move.set_dstbag(Constants::Bag_General_equip);
  move.set_dstpos(slot);
  move.set_dstparam(generalIid);
  send(move);
  // With the selection gone, the next press on a slot means taking off again; left in place, it
  // would make cb_setGenearlItem try to put the same item on once more.
  if (auto* v = inStage<WuJiangView>()) v->clearBagSelection();
}

// The checks run in order: something selected, the slot fits, the general's level suffices. Only
// then does the item move, a skill after a confirm box and equipment at once.
void MilitaryController::equipSelected(const GeneralModel& general, int slot) {
  auto* v = inStage<WuJiangView>();
  auto item = v ? v->selectedItem() : nullptr;
  if (!item) return;
  // An item that does not fit the slot leaves the selection as it is.
  if (slot == 4 ? !item->isSkill() : (item->isSkill() || item->subType() != slot)) return;
  // The box's callback captures these ids and not the item or the general reference, since neither
  // is sure to be valid when OK is pressed later.
  const int64_t itemIid = item->iid(), generalIid = general.iid();
  if (item->isSkill()) {
    const int need = item->skillNeedGeneralLv();
    if (need > general.level()) {
      if (mBoxes.simple)
        mBoxes.simple(utils::StringFomart::formatString(text("SkillNeedGeneralLvTip"),
                                                        item->itemName(), need));
      return;
    }
    if (!mBoxes.confirm) return;
    mBoxes.confirm(
        utils::StringFomart::formatString(text("SetGeneralSkill"), item->itemName()),
        scope().guard([this, itemIid, generalIid] { sendMoveToGeneral(itemIid, generalIid, 4); }),
        nullptr);
    return;
  }
  auto state = item->equipModel();
  // The general must reach the higher of the item's own level need and its strengthening: a need
  // of 20 on an item strengthened to 25 asks for level 25. Without an equip model only the item's
  // need counts.
  const int need = std::max(item->equipNeedGeneralLv(), state ? state->stren() : 0);
  if (need > general.level()) {
    if (mBoxes.simple)
      mBoxes.simple(
          utils::StringFomart::formatString(text("EquipNeedGeneralLvTip"), item->itemName(), need));
    return;
  }
  sendMoveToGeneral(itemIid, generalIid, slot);
}

void MilitaryController::takeOff(const GeneralModel& general, int slot) {
  const int64_t itemIid = wornIn(general, slot);
  auto items = itemSystem();
  auto item = items && itemIid != 0 ? items->getItemModel(itemIid) : nullptr;
  if (!item || !mBoxes.confirm) return;
  const int64_t generalIid = general.iid();
  mBoxes.confirm(utils::StringFomart::formatString(text("TakeOffEquip"), item->itemName()) + "\n" +
                     item->desc(),
                 scope().guard([this, generalIid, itemIid, slot] {
                   auto now = militaryModel()->getGeneralModel(generalIid);
                   // The slot may have received another item while the box was open. Comparing ids
                   // keeps OK from taking off something other than the item the box named.
                   if (!now || wornIn(*now, slot) != itemIid) {
                     trace("[Military] the item to take off is no longer worn there; nothing sent");
                     return;
                   }
                   auto bag = itemSystem();
                   // The free cell is sought at OK and not at the press, because the bag can fill
                   // up in between. A negative result means there is no cell to move to.
                   const int free = bag ? bag->firstEmtpyPos() : -1;
                   if (free < 0) {
                     if (mBoxes.simple) mBoxes.simple(text("BagFullTip"));
                     return;
                   }
                   ::xp::req::MoveItem move;
                   move.set_srcbag(Constants::Bag_General_equip);
                   move.set_srcpos(slot);
                   move.set_srcparam(generalIid);
                   move.set_dstbag(Constants::Bag_Bag);
                   move.set_dstpos(free + 1);
                   send(move);
                 }),
                 nullptr);
}

// One press has two meanings, decided by the view's selection: with a bag item selected it puts
// that on, otherwise it offers to take off what the slot holds. A lookupIid of 0 means no general
// is looked up.
void MilitaryController::cb_setGenearlItem(int slot) {
  auto* v = inStage<WuJiangView>();
  if (!v || mState->lookupIid == 0) return;
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!general) return;
  if (v->selectedItem())
    equipSelected(*general, slot);
  else
    takeOff(*general, slot);
}

void MilitaryController::cb_onSkillClick() {
  if (!inStage<WuJiangView>()) return;
  auto general = militaryModel()->getGeneralModel(mState->lookupIid);
  if (!general || general->skill() == 0) return;
  showSkillDesc(static_cast<int>(general->skill()));
}

void MilitaryController::showSkillDesc(int skill) {
  if (skill == 0 || !mBoxes.simple) return;
  // The item made here only carries the skill's id so that skillDesc can be read from it; it has
  // no iid set and is not put into the item system.
  auto book = model::Model::create<ItemModel>("skill");
  book->setTid(skill);
  mBoxes.simple(book->skillDesc());
}

}  // namespace quorvel::controller
