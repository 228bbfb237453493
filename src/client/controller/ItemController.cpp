/*
 * Applies item, equipment and bag pushes to the item model and turns the player's bag, equipment,
 * gem and voucher actions into requests. A typical action checks state and price, opens a
 * confirmation box, and looks the item up again once the player agrees, because the bag can change
 * while the box is open. Sending does not edit the bag or equipment; those change when a push
 * arrives. Effects for accepted requests wait in a shared list until playEffectsFor sees the
 * matching push. initEventWatcher connects the pushes and fills in the boxes and lookups not
 * supplied beforehand.
 */
#include "client/controller/ItemController.h"

#include <algorithm>
#include <limits>

#include "client/Constants.h"
#include "client/controller/CUController.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/item/ItemSync.h"
#include "client/controller/military/City.h"
#include "client/model/EquipModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelManager.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/StringFomart.h"
#include "client/view/item/LiuLiangDuiHuanView.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"
#include "xp/req.pb.h"

namespace quorvel::controller {
namespace {

using model::EquipModel;
using model::ItemModel;
using model::ItemSystemModel;
using utils::StringFomart;

void trace(const std::string& line) { platform::runtime::trace("[ItemController] " + line); }

// Clamps instead of wrapping: 3,000,000,000 becomes 2,147,483,647. A wrapped total could turn
// negative and pass a check against the money held.
int saturate(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// What answers an item's request: that item's push, alone or in the list.
CostlyRequest::Answer itemAnswer(int64_t iid) {
  // Matched by iid, so a push about another item does not settle the request.
  return CostlyRequest::whenAloneOrIn<::xp::data::Item, ::xp::data::ItemList>(
      [iid](const ::xp::data::Item& m) { return m.iid() == iid; });
}

// The same for a piece of equipment's state.
CostlyRequest::Answer equipAnswer(int64_t iid) {
  return CostlyRequest::whenAloneOrIn<::xp::data::Equip, ::xp::data::EquipList>(
      [iid](const ::xp::data::Equip& m) { return m.iid() == iid; });
}

// An item of one of these templates arriving or changing.
CostlyRequest::Answer itemOfTemplates(int first, int second) {
  // Matched by template because the iid of an item about to be made is not known when the request
  // goes out.
  return CostlyRequest::whenAloneOrIn<::xp::data::Item, ::xp::data::ItemList>(
      [first, second](const ::xp::data::Item& m) { return m.tid() == first || m.tid() == second; });
}

}  // namespace

// Each kind of operation has its own request object, so a sale waiting for its answer is tracked
// apart from, say, a drop. The text names the operation.
ItemController::ItemController(std::string name)
    : Controller(std::move(name)),
      mExpand(this, "bag expansion"),
      mUse(this, "item use"),
      mSell(this, "item sale"),
      mDrop(this, "item drop"),
      mStren(this, "equipment strengthening"),
      mUpgrade(this, "equipment advance"),
      mRefine(this, "equipment refine"),
      mDrill(this, "hole drilling"),
      mMount(this, "gem inlay"),
      mUnmount(this, "gem removal"),
      mCompose(this, "gem compose"),
      mVoucher(this, "voucher exchange") {}

ItemController::~ItemController() = default;

// Gives null when no ItemSystem model is found; the push handlers below then skip the update.
std::shared_ptr<ItemSystemModel> ItemController::items() const {
  return ctx().models().findModelAs<ItemSystemModel>("ItemSystem");
}

std::string ItemController::text(const std::string& key) const {
  return model::TableSource::text(key);
}

void ItemController::initEventWatcher() {
  if (hasContext()) {
    if (!mBoxes.confirm) mBoxes = military::Boxes::of(ctx());
    // The three resource lookups are filled as a set, decided by goldHeld alone, so whoever
    // supplies goldHeld must supply moneyHeld and ironHeld too.
    if (!goldHeld && ctx().modelsPtr) {
      auto* models = ctx().modelsPtr;
      // The lord is looked up at each call and not kept, so the figures follow the current model.
      // With no lord each lookup gives 0.
      auto lord = [models] { return models->findModelAs<model::JunZhuModel>("JunZhu"); };
      goldHeld = [lord]() -> int64_t {
        auto m = lord();
        return m ? static_cast<int64_t>(m->gold()) : 0;
      };
      moneyHeld = [lord]() -> int64_t {
        auto m = lord();
        return m ? static_cast<int64_t>(m->money()) : 0;
      };
      ironHeld = [lord]() -> int64_t {
        auto m = lord();
        return m ? static_cast<int64_t>(m->iron()) : 0;
      };
    }
    if (!generalCapacity) {
      // Held through a shared pointer so the stored callback keeps the city object alive after
      // this method returns. Without a capacity callback the capacity is 0, which makes useBagItem
      // refuse recruiting items.
      auto city = std::make_shared<military::City>(military::City::of(ctx()));
      generalCapacity = [city] { return city->generalCapacity ? city->generalCapacity() : 0; };
    }
    if (!generalNumber && ctx().modelsPtr) {
      auto* models = ctx().modelsPtr;
      generalNumber = [models] {
        auto military = models->findModelAs<model::MilitaryModel>("Military");
        return military ? military->generalNumber() : 0;
      };
    }
    if (auto model = items()) {
      // Added to the controller's scope, so the listener's life is tied to it. Changes are routed
      // only where screens exist.
      scope() += model->addEventListener(model::Model::CHANGE, [this](platform::display::Event& e) {
        const auto* data = e.dataAs<utils::Value>();
        if (data && ctx().hasScreens()) routeChange(*data);
      });
      auto* models = ctx().modelsPtr;
      // Lets the item model find a general by iid without owning the military model; a missing
      // military model gives null.
      model->setGeneralLookup([models](int64_t iid) -> std::shared_ptr<model::GeneralModel> {
        auto military = models->findModelAs<model::MilitaryModel>("Military");
        return military ? military->getGeneralModel(iid) : nullptr;
      });
    }
  }
  // Clears what still points at the item it is given: a compose set using it is emptied and its
  // place among the inlay candidates is freed, so later steps do not offer it.
  auto gone = [this](const std::shared_ptr<ItemModel>& item) {
    if (item->isGem()) checkComposeMaterialGems(item);
    for (auto& gem : mState->mountGems)
      if (gem == item) gem = nullptr;
    // The main screen's data-traffic badge belongs to the operator's screens.
    if (hasContext() && ctx().controllersPtr)
      if (auto cu = ctx().controllers().findControllerAs<CUController>("CU"))
        cu->updateMainLiuLiangView();
  };
  watch<::xp::data::Bag>([this](const ::xp::data::Bag& m) {
    if (auto model = items()) item::applyBag(*model, m);
  });
  watch<::xp::data::BagCell>([this](const ::xp::data::BagCell& m) {
    if (auto model = items()) item::applyBagCell(*model, m);
  });
  watch<::xp::data::Item>([this, gone](const ::xp::data::Item& m) {
    auto model = items();
    if (!model) return;
    item::applyItem(*model, m, gone);
    // Runs after the model is updated, so a screen effect sees the new state. The false marks an
    // item push, which settles advance and compose effects.
    playEffectsFor(m.iid(), false);
  });
  watch<::xp::data::ItemList>([this, gone](const ::xp::data::ItemList& m) {
    if (auto model = items()) item::applyItemList(*model, m, gone);
  });
  watch<::xp::data::Equip>([this](const ::xp::data::Equip& m) {
    auto model = items();
    if (!model) return;
    item::applyEquip(*model, m);
    // A hole that now holds a gem drops its candidate.
    if (mState->mountedEquip && mState->mountedEquip->iid() == m.iid()) {
      if (auto state = model->getEquipModel(m.iid())) {
        for (int hole = 0; hole < HoleCount; ++hole) {
          auto& gem = mState->mountGems[static_cast<size_t>(hole)];
          if (gem && state->gemItemModel(hole)) {
            // Unlocked as well as removed: the stack may have gems left, and chooseMountGem
            // refuses a locked one.
            gem->setLock(false);
            gem = nullptr;
          }
        }
      }
    }
    if (hasContext() && ctx().hasScreens()) updateXiangQianView();
    // The true marks an equipment push, which settles strengthening, refine and inlay effects.
    playEffectsFor(m.iid(), true);
  });
  watch<::xp::data::EquipList>([this](const ::xp::data::EquipList& m) {
    if (auto model = items()) item::applyEquipList(*model, m);
  });
  watch<::xp::data::UseChinaUnicomItemResult>(
      [this](const ::xp::data::UseChinaUnicomItemResult& m) {
        // The field is a result code in which 0 means success.
        const bool success = m.success() == 0;
        if (success) mState->voucher = nullptr;
        // Called for both outcomes and before the screen checks, so it also runs where there are
        // no screens.
        if (onVoucherResult) onVoucherResult(success);
        if (!success) {
          // A refused exchange keeps the voucher, the number and the choices.
          if (inStage<view::item::LiuLiangDuiHuanView>() && mBoxes.simple)
            mBoxes.simple(text("ChinaMobilItemFailTip"));
          return;
        }
        if (!hasContext() || !ctx().hasScreens()) return;
        if (auto* v = inStage<view::item::LiuLiangDuiHuanView>()) {
          updateLiuLiangDuiHuanView();
          v->clearNumber();
          v->showResult(true);
        }
      });
}

// ---- effects on the pushed change -------------------------------------------

void ItemController::expectEffect(Effect effect, int64_t iid) {
  // Called after a request is accepted. Entries are not merged, so the same effect queued twice
  // for one item is kept twice.
  mState->pendingEffects.emplace_back(effect, iid);
}

// Takes the effects that this push settles out of the waiting list, then plays them in the order
// they were queued.
void ItemController::playEffectsFor(int64_t iid, bool equipChange) {
  auto& pending = mState->pendingEffects;
  std::vector<Effect> due;
  for (auto it = pending.begin(); it != pending.end();) {
    const auto [effect, target] = *it;
    // These three show in the equipment's state; the other effects wait for an item push.
    const bool onEquip =
        effect == Effect::Stren || effect == Effect::Refine || effect == Effect::Mount;
    // Kind of push and iid must both fit: strengthening queued for item 7 ignores an item push for
    // 7 and plays on its equipment push. Compose is queued with iid 0, so it takes the next item
    // push whatever its iid.
    const bool matches = onEquip == equipChange && (effect == Effect::Compose || target == iid);
    if (matches) {
      due.push_back(effect);
      // erase returns the entry that follows, so the iterator must not be advanced as well or that
      // entry would be skipped.
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Played only after the walk is finished, because a callback may queue another effect and
  // growing the vector would invalidate the iterator.
  for (Effect effect : due) {
    if (onEffect) onEffect(effect);
    if (hasContext() && ctx().hasScreens()) playScreenEffect(effect, iid);
  }
}

// ---- the bag -------------------------------------------------------------------

std::shared_ptr<ItemModel> ItemController::inBag(int64_t iid, const char* what) const {
  auto model = items();
  auto item = model ? model->getItemModel(iid) : nullptr;
  const auto cell = item ? item->bagCell() : std::nullopt;
  // The item and the bag must agree. If the item claims cell 4 but cell 4 holds another iid, the
  // result is null. A negative cell becomes a huge unsigned number and fails the size check.
  if (!item || !cell || static_cast<size_t>(*cell) >= model->bag().size() ||
      model->bag()[static_cast<size_t>(*cell)] != iid) {
    trace(std::string(what) + ": item " + std::to_string(iid) +
          " no longer lies in the bag; nothing is sent");
    return nullptr;
  }
  return item;
}

// Common path for using, selling and dropping. It finds the item's present cell, lets fill write
// it into the message, since the field differs by request, and sends with that item's push as the
// answer. If the item has left the bag, nothing goes out.
void ItemController::sendAtCell(CostlyRequest& request, int64_t iid, const char* what,
                                const std::function<void(google::protobuf::Message&, int)>& fill,
                                google::protobuf::Message& message) {
  auto item = inBag(iid, what);
  if (!item) return;
  // Cells count from 0 in the model and from 1 in requests, so cell 0 is sent as 1.
  fill(message, *item->bagCell() + 1);
  request.send(message, itemAnswer(iid));
}

// A tap on a closed cell offers to expand the bag up to it; a tap on an open cell uses the item
// there if it can be used.
void ItemController::tapBagCell(int cell) {
  auto model = items();
  if (!model) return;
  auto record = model->cellRecord(cell);
  if (!record) return;
  const int size = static_cast<int>(model->bag().size());
  if (!record->active) {
    // All the closed cells up to the tapped one are bought together. With 30 cells open, tapping
    // index 32 asks for a size of 33, so 3 cells are paid for.
    const int newSize = cell + 1;
    const int added = newSize - size;
    // The bag already reaches this cell, so there is nothing to buy.
    if (added <= 0) return;
    int64_t price = 0;
    if (ctx().tablesPtr) {
      if (const auto* init = ctx().tables().getRecord("initValue", utils::Value(int64_t{0})))
        price = init->get("bagCellPrice").asInt();
    }
    const int cost = saturate(int64_t{added} * price);
    if (cost > gold()) {
      if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(cost);
      return;
    }
    if (!mBoxes.confirm) return;
    mBoxes.confirm(
        StringFomart::formatString(text("BagExpandTip"), cost, newSize, gold()),
        scope().guard([this, newSize] {
          ::xp::req::ExpandBag m;
          m.set_tolen(newSize);
          // The bag's cells reaching the new size.
          mExpand.send(m,
                       CostlyRequest::when<::xp::data::Bag>([newSize](const ::xp::data::Bag& bag) {
                         // A push covers the cells from its offset onwards. With 33 wanted, offset
                         // 30 and 3 items settles the request, while offset 0 and 30 items does
                         // not.
                         return int64_t{bag.offset()} + bag.items_size() >= newSize;
                       }));
        }),
        nullptr);
    return;
  }
  // The cell record can exist for an index beyond the bag list, which must not be indexed there.
  if (cell >= size) return;
  auto item = model->getItemModel(model->bag()[static_cast<size_t>(cell)]);
  if (item && item->itemCanUse()) useBagItem(item);
}

// Chooses the dialogue by the item's usage. Only items in the main bag qualify, and without a
// confirm box nothing starts, not even the voucher screen.
void ItemController::useBagItem(const std::shared_ptr<ItemModel>& item) {
  if (!item || item->bag() != Constants::Bag_Bag || !item->itemCanUse() || !mBoxes.confirm) return;
  const int64_t iid = item->iid();
  // Built once for the gift pack and the ordinary path. It captures the iid, not the item, so the
  // cell is looked up at the moment of sending.
  std::function<void()> sendUse = scope().guard([this, iid] {
    ::xp::req::UseBagItem m;
    sendAtCell(
        mUse, iid, "item use",
        [](google::protobuf::Message& msg, int pos) {
          // The message handed to fill is the UseBagItem declared just above, so the cast matches
          // its real type.
          static_cast<::xp::req::UseBagItem&>(msg).set_pos(pos);
        },
        m);
  });
  switch (item->itemUseGetItem()) {
    case Constants::ItemUsage_LianTongLiuLiang:
      // The exchange needs a phone number, so it opens its own screen and leaves the confirmation
      // to exchangeVoucher.
      showLiuLiangDuiHuan(item);
      return;
    case Constants::ItemUsage_GetItems:
      mBoxes.confirm(StringFomart::formatString(text("GiftOpenTip"), item->itemName()),
                     scope().guard([this, iid, sendUse] {
                       auto fresh = inBag(iid, "gift pack");
                       if (!fresh) return;
                       const auto& lists = fresh->itemUseGetItemNum().asList();
                       // The length of the first list is taken as the cells needed: 4 entries with
                       // 3 empty cells shows the second tip and sends nothing. This is counted
                       // after the player agrees, so it uses the bag as it is then.
                       const int n = lists.empty() ? 0 : static_cast<int>(lists[0].asList().size());
                       if (n > items()->bagEmptyCellCount()) {
                         if (mBoxes.simple)
                           mBoxes.simple(StringFomart::formatString(text("GiftOpenTip2"),
                                                                    fresh->itemName(), n));
                         return;
                       }
                       sendUse();
                     }),
                     nullptr);
      return;
    case Constants::ItemUsage_General:
      // Full counts as reached: 10 generals with a capacity of 10 is refused. The box has no
      // callbacks, so it only informs. If either lookup is unset the limit is not checked here.
      if (generalNumber && generalCapacity && generalNumber() >= generalCapacity()) {
        mBoxes.confirm(text("RecruitOffice_CapacityLimited"), nullptr, nullptr);
        return;
      }
      // With room for another general, the item goes through the ordinary confirmation.
      [[fallthrough]];
    default:
      mBoxes.confirm(StringFomart::formatString(text("ItemUseTip"), item->itemName()), sendUse,
                     nullptr);
  }
}

void ItemController::sellItemAt(int cell) {
  auto model = items();
  // The negative test comes before the cast, which would otherwise turn -1 into a huge index.
  if (!model || cell < 0 || static_cast<size_t>(cell) >= model->bag().size() || !mBoxes.confirm)
    return;
  auto item = model->getItemModel(model->bag()[static_cast<size_t>(cell)]);
  if (!item || !item->sellable()) return;
  // The whole stack is sold: 20 pieces at 50 give 1000. The product is made in 64 bits and clamped
  // only afterwards.
  const int total = saturate(int64_t{item->sellPrice()} * item->pile());
  // The iid is kept instead of the cell, since the stack may move while the box is open;
  // sendAtCell finds where it lies then.
  const int64_t iid = item->iid();
  mBoxes.confirm(
      StringFomart::formatString(text("SellItemTip"), item->pile(), item->itemName(), total),
      scope().guard([this, iid] {
        ::xp::req::SellItem m;
        sendAtCell(
            mSell, iid, "item sale",
            [](google::protobuf::Message& msg, int pos) {
              static_cast<::xp::req::SellItem&>(msg).set_bagpos(pos);
            },
            m);
      }),
      nullptr);
}

void ItemController::dropItemAt(int cell) {
  auto model = items();
  if (!model || cell < 0 || static_cast<size_t>(cell) >= model->bag().size() || !mBoxes.confirm)
    return;
  auto item = model->getItemModel(model->bag()[static_cast<size_t>(cell)]);
  // Unlike a sale, a drop asks only that the cell holds a known item; there is no sellable test.
  if (!item) return;
  const int64_t iid = item->iid();
  mBoxes.confirm(StringFomart::formatString(text("DropItemTip"), item->itemName()),
                 scope().guard([this, iid] {
                   ::xp::req::DropItem m;
                   sendAtCell(
                       mDrop, iid, "item drop",
                       [](google::protobuf::Message& msg, int pos) {
                         static_cast<::xp::req::DropItem&>(msg).set_bagpos(pos);
                       },
                       m);
                 }),
                 nullptr);
}

void ItemController::arrange() {
  auto model = items();
  // An empty bag has nothing to sort. Arranging costs nothing, so it goes out without a box or a
  // request object.
  if (!model || model->bagItemCount() == 0) return;
  send(::xp::req::ArrangeItem());
}

// ---- strengthening, advance, refine -----------------------------------------------

void ItemController::strenEquip(const model::GeneralModel& general, const ItemModel& piece) {
  // The piece must be worn by this very general, because the request names both.
  if (!piece.isEquip() || piece.general() != general.iid()) return;
  // No value means there is no further step, which differs from a step that costs 0.
  const auto cost = piece.nextStrenCost();
  if (!cost) {
    trace("item " + std::to_string(piece.iid()) + " offers no strengthening step");
    return;
  }
  // A piece may not go beyond its general's level: for a general at level 20, a piece at 19 passes
  // and one at 20 is refused.
  if (piece.equipModel()->stren() >= general.level()) {
    if (mBoxes.simple) mBoxes.simple(text("EquipStrenGeneralLvLimit"));
    return;
  }
  if (*cost > money()) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(*cost);
    return;
  }
  ::xp::req::EquipStren m;
  m.set_general(general.iid());
  m.set_equip(piece.iid());
  // Strengthening goes out without a confirmation. The effect is queued only if the send was
  // accepted; otherwise it would wait and play on some later push for this piece.
  if (mStren.send(m, equipAnswer(piece.iid()))) expectEffect(Effect::Stren, piece.iid());
}

// Checks the next template, the general's level, the material, the money and the iron in that
// order, so the player sees the first obstacle. The request is built only after the player agrees.
void ItemController::upgradeEquip(const model::GeneralModel& general, const ItemModel& piece) {
  if (!piece.isEquip() || piece.general() != general.iid() || !mBoxes.confirm) return;
  // Template 0 marks a piece that cannot be advanced.
  if (piece.equipUpgradeTid() == 0) {
    trace("item " + std::to_string(piece.iid()) + " has no next template");
    return;
  }
  // A blank item given only a template id, used to read that template's figures. It first stands
  // for the advanced piece and is later pointed at the material to get its name.
  ItemModel view;
  view.setTid(piece.equipUpgradeTid());
  if (view.equipNeedGeneralLv() > general.level()) {
    mBoxes.confirm(
        StringFomart::formatString(text("EquipUgradeLvLimitedTip"), view.equipNeedGeneralLv()),
        nullptr, nullptr);
    return;
  }
  std::string material;
  // Without a material requirement the text stays empty and the stock is not checked.
  if (piece.equipUpgradeItem() > 0 && piece.equipUpgradeItemNum() > 0) {
    view.setTid(piece.equipUpgradeItem());
    if (items()->getItemNumber(piece.equipUpgradeItem()) < piece.equipUpgradeItemNum()) {
      if (mBoxes.simple)
        mBoxes.simple(StringFomart::formatString(text("EquipUpgradeTip2"), view.itemName()));
      return;
    }
    material = StringFomart::formatString(text("ItemNumber"), piece.equipUpgradeItemNum(),
                                          view.itemName());
  }
  if (money() < piece.equipUpgradeMoney()) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(piece.equipUpgradeMoney());
    return;
  }
  if (iron() < piece.equipUpgradeIron()) {
    if (mBoxes.simple) mBoxes.simple(text("Res_NotEnoughIron"));
    return;
  }
  // The ids are copied because general and piece are references that may no longer be valid when
  // the player answers the box.
  const int64_t generalIid = general.iid(), iid = piece.iid();
  mBoxes.confirm(
      StringFomart::formatString(text("EquipUpgradeTip"), piece.equipUpgradeMoney(),
                                 piece.equipUpgradeIron(), material, piece.itemName(), money(),
                                 iron()),
      scope().guard([this, generalIid, iid] {
        auto fresh = items()->getItemModel(iid);
        // The piece may have been moved to another general or be gone by now, in which case the
        // request would name a wrong pair.
        if (!fresh || fresh->general() != generalIid) {
          trace("advance: item " + std::to_string(iid) + " left its general");
          return;
        }
        ::xp::req::EquipUpgrade m;
        m.set_general(generalIid);
        m.set_equip(iid);
        // The advanced piece replaces the old one: its item changes.
        if (mUpgrade.send(
                m, std::move(itemAnswer(iid)).orWhen<::xp::data::Equip>([iid](const auto& e) {
                  // Either push about this iid settles the request, the item's own or its
                  // equipment state. The effect still waits for the item push.
                  return e.iid() == iid;
                })))
          expectEffect(Effect::Upgrade, iid);
      }),
      nullptr);
}

// Follows the pattern of the advance: checks first, then a box, then a fresh look at the piece
// before sending. The price and the material come from the piece's next refine step.
void ItemController::refineEquip(const model::GeneralModel& general, const ItemModel& piece) {
  if (!piece.isEquip() || piece.general() != general.iid() || !mBoxes.confirm) return;
  if (!piece.canRefineFurther()) {
    trace("item " + std::to_string(piece.iid()) + " offers no refine step");
    return;
  }
  // The level the refine asks for is compared with the level the piece itself requires of a
  // general, not with this general's level.
  if (piece.equipRefineNeedLevel() > piece.equipNeedGeneralLv()) return;
  std::string material;
  // A need of 0 skips the stock check and leaves the material text empty.
  if (const int need = piece.equipNextRefineItemNum(); need > 0) {
    if (items()->getItemNumber(piece.equipRefineItem()) < need) return;
    ItemModel view;
    view.setTid(piece.equipRefineItem());
    material = StringFomart::formatString(text("ItemNumber"), need, view.itemName());
  }
  const int cost = piece.equipNextRefineMoney();
  if (money() < cost) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(cost);
    return;
  }
  const int64_t generalIid = general.iid(), iid = piece.iid();
  mBoxes.confirm(
      StringFomart::formatString(text("EquipRefineTip"), cost, material, piece.itemName(), money()),
      scope().guard([this, generalIid, iid] {
        auto fresh = items()->getItemModel(iid);
        // Repeats the ownership check, since the piece may have changed hands while the box was
        // open.
        if (!fresh || fresh->general() != generalIid) return;
        ::xp::req::EquipRefine m;
        m.set_general(generalIid);
        m.set_equip(iid);
        if (mRefine.send(m, equipAnswer(iid))) expectEffect(Effect::Refine, iid);
      }),
      nullptr);
}

// ---- holes and gems ------------------------------------------------------------------

void ItemController::clearMountGems() {
  for (auto& gem : mState->mountGems) {
    // The lock sits on the gem and not on the slot, so emptying the slot alone would leave the gem
    // unavailable for any hole.
    if (gem) gem->setLock(false);
    gem = nullptr;
  }
}

void ItemController::setMountedEquip(std::shared_ptr<ItemModel> equip) {
  // The candidates were chosen for the previous piece, so they are unlocked and dropped before the
  // new one is set.
  clearMountGems();
  mState->mountedEquip = std::move(equip);
}

std::shared_ptr<ItemModel> ItemController::mountGemAt(int hole) const {
  // A hole number out of range gives null, the same as a hole without a candidate.
  return hole >= 0 && hole < HoleCount ? mState->mountGems[static_cast<size_t>(hole)] : nullptr;
}

// Puts a gem forward for one hole of the current piece; nothing is sent until mountGem. A chosen
// gem is locked, so one stack cannot stand for two holes.
void ItemController::chooseMountGem(int hole, const std::shared_ptr<ItemModel>& gem) {
  if (hole < 0 || hole >= HoleCount || !gem || !gem->isGem() || !mState->mountedEquip) return;
  auto& slot = mState->mountGems[static_cast<size_t>(hole)];
  if (slot == gem) return;
  // A stack already chosen for another hole is marked and cannot be chosen.
  if (gem->lock()) return;
  // The gem being replaced becomes available again before the new one takes its place.
  if (slot) slot->setLock(false);
  slot = gem;
  gem->setLock(true);
}

// Adds up the candidates' prices in 64 bits and clamps the result, so a large sum cannot wrap
// below the money held.
int ItemController::mountCost() const {
  int64_t total = 0;
  for (const auto& gem : mState->mountGems)
    if (gem) total += gem->gemMountCost();
  return saturate(total);
}

void ItemController::mountGem() {
  auto equip = mState->mountedEquip;
  if (!equip || !mBoxes.confirm) return;
  const int total = mountCost();
  // Counted apart from the price, because a total of 0 could also come from gems that cost nothing
  // to inlay.
  bool any = false;
  for (const auto& gem : mState->mountGems) any = any || gem != nullptr;
  if (!any) return;
  if (total > money()) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(total);
    return;
  }
  const int64_t equipIid = equip->iid();
  mBoxes.confirm(StringFomart::formatString(text("GemMountTip"), total, money()),
                 scope().guard([this, equipIid] {
                   if (!items()->getItemModel(equipIid)) return;
                   ::xp::req::MoveItems m;
                   // Reads the candidates as they are when the player agrees. A gem that has left
                   // the bag is passed over and the others still go, all in one request.
                   for (int hole = 0; hole < HoleCount; ++hole) {
                     const auto& gem = mState->mountGems[static_cast<size_t>(hole)];
                     if (!gem) continue;
                     auto fresh = inBag(gem->iid(), "gem inlay");
                     if (!fresh) continue;
                     auto* move = m.add_moveitems();
                     move->set_srcbag(Constants::Bag_Bag);
                     move->set_srcpos(*fresh->bagCell() + 1);
                     move->set_dstbag(Constants::Bag_Equip_Hole);
                     // Holes go out counting from 0, while the bag position above is shifted to
                     // count from 1.
                     move->set_dstpos(hole);
                     move->set_dstparam(equipIid);
                   }
                   // All chosen gems may have left the bag by now, and an empty request would move
                   // nothing.
                   if (m.moveitems_size() == 0) return;
                   if (mMount.send(m, equipAnswer(equipIid))) expectEffect(Effect::Mount, equipIid);
                 }),
                 nullptr);
}

// Takes a gem out of the current piece and back to the bag. It needs enough money and a place for
// the gem, both checked before the box opens.
void ItemController::unmountGem(int hole) {
  auto equip = mState->mountedEquip;
  auto state = equip ? equip->equipModel() : nullptr;
  auto gem = state ? state->gemItemModel(hole) : nullptr;
  if (!gem || !mBoxes.confirm) return;
  const int cost = gem->gemUnmountCost();
  if (cost > money()) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(cost);
    return;
  }
  // Asked by template and not by iid, since the place depends on the kind of gem. A negative
  // answer means no room.
  if (items()->getPileablePos(gem->tid()) < 0) {
    mBoxes.confirm(text("BagFullTip"), nullptr, nullptr);
    return;
  }
  const int64_t equipIid = equip->iid(), gemIid = gem->iid();
  const int tid = gem->tid();
  mBoxes.confirm(StringFomart::formatString(text("GemUnmountTip"), cost, gem->itemName(), money()),
                 scope().guard([this, equipIid, gemIid, tid, hole] {
                   auto st = items()->getEquipModel(equipIid);
                   // The hole must still hold the very gem named in the box; another gem there
                   // would be removed at a price shown for the first.
                   if (!st || st->gem(hole) != gemIid) return;
                   // The cell as the bag is now, not as it was when the box opened.
                   const int cell = items()->getPileablePos(tid);
                   if (cell < 0) {
                     trace("gem removal: the bag has no room now; nothing is sent");
                     return;
                   }
                   ::xp::req::MoveItem m;
                   m.set_srcbag(Constants::Bag_Equip_Hole);
                   m.set_srcpos(hole);
                   m.set_srcparam(equipIid);
                   m.set_dstbag(Constants::Bag_Bag);
                   // The bag cell is shifted to count from 1, while the hole in srcpos stays as it
                   // is.
                   m.set_dstpos(cell + 1);
                   mUnmount.send(m, equipAnswer(equipIid));
                 }),
                 nullptr);
}

// Opens one closed hole for gold. The price comes from the piece's next drill step, not from which
// hole was tapped.
void ItemController::drillGemHole(const std::shared_ptr<ItemModel>& equip, int hole) {
  if (!equip || !equip->isEquip() || hole < 0 || hole >= HoleCount || !mBoxes.confirm) return;
  auto state = equip->equipModel();
  if (!state || state->isHoleActive(hole)) return;
  const auto cost = equip->nextDrillCost();
  // No price means no further hole can be drilled, so the request stops here instead of going out
  // as free.
  if (!cost) {
    trace("item " + std::to_string(equip->iid()) + " has no price for another hole");
    return;
  }
  if (*cost > gold()) {
    if (mBoxes.notEnoughGold) mBoxes.notEnoughGold(*cost);
    return;
  }
  const int64_t iid = equip->iid();
  mBoxes.confirm(StringFomart::formatString(text("EquipDrillTip"), *cost, gold()),
                 scope().guard([this, iid, hole] {
                   auto st = items()->getEquipModel(iid);
                   // The hole may have opened while the box was up; sending again would ask to pay
                   // for a hole that is already there.
                   if (!st || st->isHoleActive(hole)) return;
                   ::xp::req::EquipDrill m;
                   m.set_equip(iid);
                   m.set_hole(hole);
                   mDrill.send(m, equipAnswer(iid));
                 }),
                 nullptr);
}

// ---- composing -------------------------------------------------------------------------

std::shared_ptr<ItemModel> ItemController::composeGemAt(int slot) const {
  return slot >= 0 && slot < ComposeSlots ? mState->composeGems[static_cast<size_t>(slot)]
                                          : nullptr;
}

void ItemController::clearComposeMaterialGems() {
  for (auto& gem : mState->composeGems) gem = nullptr;
}

// Losing one chosen gem empties the whole set, because composeResult accepts only a full one.
void ItemController::checkComposeMaterialGems(const std::shared_ptr<ItemModel>& gem) {
  for (const auto& slot : mState->composeGems) {
    if (slot == gem) {
      clearComposeMaterialGems();
      return;
    }
  }
}

// Fills the compose slots with gems of one template, one unit per slot: the tapped stack first,
// then other stacks of the same kind in the bag.
void ItemController::chooseComposeGem(const std::shared_ptr<ItemModel>& gem) {
  if (!gem || !gem->isGem()) return;
  auto& slots = mState->composeGems;
  // The set already holds this kind, so tapping another stack of it changes nothing.
  if (slots[0] && slots[0]->tid() == gem->tid()) return;
  size_t filled = 0;
  // A stack of 2 takes two slots, both pointing at the same item.
  for (int unit = 0; unit < gem->pile() && filled < slots.size(); ++unit) slots[filled++] = gem;
  for (const auto& entry : items()->bagGemListCollection()->items()) {
    auto other = std::static_pointer_cast<ItemModel>(entry);
    // The tapped stack was counted above; taking it again would promise more gems than it has.
    if (other == gem || other->tid() != gem->tid()) continue;
    for (int unit = 0; unit < other->pile() && filled < slots.size(); ++unit)
      slots[filled++] = other;
  }
  // Slots that could not be filled are emptied, so gems of an earlier kind do not stay behind.
  // composeResult then gives 0.
  for (; filled < slots.size(); ++filled) slots[filled] = nullptr;
}

// Gives the template of the gem to be made, or 0 when nothing can be composed. Each slot must be
// filled with the same kind, and that kind's recipe must ask for exactly ComposeSlots gems.
int ItemController::composeResult() const {
  const auto& slots = mState->composeGems;
  if (!slots[0]) return 0;
  for (const auto& slot : slots)
    if (!slot || slot->tid() != slots[0]->tid()) return 0;
  const int result = slots[0]->gemComposeResult();
  return result > 0 && slots[0]->gemComposeNum() == ComposeSlots ? result : 0;
}

void ItemController::composeGems() {
  if (composeResult() == 0) return;
  // A copy, so the gems stay alive and the set stays the same for the rest of the method even if
  // the chosen slots are cleared.
  const auto slots = mState->composeGems;
  const int cost = slots[0]->gemComposeCost();
  if (cost > money()) {
    if (mBoxes.notEnoughMoney) mBoxes.notEnoughMoney(cost);
    return;
  }
  ::xp::req::GemCompose m;
  m.set_tid(slots[0]->tid());
  for (const auto& gem : slots) {
    // One position goes out per slot, so a stack of 2 in cell 5 is listed as 6 twice. If any gem
    // has left the bag, nothing is sent, since a partial set cannot be composed.
    auto fresh = inBag(gem->iid(), "gem compose");
    if (!fresh) return;
    m.add_poslist(*fresh->bagCell() + 1);
  }
  // The gems used up, or the gem they make, show as items of those kinds.
  if (mCompose.send(m, itemOfTemplates(slots[0]->tid(), composeResult())))
    expectEffect(Effect::Compose, 0);
}

// ---- the data-traffic voucher ----------------------------------------------------------------

void ItemController::setVoucher(std::shared_ptr<ItemModel> item) {
  // Remembers the voucher that exchangeVoucher will spend. It stays until it is replaced or a
  // successful result clears it.
  mState->voucher = std::move(item);
}

// The number and network choice are copied into the callback, so the request carries what the box
// showed even if the fields change meanwhile.
void ItemController::exchangeVoucher(const std::string& mobileNo, int netType) {
  auto item = mState->voucher;
  if (!item || !mBoxes.confirm) return;
  const int64_t iid = item->iid();
  mBoxes.confirm(StringFomart::formatString(text("ChinaMobilItemTip2"), mobileNo),
                 scope().guard([this, iid, mobileNo, netType] {
                   // Another voucher may have been set, or this one spent, while the box was open.
                   if (!mState->voucher || mState->voucher->iid() != iid) return;
                   auto fresh = inBag(iid, "voucher exchange");
                   if (!fresh) return;
                   ::xp::req::UserChinaUnicomItem m;
                   m.set_pos(*fresh->bagCell() + 1);
                   m.set_mobileno(mobileNo);
                   // For other values the field is left unset instead of being sent as it is.
                   if (netType == 2 || netType == 3) m.set_nettype(netType);
                   // Its result answers nothing else.
                   mVoucher.send(m, CostlyRequest::when<::xp::data::UseChinaUnicomItemResult>(
                                        [](const auto&) { return true; }));
                 }),
                 nullptr);
}

}  // namespace quorvel::controller
