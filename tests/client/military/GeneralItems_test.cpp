// The general's items on the real screens: the strengthening screen's cycle
// of attribute items and its effect on the pushed change, equipping from the
// general screen's bag list, skill books and take-off boxes that act on what
// the press chose, worn items' bonuses, and the items deification counts.
#include <gtest/gtest.h>

#include "MilitaryFixture.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/item/ItemSync.h"
#include "client/item/ItemFixture.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/TableSource.h"
#include "client/view/military/WuJiangFengShenView.h"
#include "client/view/military/WuJiangQiangHuaView.h"
#include "client/view/military/WuJiangView.h"
#include "client/view/msg/BoxFixture.h"

namespace military_test {
namespace {

using namespace quorvel::view::military;

// Generals as in the military tables; 2001 a sword (force 30, level 5),
// 2003 armour asking level 20, 4001 a skill book asking level 2 and 4002 one
// asking level 9; 6101-6103 command, force and brains items, 6104 an item
// of another use; 2014 a super general's deification item.
std::string itemTables() {
  return cfg({
      "<general>",
      "[tid:int,name:String,figure:int,type:int,force:int,brains:int,command:int,quality:int,"
      "priceMoney:int,priceGold:int,armyType:int,strenAddPoint:int,strenAddPoint2:int,"
      "fireItem:int,fireItemNum:int,rebirthId:int]",
      "{10001;Guan;12;1;90;40;70;4;1000;0;1;5;2;2001;5;10501}",
      "{10501;Guan Super;112;1;120;50;90;5;0;0;1;0;0;0;0;0}",
      "<superGeneral>",
      "[tid:int,needGeneral:int,strenIncMainAttr:int,strenIncSubAttr:int,strenItem:int,"
      "strenItemNum:int,item:int,itemNum:int,money:int,iron:int,food:int,incMainAttr:int,"
      "incSubAttr:int]",
      "{10501;10001;9;4;6105;2;6105;3;1000;1000;1000;20;10}",
      "<equip>",
      "[id:int,name:String,icon:int,type:int,quality:int,command:int,force:int,brains:int,"
      "strenType:int,needGeneralLv:int]",
      "{2001;Sword;2001;1;2;0;30;0;1;5}",
      "{2003;Armour;2003;2;1;20;0;0;3;20}",
      "<skill>",
      "[id:int,name:String,icon:int,quality:int,type:int,needGeneralLv:int,desc1:String,"
      "desc2:String,desc3:String]",
      "{4001;Tactics;4001;3;4;2;one;two;three}",
      "{4002;Formation;4002;3;4;9;a;b;c}",
      "<item>",
      "[id:int,name:String,icon:int,quality:int,pile:int,getItem:int,numItem]",
      "{6101;Command pill;6101;2;99;8;[5]}",
      "{6102;Force pill;6102;2;99;9;[7]}",
      "{6103;Brains pill;6103;3;99;10;[3]}",
      "{6104;Money bag;6104;1;99;1;[100]}",
      "{6105;Jade;6105;4;99;0;[]}",
      "<itemDesc>",
      "[id:int,desc1:String,desc2:String,desc3:String]",
      "{2001;sharp;;}",
  });
}

struct GeneralItems : box_test::BoxFixture {
  GeneralItems() : tables(itemTables()) {
    models = std::make_unique<model::ModelManager>(model::ModelRegistry{
        {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
        {"System", model::modelFactory<model::SystemModel>("System")},
        {"Military", model::modelFactory<model::MilitaryModel>("Military")},
        {"ItemSystem", model::modelFactory<model::ItemSystemModel>("ItemSystem")}});
    context.ctx.modelsPtr = models.get();
    context.ctx.tablesPtr = &tables;
    military = models->militaryModel();
    items = models->itemSystemModel();
    models->junZhuModel()->setLevel(5);
    ctl = context.make<controller::MilitaryController>();
    controller::military::City city = controller::military::City::standIn(context.ctx);
    city.model = [this] { return building; };
    ctl->setCity(city);
    controller::military::Boxes boxes;
    boxes.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      okActions.push_back(std::move(ok));
    };
    boxes.simple = [this](const std::string& t) { asked.push_back("simple:" + t); };
    ctl->setBoxes(boxes);
    ctl->reset();
    items->setBag(std::vector<int64_t>(10, 0));
  }
  ~GeneralItems() override { ctl.reset(); }

  void push(const google::protobuf::Message& m) { source.deliverCopy(m); }
  void general(int64_t iid, int tid, int level,
               std::function<void(::xp::data::General&)> more = {}) {
    ::xp::data::General g;
    g.set_iid(iid);
    g.set_tid(tid);
    g.set_level(level);
    g.set_force(90);
    g.set_command(70);
    g.set_brains(40);
    if (more) more(g);
    push(g);
  }
  // An item in bag cell `cell` (from 0), or worn by a general when cell < 0.
  void item(int64_t iid, int tid, int cell, int pile = 1, int64_t wearer = 0) {
    const bool inBag = cell >= 0;
    controller::item::applyItem(
        *items, quorvel::testing::items::item(iid, tid, inBag ? Constants::Bag_Bag : 2,
                                              inBag ? cell + 1 : 1, pile, wearer));
    if (inBag) items->setBagCell(cell, iid);
  }
  void gone(int64_t iid, int cell) {
    ::xp::data::Item m;
    m.set_iid(iid);
    m.set_tid(0);
    controller::item::applyItem(*items, m);
    items->setBagCell(cell, 0);
  }
  void openGeneral() {
    ctl->showWuJiangView(0);
    advance(1000);
  }
  template <typename V>
  V* shown() {
    return std::dynamic_pointer_cast<V>(views->getInStageView(V::Key)).get();
  }
  std::shared_ptr<model::ItemModel> bagItem(int64_t iid) { return items->getItemModel(iid); }

  utils::DataTable tables;
  model::TableSource::Use use{&tables, &box_test::packTexts()};
  std::shared_ptr<model::MilitaryModel> military;
  std::shared_ptr<model::ItemSystemModel> items;
  std::shared_ptr<model::Model> building = model::Model::create<model::Model>("Building");
  std::shared_ptr<controller::MilitaryController> ctl;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> okActions;
};

bool mentions(const std::vector<std::string>& asked, const std::string& what) {
  for (const auto& a : asked)
    if (a.find(what) != std::string::npos) return true;
  return false;
}

TEST_F(GeneralItems, StrengtheningCyclesTheBagsAttributeItemsAndPlaysOnThePushedChange) {
  general(1, 10001, 3);
  item(51, 6104, 0);     // another use: never listed
  item(52, 6101, 1, 4);  // command +5
  item(53, 6102, 3);     // force +7
  openGeneral();
  ctl->showWuJiangQiangHuaView();
  advance(1000);
  auto* v = shown<WuJiangQiangHuaView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(ctl->currentQiangHuaItemIid(), 52);  // the first attribute item in bag order
  EXPECT_EQ(v->mLabel_Tongshuai1->text(), "+5");
  EXPECT_EQ(v->mLabel_YongWu1->text(), "");
  EXPECT_EQ(v->mLabel_DaoJuShu->text(), "4");
  EXPECT_TRUE(v->strengthenEnabled());
  // Items arriving while the current one lasts wait for the next rebuild.
  item(54, 6103, 2);
  for (int64_t expected : {53, 52, 53}) {
    ctl->cb_onWuJiangQiangHuaBtnItem();
    EXPECT_EQ(ctl->currentQiangHuaItemIid(), expected);
  }
  EXPECT_EQ(v->mLabel_YongWu1->text(), "+7");
  EXPECT_EQ(v->mLabel_DaoJuShu->text(), "");  // a count of 1 is not written

  ctl->cb_onBtnWuJiangQiangHua();
  ctl->cb_onBtnWuJiangQiangHua();  // once per press while unanswered
  auto sent = context.sentOf<::xp::req::GeneralUseStrenItem>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->general(), 1);
  EXPECT_EQ(sent[0]->item(), 53);
  EXPECT_EQ(v->effectsPlayed(), 0);  // not at the press
  // The force item used up, the general's change arrives.
  gone(53, 3);
  general(1, 10001, 3, [](auto& g) { g.set_force(97); });
  EXPECT_EQ(v->effectsPlayed(), 1);
  EXPECT_EQ(v->lastEffectRow(), WuJiangQiangHuaView::Row_Force);
  EXPECT_EQ(v->mLabel_YongWu->text(), "97");
  // Its successor is the first attribute item left, the late brains item now included.
  EXPECT_EQ(ctl->currentQiangHuaItemIid(), 52);
  gone(52, 1);
  gone(54, 2);
  ctl->updateWuJiangQiangHuaView();
  EXPECT_EQ(ctl->currentQiangHuaItemIid(), 0);
  EXPECT_FALSE(v->strengthenEnabled());
  ctl->cb_onWuJiangQiangHuaBtnItem();  // an empty slot does nothing
  EXPECT_EQ(ctl->currentQiangHuaItemIid(), 0);
}

TEST_F(GeneralItems, EquipmentSelectedInTheBagGoesOnAtOnceUnlessTheLevelIsShort) {
  general(1, 10001, 6);
  item(61, 2001, 4);  // sword, level 5
  item(62, 2003, 5);  // armour, level 20
  openGeneral();
  auto* v = shown<WuJiangView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLabel_Number->text(), "2");
  // Selecting the armour puts it to its own slot: the level it asks is too high.
  v->setSelectedItem(bagItem(62));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Armour"), std::string::npos);
  EXPECT_NE(asked[0].find("20"), std::string::npos);
  // Offered to the weapon slot it does not fit: nothing, the selection kept.
  ctl->cb_setGenearlItem(1);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(context.sentOf<::xp::req::MoveItem>().empty());
  EXPECT_EQ(v->selectedItem(), bagItem(62));
  // The sword, selected as a player does, moves into slot 1 at once.
  v->setSelectedItem(bagItem(61));
  auto moves = context.sentOf<::xp::req::MoveItem>();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->srcbag(), 1);
  EXPECT_EQ(moves[0]->srcpos(), 5);
  EXPECT_EQ(moves[0]->dstbag(), 2);
  EXPECT_EQ(moves[0]->dstpos(), 1);
  EXPECT_EQ(moves[0]->dstparam(), 1);
  EXPECT_EQ(v->selectedItem(), nullptr);
}

TEST_F(GeneralItems, WornPiecesArrivingInAListReachTheOpenGeneral) {
  general(1, 10001, 6, [](auto& g) { g.set_weapon(71); });
  openGeneral();
  auto* v = shown<WuJiangView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLabel_Wuqi->text(), "");
  // The sword among items of other generals and of the bag, written as one.
  ::xp::data::ItemList list;
  for (int64_t iid = 80; iid < 90; ++iid)
    *list.add_items() = quorvel::testing::items::item(iid, 6104, 2, 1, 1, 9);
  *list.add_items() = quorvel::testing::items::item(71, 2001, 2, 1, 1, 1);
  controller::item::applyItemList(*items, list);
  EXPECT_EQ(v->mLabel_Wuqi->text(), "Sword");
  EXPECT_EQ(v->mLab_ShuZi2->text(), "+30");
}

TEST_F(GeneralItems, BoxOKsActOnTheItemOfThePressAndNothingWhenItHasGone) {
  general(1, 10001, 6, [](auto& g) { g.set_weapon(71); });
  item(71, 2001, -1, 1, 1);
  item(72, 4001, 0);  // a skill book of level 2
  item(73, 4002, 1);  // one of level 9
  openGeneral();
  auto* v = shown<WuJiangView>();
  ASSERT_TRUE(v);
  // A worn sword shows in its slot and adds its force to the bonus.
  EXPECT_EQ(v->mLabel_Wuqi->text(), "Sword");
  EXPECT_EQ(v->mLab_ShuZi2->text(), "+30");
  EXPECT_EQ(v->mLabel_YongWu->text(), "60");

  v->setSelectedItem(bagItem(73));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].rfind("simple:", 0), 0u);  // refused for the level, nothing asked
  v->clearBagSelection();
  v->setSelectedItem(bagItem(72));
  ASSERT_EQ(okActions.size(), 1u);
  // The book goes from the bag before the OK (a late OK after a refresh).
  gone(72, 0);
  okActions[0]();
  EXPECT_TRUE(context.sentOf<::xp::req::MoveItem>().empty());

  // Take-off: the box, then the general lost its sword meanwhile: nothing.
  v->clearBagSelection();
  ctl->cb_setGenearlItem(1);
  ASSERT_EQ(okActions.size(), 2u);
  EXPECT_TRUE(mentions(asked, "sharp"));  // the item's description follows the question
  general(1, 10001, 6, [](auto& g) { g.set_weapon(0); });
  okActions[1]();
  EXPECT_TRUE(context.sentOf<::xp::req::MoveItem>().empty());
  // Worn again, a full bag refuses at OK; a free cell takes it.
  general(1, 10001, 6, [](auto& g) { g.set_weapon(71); });
  ctl->cb_setGenearlItem(1);
  items->setBag({73});
  okActions.back()();
  EXPECT_TRUE(context.sentOf<::xp::req::MoveItem>().empty());
  EXPECT_TRUE(mentions(asked, "simple:" + box_test::packTexts().getText("BagFullTip")));
  items->setBag({73, 0, 0});
  ctl->cb_setGenearlItem(1);
  okActions.back()();
  auto moves = context.sentOf<::xp::req::MoveItem>();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]->srcbag(), 2);
  EXPECT_EQ(moves[0]->srcpos(), 1);
  EXPECT_EQ(moves[0]->srcparam(), 1);
  EXPECT_EQ(moves[0]->dstbag(), 1);
  EXPECT_EQ(moves[0]->dstpos(), 2);
}

TEST_F(GeneralItems, DeificationOfASuperGeneralCountsTheHeldItemAndEveryDuplicate) {
  general(1, 10501, 10);
  general(2, 10001, 1, [](auto& g) { g.set_stren(1); });
  general(3, 10001, 1, [](auto& g) { g.set_stren(3); });
  item(81, 6105, 0, 1);
  openGeneral();
  ctl->showWuJiangFengShenView();
  advance(1000);
  auto* v = shown<WuJiangFengShenView>();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->mLabel_DaoJuShu->text(), "2/1");  // owned counts both levels
  EXPECT_EQ(v->itemStren(), 3);
  EXPECT_EQ(v->mLabel_DaoJuShu2->text(), "1/2");
  EXPECT_FALSE(v->mBtn_Talvorin->isEnabled());
  item(82, 6105, 1, 1);
  general(3, 10001, 1);  // any general's change refills it
  EXPECT_EQ(v->mLabel_DaoJuShu2->text(), "2/2");
  EXPECT_TRUE(v->mBtn_Talvorin->isEnabled());
}

}  // namespace
}  // namespace military_test
