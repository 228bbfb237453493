// The bag and inlay screens on the real screen manager with the pack's
// layouts and the item controller: every tap on a bag cell reaches the
// controller, the selected one too, while an empty cell takes no selection;
// the hole rows of the details; the description as a read-only field in its
// label's place; a second tap on the chosen hole takes its candidate back;
// each screen's icons held in one batch from before it opens until it closes.
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/ItemController.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/item/ItemSync.h"
#include "client/model/MilitaryModel.h"
#include "client/model/ModelFactory.h"
#include "client/model/SystemModel.h"
#include "client/utils/AssetsManager.h"
#include "client/view/item/BaoGuoView.h"
#include "client/view/item/HeChengView.h"
#include "client/view/item/QiangHuaView.h"
#include "client/view/item/XiangQianView.h"
#include "client/view/msg/BoxFixture.h"
#include "platform/display/AssetFiles.h"

namespace quorvel::testing::items {
namespace {

using view::item::BaoGuoView;
using view::item::XiangQianView;

struct ItemScreens : box_test::BoxFixture {
  ItemScreens() {
    models = std::make_unique<model::ModelManager>(model::ModelRegistry{
        {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
        {"ItemSystem", model::modelFactory<model::ItemSystemModel>("ItemSystem")},
        {"System", model::modelFactory<model::SystemModel>("System")},
        {"Military", model::modelFactory<model::MilitaryModel>("Military")}});
    context.ctx.modelsPtr = models.get();
    controllers = std::make_unique<controller::ControllerManager>(
        &context.ctx,
        controller::ControllerRegistry{
            {"MainViews",
             controller::controllerFactory<controller::MainViewsController>("MainViews")},
            {"Military",
             controller::controllerFactory<controller::MilitaryController>("Military")}});
    context.ctx.controllersPtr = controllers.get();
    context.ctx.tablesPtr = const_cast<utils::DataTable*>(&tables());
    boxes.confirm = [this](const std::string& t, std::function<void()>, std::function<void()>) {
      asked.push_back(t);
    };
    boxes.notEnoughGold = [this](int n) { asked.push_back("gold:" + std::to_string(n)); };
    ctl = context.make<controller::ItemController>();
    ctl->setBoxes(boxes);
    ctl->goldHeld = [] { return int64_t{1000}; };
    bag = models->findModelAs<model::ItemSystemModel>("ItemSystem");
  }
  ~ItemScreens() override {
    ctl.reset();
    context.ctx.assetsManagerPtr = nullptr;
  }

  // An asset store that knows these textures, each an 8-pixel picture.
  void useAssets(const std::vector<std::string>& names) {
    assets = std::make_unique<utils::AssetsManager>();
    assets->packFolder = dir / "assets";
    std::string infos = "<textures>";
    for (const auto& name : names) {
      testassets::writePng(dir / ("assets/icon/" + name + ".png"), 8, 8);
      infos += "<texture name=\"" + name + "\" url=\"assets/icon/" + name + ".png\"/>";
    }
    pugi::xml_document doc;
    doc.load_string((infos + "</textures>").c_str());
    assets->loadTextureInfos(&doc);
    context.ctx.assetsManagerPtr = assets.get();
  }
  std::vector<int> refs(const std::vector<std::string>& names) const {
    std::vector<int> out;
    for (const auto& name : names) out.push_back(assets->textureInfo(name)->ref);
    return out;
  }

  // A 10-cell bag: a usable token in cell 0, iron (not usable) in cell 1,
  // cell 2 empty.
  BaoGuoView* open() {
    ::xp::data::Bag cells;
    for (int64_t id : {11, 12, 0, 0, 0, 0, 0, 0, 0, 0}) cells.add_items(id);
    controller::item::applyBag(*bag, cells);
    controller::item::applyItem(*bag, item(11, 6002, 1, 1));
    controller::item::applyItem(*bag, item(12, 6003, 1, 2));
    ctl->showBaoGuoView();
    advance(1000);
    return dynamic_cast<BaoGuoView*>(views->getInStageView(BaoGuoView::Key).get());
  }
  void tapCell(BaoGuoView& v, int cell) {
    auto* row = v.mList_BaoGuoGeZi->rendererFor(static_cast<size_t>(cell));
    ASSERT_NE(row, nullptr) << cell;
    tap(*row);
  }

  utils::TextTable itemTexts = texts();
  model::TableSource::Use use{&tables(), &itemTexts};
  controller::military::Boxes boxes;
  std::vector<std::string> asked;
  std::shared_ptr<controller::ItemController> ctl;
  std::shared_ptr<model::ItemSystemModel> bag;
  testassets::TempDir dir;
  std::unique_ptr<utils::AssetsManager> assets;
};

TEST_F(ItemScreens, EveryTapOnACellReachesTheBagAndAnEmptyCellTakesNoSelection) {
  auto* v = open();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->selectedIndex(), 0);  // the first occupied cell
  tapCell(*v, 0);                    // already selected: still a use
  EXPECT_EQ(asked, std::vector<std::string>{"ItemUseTip"});
  tapCell(*v, 1);  // not usable: only selected
  EXPECT_EQ(v->selectedIndex(), 1);
  EXPECT_EQ(asked.size(), 1u);
  tapCell(*v, 2);  // empty: nothing, the selection stays
  EXPECT_EQ(v->selectedIndex(), 1);
  EXPECT_EQ(asked.size(), 1u);
  tapCell(*v, 10);  // the first locked cell: one more cell offered
  EXPECT_EQ(v->selectedIndex(), 1);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "BagExpandTip");
  // With the screen closed a cell's tap reaches nothing.
  views->closeView(BaoGuoView::Key);
  advance(1000);
  BaoGuoView::onBagCellClick(0);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(ItemScreens, TheHoleRowsShowTheFirstHolesAndHideTheRest) {
  auto* v = open();
  ASSERT_TRUE(v);
  auto gem = model::Model::create<model::ItemModel>("item_1");
  struct Case {
    int holeNum;
    size_t gems;
    bool title;
    const char* icons[3];  // "" for a hidden row
    bool labels[3];
  };
  const Case cases[] = {
      {0, 0, false, {"", "", ""}, {false, false, false}},
      {2, 1, true, {"Icon_XiangQian_yellow", "Icon_XiangQian_null", ""}, {true, false, false}},
      {5,
       0,
       true,
       {"Icon_XiangQian_null", "Icon_XiangQian_null", "Icon_XiangQian_null"},
       {false, false, false}},
  };
  platform::ui::ImageLoader* images[] = {&v->mImg_BaoGuoXiangQian1.get(),
                                         &v->mImg_BaoGuoXiangQian2.get(),
                                         &v->mImg_BaoGuoXiangQian3.get()};
  platform::ui::Label* names[] = {&v->mLab_BaoGuoXiangQianShuXing1.get(),
                                  &v->mLab_BaoGuoXiangQianShuXing2.get(),
                                  &v->mLab_BaoGuoXiangQianShuXing3.get()};
  platform::ui::Label* values[] = {&v->mLab_BaoGuoXiangQianShuZi1.get(),
                                   &v->mLab_BaoGuoXiangQianShuZi2.get(),
                                   &v->mLab_BaoGuoXiangQianShuZi3.get()};
  for (const Case& c : cases) {
    v->setDetailGems(c.holeNum, std::vector<std::shared_ptr<model::ItemModel>>(c.gems, gem));
    EXPECT_EQ(v->mLab_BaoGuoXiangQian->visible, c.title) << c.holeNum;
    for (int i = 0; i < 3; ++i) {
      const std::string icon = c.icons[i];
      EXPECT_EQ(images[i]->visible, !icon.empty()) << c.holeNum << " row " << i;
      if (!icon.empty()) {
        EXPECT_EQ(images[i]->sourceName(), icon) << c.holeNum << " row " << i;
      }
      EXPECT_EQ(names[i]->visible, c.labels[i]) << c.holeNum << " row " << i;
      EXPECT_EQ(values[i]->visible, c.labels[i]) << c.holeNum << " row " << i;
      EXPECT_EQ(names[i]->text(), "");
      EXPECT_EQ(values[i]->text(), "");
    }
  }
}

TEST_F(ItemScreens, TheDescriptionIsAReadOnlyFieldOfSeveralLinesInItsLabelsPlace) {
  auto* v = open();
  ASSERT_TRUE(v);
  const auto& label = v->mLab_BaoGuoShuoMing.get();
  EXPECT_EQ(label.parent(), nullptr) << "the label is gone";
  auto field = std::dynamic_pointer_cast<platform::ui::TextArea>(
      v->mPanel_BaoGuoXuanZhong->getChildByName("Lab_BaoGuoShuoMing"));
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(field->touchable);
  EXPECT_TRUE(field->wordWrap());
  EXPECT_EQ(field->x, label.x);
  EXPECT_EQ(field->y, label.y);
  EXPECT_EQ(field->getBounds(field.get()).width, label.getBounds(&label).width);
  EXPECT_EQ(field->getBounds(field.get()).height, label.getBounds(&label).height);
  EXPECT_EQ(field->format(), label.format());
  v->setDesc("一\n二\n三");
  EXPECT_EQ(v->desc(), "一\n二\n三");
  EXPECT_GT(field->field().numLines(), 2);
}

TEST_F(ItemScreens, ASecondTapOnTheChosenHoleTakesItsCandidateBack) {
  // A stack of five gems in cell 0; a sword with holes 0 and 1 drilled.
  ::xp::data::Bag cells;
  for (int64_t id : {21, 22, 0, 0}) cells.add_items(id);
  controller::item::applyBag(*bag, cells);
  controller::item::applyItem(*bag, item(21, 3001, 1, 1, 5));
  controller::item::applyItem(*bag, item(22, 2001, 1, 2));
  ::xp::data::Equip holes;
  holes.set_iid(22);
  holes.set_holenum(3);
  controller::item::applyEquip(*bag, holes);
  ctl->showXiangQianView();
  advance(1000);
  auto* v = dynamic_cast<XiangQianView*>(views->getInStageView(XiangQianView::Key).get());
  ASSERT_TRUE(v);
  auto gem = bag->getItemModel(21);
  auto& hole0 = v->mPanel_BaoShiGeZi1.get();
  auto& hole1 = v->mPanel_BaoShiGeZi2.get();
  tap(hole0);
  ASSERT_EQ(v->selectedHoleIndex(), 0);
  v->mList_BaoShi->setSelectedIndex(0);
  ASSERT_EQ(ctl->mountGemAt(0), gem);
  EXPECT_TRUE(gem->lock());
  EXPECT_TRUE(v->mBtn_XiangQian->isEnabled());
  // A tap that chooses the hole keeps its candidate; one on the chosen hole
  // takes it back.
  tap(hole1);
  tap(hole0);
  EXPECT_EQ(v->selectedHoleIndex(), 0);
  EXPECT_EQ(ctl->mountGemAt(0), gem);
  tap(hole0);
  EXPECT_EQ(v->selectedHoleIndex(), 0);
  EXPECT_EQ(ctl->mountGemAt(0), nullptr);
  EXPECT_FALSE(gem->lock());
  EXPECT_EQ(v->mList_BaoShi->selectedIndex(), -1);
  EXPECT_EQ(v->mLab_XiangQianXiaoHao1->text(), "0");
  EXPECT_FALSE(v->mBtn_XiangQian->isEnabled());
  // The stack can be chosen again.
  v->mList_BaoShi->setSelectedIndex(0);
  EXPECT_EQ(ctl->mountGemAt(0), gem);
}

TEST_F(ItemScreens, EachScreenHoldsItsIconsFromBeforeItOpensUntilItCloses) {
  auto icon = [](int n) { return model::ItemModel::iconNameOf(n); };
  const std::vector<std::string> names = {icon(0), icon(6002), icon(3001), icon(2001)};
  useAssets(names);
  // A token, a gem stack and a sword in the bag; a general wearing a sword.
  ::xp::data::Bag cells;
  for (int64_t id : {31, 32, 33, 0}) cells.add_items(id);
  controller::item::applyBag(*bag, cells);
  controller::item::applyItem(*bag, item(31, 6002, 1, 1));
  controller::item::applyItem(*bag, item(32, 3001, 1, 2, 5));
  controller::item::applyItem(*bag, item(33, 2001, 1, 3));
  controller::item::applyItem(*bag, item(34, 2001, 2, 1, 1, 7));  // worn
  struct Case {
    const char* key;
    std::function<void()> show;
    std::vector<int> held;  // per name: 0000, 6002, 3001, 2001
  };
  const Case cases[] = {
      {BaoGuoView::Key, [&] { ctl->showBaoGuoView(); }, {1, 1, 1, 1}},
      // every piece of equipment, the worn sword too, and the bag's gems
      {XiangQianView::Key, [&] { ctl->showXiangQianView(); }, {1, 0, 1, 2}},
      {view::item::HeChengView::Key, [&] { ctl->showHeChengView(); }, {1, 0, 1, 0}},
  };
  const std::vector<int> none(names.size(), 0);
  for (const Case& c : cases) {
    c.show();
    c.show();  // a second press while they load: one batch, one opening
    EXPECT_FALSE(views->getInStageView(c.key)) << c.key << " opens only once its icons are in";
    advance(1000);
    ASSERT_TRUE(views->getInStageView(c.key)) << c.key;
    EXPECT_EQ(refs(names), c.held) << c.key;
    c.show();  // pressed while open: nothing more is taken
    advance(500);
    EXPECT_EQ(refs(names), c.held) << c.key;
    views->closeView(c.key);
    advance(1000);
    EXPECT_EQ(refs(names), none) << c.key;
  }
  // A restart while a screen is open gives its icons back.
  ctl->showBaoGuoView();
  advance(1000);
  ASSERT_EQ(refs(names), cases[0].held);
  ctl->reset();
  EXPECT_EQ(refs(names), none);
}

TEST_F(ItemScreens, AnEmptyMaterialSlotIsABareFrameWithItsMarkAndNoRadioDot) {
  ctl->showHeChengView();
  advance(1000);
  auto* v = dynamic_cast<view::item::HeChengView*>(
      views->getInStageView(view::item::HeChengView::Key).get());
  ASSERT_TRUE(v);
  const platform::ui::Radio* slots[] = {&*v->mRadio_BaoShiGeZi1, &*v->mRadio_BaoShiGeZi2,
                                        &*v->mRadio_BaoShiGeZi3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& radio = *slots[i];
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(radio.currentIcon(), nullptr);
    EXPECT_EQ(radio.label(), itemTexts.getText("EmptyGrid"));
    auto frame = radio.getChildByName("Pan_Kuang" + n);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->visible);
    EXPECT_FALSE(radio.getChildByName("Img_BaoShi" + n)->visible);
  }
  // Filled, the slot shows the gem in the same frame, still without a dot.
  v->setMaterialGem(0, "红宝石", 3012, 1);
  EXPECT_EQ(slots[0]->label(), "");
  EXPECT_EQ(slots[0]->currentIcon(), nullptr);
  EXPECT_TRUE(slots[0]->getChildByName("Img_BaoShi1")->visible);
}

TEST_F(ItemScreens, StrengtheningHoldsEveryGeneralsSmallHeadAndWornPiecesWhileOpen) {
  controller::item::applyItem(*bag, item(34, 2001, 2, 1, 1, 7));
  controllers->militaryController();  // watching the generals
  ::xp::data::General general;
  general.set_iid(7);
  general.set_tid(10001);  // no record: figure 1
  general.set_weapon(34);
  source.deliverCopy(general);
  const std::string head = "uiHead_001", sword = model::ItemModel::iconNameOf(2001);
  host.holdLoads = true;
  ctl->showQiangHuaView();
  advance(500);
  EXPECT_FALSE(views->getInStageView(view::item::QiangHuaView::Key)) << "opens once they are in";
  EXPECT_EQ(host.references[head], 1);
  EXPECT_EQ(host.references[sword], 1);
  host.holdLoads = false;
  host.finishLoads();  // the icons; then the screen's own textures
  advance(100);
  host.finishLoads();
  advance(1000);
  ASSERT_TRUE(views->getInStageView(view::item::QiangHuaView::Key));
  views->closeView(view::item::QiangHuaView::Key);
  advance(1000);
  EXPECT_EQ(host.references[head], 0);
  EXPECT_EQ(host.references[sword], 0);
}

}  // namespace
}  // namespace quorvel::testing::items
