// The item controller: the bag's requests, strengthening, advance, refine,
// holes, inlay, compose and the voucher, each named by what the bag holds
// when it is sent, once per press, with its effect on the pushed change.
#include "client/controller/ItemController.h"

#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "client/Constants.h"
#include "client/model/GeneralModel.h"
#include "client/model/ModelManager.h"
#include "client/utils/DataTable.h"
#include "platform/runtime/Runtime.h"
#include "support/TestContext.h"
#include "xp/req.pb.h"

namespace quorvel::testing::items {
namespace {

using controller::ItemController;
using model::GeneralModel;
using model::ItemModel;
using model::ItemSystemModel;
using model::Model;

// Only the item model is registered. Gold, money, iron and the general's data reach the controller
// through the fixture's hooks and arguments.
model::ModelRegistry registry() {
  model::ModelRegistry r;
  r.emplace("ItemSystem", model::modelFactory<ItemSystemModel>("ItemSystem"));
  return r;
}

// Kept apart from the item tables because only the price of a bag cell is needed here, 10 gold
// each. It is static, so the pointer the fixture hands to the context stays valid through each
// test.
const utils::DataTable& controllerTables() {
  static const utils::DataTable table("<initValue>\r\n[id:int,bagCellPrice:int]\r\n{0;10}\r\n");
  return table;
}

// Each box, effect and resource count is replaced by a plain member, so a test sets the resources,
// calls the controller and reads what it asked, sent or played.
struct ItemControllerTest : ::testing::Test {
  ItemControllerTest() {
    context.ctx.modelsPtr = &models;
    context.ctx.tablesPtr = const_cast<utils::DataTable*>(&controllerTables());
    ctl = context.make<ItemController>();
    controller::military::Boxes b;
    b.confirm = [this](const std::string& t, std::function<void()> ok, std::function<void()>) {
      asked.push_back(t);
      oks.push_back(std::move(ok));
    };
    // The prefixes tell the kinds of box apart in one list: a bare text came from a confirm box
    // and has an OK, while simple, gold and money boxes have none.
    b.simple = [this](const std::string& t) { asked.push_back("simple:" + t); };
    b.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    b.notEnoughMoney = [this](int n) { asked.push_back("money:" + std::to_string(n)); };
    ctl->setBoxes(b);
    // The hooks read the members when they are called, so a test can change gold, money or iron
    // between two presses without setting up the controller again.
    ctl->goldHeld = [this] { return gold; };
    ctl->moneyHeld = [this] { return money; };
    ctl->ironHeld = [this] { return iron; };
    ctl->onEffect = [this](ItemController::Effect e) { effects.push_back(e); };
    // Built by hand and not stored in a military model. Its iid of 500 is the number passed with
    // the worn pieces in the tests and the one expected in the strengthening request.
    general = Model::create<GeneralModel>("generalMain_500");
    utils::Value::Record g;
    g["iid"] = utils::Value(int64_t{500});
    g["level"] = utils::Value(10);
    general->setValues(g);
  }
  std::shared_ptr<ItemSystemModel> items() { return models.itemSystemModel(); }
  void push(const google::protobuf::Message& m) { context.source.deliverCopy(m); }
  // Presses OK on the newest box and forgets the older ones. The callback is copied and the list
  // cleared before it runs, so a box that it opens in turn can record its own OK. A failed
  // assertion here leaves only this helper, not the test.
  void ok() {
    ASSERT_FALSE(oks.empty());
    auto fn = oks.back();
    oks.clear();
    if (fn) fn();
  }
  // Pushes a piece's state with all of its fields set. The holes value is a bit mask: 1 is the
  // first hole, 3 the first two, 7 all three.
  void equip(int64_t iid, int stren, int holes = 0, int refine = 0) {
    ::xp::data::Equip e;
    e.set_iid(iid);
    e.set_stren(stren);
    e.set_holenum(holes);
    e.set_refine(refine);
    push(e);
  }
  void remove(int64_t iid) {
    ::xp::data::Item m;
    m.set_iid(iid);
    // A tid of 0 tells the client that the item no longer exists.
    m.set_tid(0);
    push(m);
  }

  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  utils::TextTable text = texts();
  // Points at text, so it has to be declared after it. The controller comes after the context and
  // the models for the same reason: it is then destroyed before them.
  model::TableSource::Use use{&tables(), &text};
  TestContext context;
  model::ModelManager models{registry()};
  std::shared_ptr<ItemController> ctl;
  std::shared_ptr<GeneralModel> general;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> oks;
  std::vector<ItemController::Effect> effects;
  int64_t gold = 1000, money = 100000, iron = 100000;
};

TEST_F(ItemControllerTest, ALockedCellBuysEveryCellUpToIt) {
  push(emptyBag(40));
  struct Case {
    int cell;
    int64_t goldHeld;
    const char* asked;
    int toLen;
  };
  // Cells are tapped by position from 0, while the request carries a length. With 40 cells open,
  // cell 40 is the first locked one and needs a length of 41. Cell 99 needs 100, which is 60 new
  // cells at 10 gold, or 600. With 599 held the box names the whole cost.
  const Case cases[] = {{40, 1000, "BagExpandTip", 41},
                        {99, 1000, "BagExpandTip", 100},
                        {99, 600, "BagExpandTip", 100},  // exactly the cost
                        {99, 599, "gold:600", 0}};
  for (const Case& c : cases) {
    asked.clear();
    context.sent.clear();
    gold = c.goldHeld;
    ctl->tapBagCell(c.cell);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], c.asked) << c.cell;
    // The gold box has no OK to press, so the case ends here.
    if (c.toLen == 0) continue;
    ok();
    auto sent = context.sentOf<::xp::req::ExpandBag>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->tolen(), c.toLen);
    // Refused, as its generic answer says: settled, the bag as it was.
    ::xp::data::ReqResult refused;
    // The generic answer names the request it belongs to by its type. It ends the pending
    // purchase, so the next case can send its own.
    refused.set_reqtype(::xp::req::ExpandBag::default_instance().type());
    push(refused);
  }
}

TEST_F(ItemControllerTest, ASaleAtOkNamesTheItemWhereItLiesThen) {
  push(bag({11, 12, 0}));
  push(item(11, 6001, 1, 1, 5));
  push(item(12, 6003, 1, 2));
  // Positions given to the controller count from 0, while the cell numbers in messages count from
  // 1, so this is item 11 in cell 1.
  ctl->sellItemAt(0);
  ASSERT_EQ(asked.size(), 1u);
  // The server arranged the bag before OK: 11 now lies in cell 3.
  push(bag({12, 0, 11}));
  push(item(11, 6001, 1, 3, 5));
  ok();
  auto sent = context.sentOf<::xp::req::SellItem>();
  ASSERT_EQ(sent.size(), 1u);
  // Cell 1 would now sell item 12. The request has to look the item up again when OK is pressed.
  EXPECT_EQ(sent[0]->bagpos(), 3);
  // Sold and gone before OK: nothing is sent, not cell 1.
  context.sent.clear();
  push(item(11, 6001, 1, 3, 5));  // settles the first sale
  // After the rearrangement position 0 holds item 12, the one removed before its OK.
  ctl->dropItemAt(0);
  remove(12);
  ok();
  EXPECT_TRUE(context.sentOf<::xp::req::DropItem>().empty());
}

TEST_F(ItemControllerTest, ASecondSaleWaitsForThePush) {
  push(bag({11}));
  push(item(11, 6001, 1, 1, 5));
  ctl->sellItemAt(0);
  ok();
  // The second press still opens its box. It is the OK that sends nothing, because the first sale
  // has no answer yet.
  ctl->sellItemAt(0);
  ok();
  EXPECT_EQ(context.sentOf<::xp::req::SellItem>().size(), 1u);
  // The pile falling from 5 to 4 is the answer to the first sale and makes room for the next.
  push(item(11, 6001, 1, 1, 4));
  ctl->sellItemAt(0);
  ok();
  EXPECT_EQ(context.sentOf<::xp::req::SellItem>().size(), 2u);
  // An unsellable item asks nothing.
  push(bag({13}));
  push(item(13, 6002, 1, 1));
  asked.clear();
  ctl->sellItemAt(0);
  EXPECT_TRUE(asked.empty());
}

TEST_F(ItemControllerTest, AGiftPackNeedsAFreeCellPerContent) {
  // The pack needs three free cells while it still occupies its own, so the bag holds the pack
  // plus the given number of empty cells.
  for (auto [free, sends] : {std::pair{3, true}, std::pair{2, false}}) {
    items()->reset();
    context.sent.clear();
    asked.clear();
    ::xp::data::Bag b;
    b.add_items(21);
    for (int i = 0; i < free; ++i) b.add_items(0);
    push(b);
    push(item(21, 6001, 1, 1));
    ctl->tapBagCell(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "GiftOpenTip");
    // Space is tested at OK, not at the tap: with two free cells the question still appears first,
    // and the refusal follows it in a second box.
    ok();
    EXPECT_EQ(context.sentOf<::xp::req::UseBagItem>().size(), sends ? 1u : 0u) << free;
    if (!sends) {
      EXPECT_EQ(asked.back(), "simple:GiftOpenTip2");
    }
    // Answers the request that was sent, so that it does not hold up the next round.
    push(item(21, 6001, 1, 1));
  }
}

TEST_F(ItemControllerTest, AGeneralItemAtFullCapacityIsRefusedBeforeAnyConfirmation) {
  push(bag({22}));
  push(item(22, 6005, 1, 1));
  // Five generals of five places is full and four is not. When full, the capacity text is the only
  // box, with no question before it.
  for (auto [generals, asks] :
       {std::pair{5, "RecruitOffice_CapacityLimited"}, std::pair{4, "ItemUseTip"}}) {
    asked.clear();
    ctl->generalCapacity = [] { return 5; };
    // The number is copied into the lambda, which stays in the controller after the loop variable
    // is gone.
    ctl->generalNumber = [n = generals] { return n; };
    ctl->tapBagCell(0);
    EXPECT_EQ(asked, std::vector<std::string>{asks}) << generals;
  }
  // The OK left by the second round, where one place was free.
  ok();
  EXPECT_EQ(context.sentOf<::xp::req::UseBagItem>().size(), 1u);
}

TEST_F(ItemControllerTest, StrengtheningRefusesInOrderAndPlaysOnThePush) {
  push(item(31, 2001, 2, 1, 1, 500));
  // The item is known but no Equip message has given its strength, so no price can be chosen and
  // the press does nothing.
  ctl->strenEquip(*general, *items()->getItemModel(31));
  EXPECT_TRUE(context.sent.empty());  // no state: no step
  struct Case {
    // The asked field has three meanings: null for neither box nor request, an empty string for a
    // request sent at once, and any other text for the box expected.
    int stren, level;
    int64_t money;
    const char* asked;  // empty: sent
  };
  // The level is tested before the money, and strength 3 is too much for a general of level 3. The
  // step from 3 costs 40, so 39 is refused and 40 passes.
  const Case cases[] = {{3, 3, 100000, "simple:EquipStrenGeneralLvLimit"},
                        {3, 10, 39, "money:40"},
                        {3, 10, 40, ""},
                        {4, 10, 100000, nullptr}};  // past the four prices: no step
  for (const Case& c : cases) {
    equip(31, c.stren);
    asked.clear();
    context.sent.clear();
    effects.clear();
    // Carries the level alone. The general's iid from the fixture stays, as the request below
    // still names 500.
    utils::Value::Record g;
    g["level"] = utils::Value(c.level);
    general->setValues(g);
    money = c.money;
    ctl->strenEquip(*general, *items()->getItemModel(31));
    if (!c.asked) {
      EXPECT_TRUE(asked.empty() && context.sent.empty()) << c.stren;
    } else if (*c.asked) {
      EXPECT_EQ(asked, std::vector<std::string>{c.asked});
      EXPECT_TRUE(context.sent.empty());
    } else {
      auto sent = context.sentOf<::xp::req::EquipStren>();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0]->general(), 500);
      EXPECT_EQ(sent[0]->equip(), 31);
      EXPECT_TRUE(effects.empty());  // not before the answer
      // There is no confirm box to absorb a double press here, so the pending request itself must
      // block the second one.
      ctl->strenEquip(*general, *items()->getItemModel(31));
      EXPECT_EQ(context.sentOf<::xp::req::EquipStren>().size(), 1u);  // once per press
      // The effect waits for the server to push the higher strength. Sending the request alone
      // plays nothing.
      equip(31, c.stren + 1);
      EXPECT_EQ(effects, std::vector{ItemController::Effect::Stren});
      equip(31, c.stren);
    }
  }
}

TEST_F(ItemControllerTest, AdvanceRefusesLevelThenMaterialThenMoneyThenIron) {
  push(item(41, 2001, 2, 1, 1, 500));
  push(item(42, 6003, 1, 1, 1));
  struct Case {
    int level, material;
    int64_t money, iron;
    std::string asked;
  };
  // The next template (2002) asks for level 100.
  const Case cases[] = {{99, 0, 0, 0, "EquipUgradeLvLimitedTip"},
                        {100, 1, 0, 0, "simple:EquipUpgradeTip2"},
                        {100, 2, 999, 0, "money:1000"},
                        {100, 2, 1000, 499, "simple:Res_NotEnoughIron"},
                        {100, 2, 1000, 500, "EquipUpgradeTip"}};
  for (const Case& c : cases) {
    asked.clear();
    utils::Value::Record g;
    g["level"] = utils::Value(c.level);
    general->setValues(g);
    push(item(42, 6003, 1, 1, c.material));
    money = c.money;
    iron = c.iron;
    ctl->upgradeEquip(*general, *items()->getItemModel(41));
    EXPECT_EQ(asked, std::vector<std::string>{c.asked}) << c.level << " " << c.money;
  }
  // The level case also left an OK, since its text went through a confirm box. Only the newest
  // one, for the complete row, is run.
  ok();
  EXPECT_EQ(context.sentOf<::xp::req::EquipUpgrade>().size(), 1u);
  // The advanced piece has no next template: nothing is asked or sent.
  push(item(41, 2002, 2, 1, 1, 500));
  asked.clear();
  ctl->upgradeEquip(*general, *items()->getItemModel(41));
  EXPECT_TRUE(asked.empty());
}

TEST_F(ItemControllerTest, RefineNeedsGradeMaterialAndAPricedStep) {
  push(item(51, 2001, 2, 1, 1, 500));  // grade 60
  push(item(52, 2002, 2, 2, 1, 500));  // grade 100
  push(item(53, 6003, 1, 1, 2));
  struct Case {
    int64_t iid;
    int refine;
    int64_t money;
    std::string asked;
  };
  // Only a missing sum of money is explained in a box; a low grade, too little material or a step
  // past the lists stays silent. The first step opens the confirm box, and the second stops at 199
  // because it costs 200.
  const Case cases[] = {{51, 0, 100000, ""},  // grade 60 < 80
                        {52, 0, 100000, "EquipRefineTip"},
                        {52, 1, 199, "money:200"},
                        {52, 2, 100000, ""},   // three units, two held
                        {52, 6, 100000, ""}};  // past the lists
  for (const Case& c : cases) {
    asked.clear();
    equip(c.iid, 0, 0, c.refine);
    money = c.money;
    ctl->refineEquip(*general, *items()->getItemModel(c.iid));
    EXPECT_EQ(asked.empty() ? "" : asked[0], c.asked) << c.iid << " r" << c.refine;
  }
}

TEST_F(ItemControllerTest, InlayMovesEveryCandidateInHoleOrder) {
  push(bag({0, 0, 0, 0, 61, 62}));
  push(item(60, 2002, 2, 1, 1, 500));
  push(item(61, 3001, 1, 5, 5));
  push(item(62, 3002, 1, 6, 1));
  // A mask of 7 opens all three holes.
  equip(60, 0, 7);
  ctl->setMountedEquip(items()->getItemModel(60));
  // Hole 2 is filled before hole 1, yet the request must list hole 1 first, so the order of
  // choosing may not leak into it.
  ctl->chooseMountGem(2, items()->getItemModel(62));
  ctl->chooseMountGem(1, items()->getItemModel(61));
  // One stack can stand in only one hole at a time, even though this one has five units.
  ctl->chooseMountGem(0, items()->getItemModel(61));  // already hole 1's: refused
  EXPECT_EQ(ctl->mountGemAt(0), nullptr);
  // The cost covers both chosen gems together.
  EXPECT_EQ(ctl->mountCost(), 300);
  ctl->mountGem();
  ASSERT_EQ(asked, std::vector<std::string>{"GemMountTip"});
  ok();
  auto sent = context.sentOf<::xp::req::MoveItems>();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0]->moveitems_size(), 2);
  const auto& first = sent[0]->moveitems(0);
  // Cell index 4 into the second hole.
  EXPECT_EQ(std::vector<int>({first.srcbag(), first.srcpos(), first.dstbag(), first.dstpos()}),
            std::vector<int>({1, 5, 3, 1}));
  // The gem leaves the bag, which needs no owner, so the source parameter stays unset. The
  // destination parameter names the piece that receives the gem.
  EXPECT_FALSE(first.has_srcparam());
  EXPECT_EQ(first.dstparam(), 60);
  EXPECT_EQ(sent[0]->moveitems(1).dstpos(), 2);
  EXPECT_TRUE(effects.empty());
  // The state shows the gems: the candidates go, the effect plays.
  push(item(62, 3002, 3, 2));
  ::xp::data::Equip e;
  e.set_iid(60);
  // The field counts holes from 1, so this is hole 2 of the controller. Its candidate is cleared
  // because the piece now holds the gem.
  e.set_gem3(62);
  push(e);
  EXPECT_EQ(ctl->mountGemAt(2), nullptr);
  EXPECT_EQ(effects, std::vector{ItemController::Effect::Mount});
}

TEST_F(ItemControllerTest, DrillingIsOfferedOnlyWithAPrice) {
  push(item(70, 2001, 1, 1));  // two drill prices
  // Without a pushed state it is unknown which holes are open, so nothing is offered.
  ctl->drillGemHole(items()->getItemModel(70), 0);
  EXPECT_TRUE(asked.empty());  // no state yet
  struct Case {
    int holes, hole;
    int64_t gold;
    std::string asked;
  };
  // The price goes by how many holes are already drilled, not by which one is tapped. Hole 2 costs
  // 100 when one hole is open, as it is the second drilling, but has no price when two are open,
  // as it would be the third.
  const Case cases[] = {{0, 0, 1000, "EquipDrillTip"},
                        {1, 0, 1000, ""},  // drilled already
                        {1, 2, 99, "gold:100"},
                        {3, 2, 1000, ""}};  // no third price
  for (const Case& c : cases) {
    asked.clear();
    equip(70, 0, c.holes);
    gold = c.gold;
    ctl->drillGemHole(items()->getItemModel(70), c.hole);
    EXPECT_EQ(asked.empty() ? "" : asked[0], c.asked) << c.holes << "/" << c.hole;
  }
}

TEST_F(ItemControllerTest, ComposeFillsFromTheChosenStackFirstAndSendsOnlyWhatItShows) {
  struct Case {
    std::vector<std::pair<int, int>> stacks;  // (cell number, units) of template 3001
    size_t chosen;
    std::vector<int> cells;  // sent; empty: the button stays disabled
  };
  // Three units are needed. The chosen stack is used up first and the others fill the rest: from
  // cell 9 with two units and cell 4 with one comes 9, 9, 4. Two stacks of one unit make only two,
  // so nothing can be sent.
  const Case cases[] = {
      {{{7, 5}}, 0, {7, 7, 7}}, {{{4, 1}, {9, 2}}, 1, {9, 9, 4}}, {{{4, 1}, {9, 1}}, 0, {}}};
  for (const Case& c : cases) {
    items()->reset();
    // The slots belong to the controller and not to the item model, so resetting the model is
    // followed by emptying them too.
    ctl->clearComposeMaterialGems();
    context.sent.clear();
    push(emptyBag(10));
    for (size_t i = 0; i < c.stacks.size(); ++i) {
      ::xp::data::BagCell cell;
      // Sets a single cell of the ten empty ones, so the stacks can lie apart from each other.
      cell.set_pos(c.stacks[i].first);
      cell.set_iid(80 + static_cast<int64_t>(i));
      push(cell);
      push(item(80 + static_cast<int64_t>(i), 3001, 1, c.stacks[i].first, c.stacks[i].second));
    }
    ctl->chooseComposeGem(items()->getItemModel(80 + static_cast<int64_t>(c.chosen)));
    EXPECT_EQ(ctl->composeResult() != 0, !c.cells.empty());
    // Called even when no result is shown, to prove that the call itself refuses and not only the
    // button.
    ctl->composeGems();
    auto sent = context.sentOf<::xp::req::GemCompose>();
    ASSERT_EQ(sent.size(), c.cells.empty() ? 0u : 1u);
    if (c.cells.empty()) continue;
    EXPECT_EQ(std::vector<int>(sent[0]->poslist().begin(), sent[0]->poslist().end()), c.cells);
    // The request names the template being used up, not the one it turns into.
    EXPECT_EQ(sent[0]->tid(), 3001);
  }
  // A template without a result fills the slots and shows no result.
  items()->reset();
  push(bag({90}));
  push(item(90, 3002, 1, 1, 3));
  ctl->chooseComposeGem(items()->getItemModel(90));
  // Three units fill the slots up to the last, so the missing result comes from the template and
  // not from too few gems.
  EXPECT_NE(ctl->composeGemAt(2), nullptr);
  EXPECT_EQ(ctl->composeResult(), 0);
}

TEST_F(ItemControllerTest, EachScreensIconBatchNamesTheItemsItsFlagsChoose) {
  push(bag({11, 12, 13, 14}));
  push(item(11, 3001, 1, 1, 5));  // a gem stack in the bag
  push(item(12, 6002, 1, 2));     // two tokens sharing one icon
  push(item(13, 6002, 1, 3));
  push(item(14, 2001, 1, 4));          // a sword in the bag
  push(item(15, 2003, 2, 2, 1, 500));  // armour worn by a general
  push(item(16, 3002, 3, 0));          // a gem in a hole
  auto icon = [](int n) { return ItemModel::iconNameOf(n); };
  struct Case {
    uint32_t flag;
    std::vector<int> icons;  // after the empty icon
  };
  // An item is listed when any of the given flags chooses it, bag items in cell order and worn
  // pieces after them. Items with the same icon are listed again, not merged. The gem in a hole,
  // 3002, is chosen by none of these flags.
  const Case cases[] = {
      {Constants::PreResFlag_BagItemIcon, {3001, 6002, 6002, 2001}},
      {Constants::PreResFlag_BagGemIcon, {3001}},
      {Constants::PreResFlag_BagEquipIcon, {2001}},
      {Constants::PreResFlag_AllEquipIcon, {2001, 2003}},
      {Constants::PreResFlag_AllEquipIcon | Constants::PreResFlag_BagGemIcon, {3001, 2001, 2003}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> want{icon(0)};
    for (int n : c.icons) want.push_back(icon(n));
    EXPECT_EQ(ctl->bagItemIconNames(c.flag), want) << c.flag;
  }
}

TEST_F(ItemControllerTest, TheVoucherGoesOutForItsCurrentCellWithoutTracingTheNumber) {
  push(bag({0, 95}));
  push(item(95, 6061, 1, 2));
  ctl->tapBagCell(1);
  EXPECT_TRUE(asked.empty());  // no box before the exchange screen
  // Tapping the voucher only makes it the current one; the exchange is asked about later, when a
  // number is given.
  ASSERT_EQ(ctl->voucher(), items()->getItemModel(95));
  // Has to start before the number is handed over, so that it sees each trace written while the
  // exchange is asked, sent and answered.
  platform::runtime::TraceCapture traces;
  ctl->exchangeVoucher("13001001234", 3);
  // The voucher moves from cell 2 to cell 1 while the box is open, and the request must carry the
  // new cell.
  push(bag({95, 0}));
  push(item(95, 6061, 1, 1));
  ok();
  auto sent = context.sentOf<::xp::req::UserChinaUnicomItem>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->pos(), 1);
  EXPECT_EQ(sent[0]->mobileno(), "13001001234");
  EXPECT_EQ(sent[0]->nettype(), 3);
  ::xp::data::UseChinaUnicomItemResult result;
  result.set_success(0);
  push(result);
  remove(95);
  // Once the item has left the bag the controller no longer holds a current voucher.
  EXPECT_EQ(ctl->voucher(), nullptr);
  for (const auto& line : traces.lines()) EXPECT_EQ(line.find("13001001234"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::testing::items
