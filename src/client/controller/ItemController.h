#pragma once
// The lord's items: applies the server's bag, cell, item and equipment
// messages to the item system model and carries out what the item screens
// ask: enlarging the bag, using, selling, dropping and arranging bag items,
// strengthening, advancing and refining worn equipment, drilling holes,
// inlaying and taking out gems, composing gems and exchanging the operator's
// data-traffic voucher. Every request names its item by what the bag holds
// at the moment it is sent, and goes out once per press until the pushed
// state arrives; the success effects play on that push.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Constants.h"
#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/utils/TextureHold.h"
#include "platform/runtime/Subscription.h"

namespace quorvel::model {
class GeneralModel;
class ItemModel;
class ItemSystemModel;
}  // namespace quorvel::model

namespace quorvel::controller {

class ItemController : public Controller {
 public:
  static constexpr int HoleCount = 3;
  static constexpr int ComposeSlots = 3;
  // The effects that follow a pushed change: the kind of request whose
  // result arrived.
  enum class Effect { Stren, Upgrade, Refine, Mount, Compose };

  explicit ItemController(std::string name = "Item");
  ~ItemController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }
  // Where the success effects play (the open screen's); nothing without one.
  std::function<void(Effect)> onEffect;
  // What the lord holds, read when a request is tested.
  std::function<int64_t()> goldHeld;
  std::function<int64_t()> moneyHeld;
  std::function<int64_t()> ironHeld;
  // The general places and the generals held, for items that yield a general.
  std::function<int()> generalCapacity;
  std::function<int()> generalNumber;

  std::shared_ptr<model::ItemSystemModel> items() const;

  // ---- screens ----
  void showBaoGuoView();
  void updateBaoGuoView();
  void showQiangHuaView();
  void updateQiangHuaView();
  void showShengJieView();
  void updateShengJieView();
  void showRongLianView();
  void updateRongLianView();
  void showXiangQianView();
  void updateXiangQianView();
  void showHeChengView();
  void updateHeChengView();
  void showLiuLiangDuiHuan(const std::shared_ptr<model::ItemModel>& item);
  void updateLiuLiangDuiHuanView();

  // ---- the bag ----
  // A tap on a cell: a locked cell buys the cells up to it, an item is used.
  void tapBagCell(int cell);
  void useBagItem(const std::shared_ptr<model::ItemModel>& item);
  void sellItemAt(int cell);
  void dropItemAt(int cell);
  void arrange();

  // ---- strengthening, advance, refine ----
  void strenEquip(const model::GeneralModel& general, const model::ItemModel& piece);
  void upgradeEquip(const model::GeneralModel& general, const model::ItemModel& piece);
  void refineEquip(const model::GeneralModel& general, const model::ItemModel& piece);

  // ---- holes and gems ----
  void setMountedEquip(std::shared_ptr<model::ItemModel> equip);
  const std::shared_ptr<model::ItemModel>& mountedEquip() const { return mState->mountedEquip; }
  // Makes the gem stack the candidate of the hole (not while it is another
  // hole's candidate).
  void chooseMountGem(int hole, const std::shared_ptr<model::ItemModel>& gem);
  void clearMountGems();
  // A tap on a hole slot of the inlay screen: on the chosen slot, its
  // candidate leaves (unmarked) with the gem list's choice.
  void cb_onGemHoleClick(int hole);
  std::shared_ptr<model::ItemModel> mountGemAt(int hole) const;
  int mountCost() const;
  void mountGem();
  void unmountGem(int hole);
  void drillGemHole(const std::shared_ptr<model::ItemModel>& equip, int hole);

  // ---- icons ----
  // The icons of the player's items that the flags choose (PreResFlag_Bag*,
  // PreResFlag_AllEquipIcon), after the empty icon; an icon shared by several
  // items is named once for each, each name one reference of the batch.
  std::vector<std::string> bagItemIconNames(uint32_t flag) const;
  // Holds those icons in one batch; `loaded` runs once they are in.
  utils::TextureHold preloadBagItemIcons(std::function<void()> loaded,
                                         uint32_t flag = Constants::PreResFlag_BagItemIcon);
  // Gives such a batch back.
  static void releasePreloadBagItemIcons(utils::TextureHold& icons) { icons.release(); }

  // ---- composing ----
  void chooseComposeGem(const std::shared_ptr<model::ItemModel>& gem);
  void clearComposeMaterialGems();
  void checkComposeMaterialGems(const std::shared_ptr<model::ItemModel>& gem);
  std::shared_ptr<model::ItemModel> composeGemAt(int slot) const;
  // The result template when the slots make one: 0 otherwise. The compose
  // button is enabled exactly then, and only then is a request sent.
  int composeResult() const;
  void composeGems();

  // ---- the data-traffic voucher ----
  void setVoucher(std::shared_ptr<model::ItemModel> item);
  const std::shared_ptr<model::ItemModel>& voucher() const { return mState->voucher; }
  // netType 2 or 3, 0 for none chosen.
  void exchangeVoucher(const std::string& mobileNo, int netType);
  // Set when a result of the exchange arrives: true for success.
  std::function<void(bool)> onVoucherResult;

 protected:
  void initEventWatcher() override;

 private:
  struct State {
    std::shared_ptr<model::ItemModel> mountedEquip;
    std::array<std::shared_ptr<model::ItemModel>, HoleCount> mountGems{};
    std::array<std::shared_ptr<model::ItemModel>, ComposeSlots> composeGems{};
    std::shared_ptr<model::ItemModel> voucher;
    // The piece the advance and refine screens work on, and its general.
    std::shared_ptr<model::ItemModel> shengJieEquip;
    std::shared_ptr<model::GeneralModel> shengJieOwner;
    // Effects waiting for the pushed change of their request.
    std::vector<std::pair<Effect, int64_t>> pendingEffects;
    // The icons each screen's opening holds until it closes.
    utils::TextureHold bagIcons, inlayIcons, composeIcons, strenIcons;
  };
  // Opens once the icons are in, taken into `icons` unless held already (a
  // press while they load opens once); at once without an asset store.
  void openWithIcons(utils::TextureHold& icons, const std::function<utils::TextureHold()>& take,
                     std::function<void()> open);
  void openWithBagIcons(utils::TextureHold& icons, uint32_t flag, std::function<void()> open);
  void openQiangHuaView();
  void openBaoGuoView();
  void openXiangQianView();
  void openHeChengView();

  // The item that still lies in the bag under this id, and its cell; null
  // (traced) when it has left the bag.
  std::shared_ptr<model::ItemModel> inBag(int64_t iid, const char* what) const;
  void sendAtCell(CostlyRequest& request, int64_t iid, const char* what,
                  const std::function<void(google::protobuf::Message&, int pos)>& fill,
                  google::protobuf::Message& message);
  void expectEffect(Effect effect, int64_t iid);
  void playEffectsFor(int64_t iid, bool equipChange);
  std::string text(const std::string& key) const;
  void showBagDetails(const std::shared_ptr<model::ItemModel>& item);
  void routeChange(const utils::Value& change);
  // The success effect of a pushed change on the screen that asked for it.
  void playScreenEffect(Effect effect, int64_t iid);
  int64_t gold() const { return goldHeld ? goldHeld() : 0; }
  int64_t money() const { return moneyHeld ? moneyHeld() : 0; }
  int64_t iron() const { return ironHeld ? ironHeld() : 0; }

  military::Boxes mBoxes;
  PerSession<State> mState{this};
  CostlyRequest mExpand;
  CostlyRequest mUse;
  CostlyRequest mSell;
  CostlyRequest mDrop;
  CostlyRequest mStren;
  CostlyRequest mUpgrade;
  CostlyRequest mRefine;
  CostlyRequest mDrill;
  CostlyRequest mMount;
  CostlyRequest mUnmount;
  CostlyRequest mCompose;
  CostlyRequest mVoucher;
};

}  // namespace quorvel::controller
