// The login road's screens in the running client: their layouts hold every
// control they bind, and each behaves as its controls promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <type_traits>

#include "client/Game.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/LoginController.h"
#include "client/controller/SystemController.h"
#include "client/e2e/GameRoot.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/objects/Effect.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/LayoutGlue.h"
#include "client/view/ViewManager.h"
#include "client/view/login/ChuangJianView.h"
#include "client/view/login/Login2View.h"
#include "client/view/login/PrologueView.h"
#include "client/view/login/ServerItem.h"
#include "client/view/login/ServerItemRenderer.h"
#include "client/view/login/XuanZeQuFuView.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"

namespace e2e {
namespace {

namespace login = quorvel::view::login;
using quorvel::model::ServerModel;
using quorvel::model::SystemModel;

// Fixture for the login screens. The open helpers go through the login controller and hand back
// the live view, so a test can tap a control by its layout name and then read the result from the
// view's own fields.
class LoginScreens : public GameRoot {
 protected:
  // A fatal failure here keeps the test body from running, so no test goes on with a client that
  // did not reach its starting state.
  void SetUp() override {
    startClient();
    // When the game root starts the login flow itself, its prologue and
    // login screen are taken off first: each test opens what it tests.
    run(300);
    // A tap ends the prologue and the login screen follows it, so that screen has to be awaited
    // before it can be closed. Returning early would leave it open, and a test waiting for Login2
    // could then find this one instead of its own.
    if (screen<login::PrologueView>()) {
      tap(*screen<login::PrologueView>());
      ASSERT_TRUE(waitForView("Login2"));
      views().closeView("Login2");
      ASSERT_TRUE(runUntil([&] { return screen<login::Login2View>() == nullptr; }));
      run(500);
    }
    // The start may already have traced openings of the prologue and the login screen. Tests count
    // such lines exactly, so the count has to begin at zero.
    traces.clear();
  }

  // Checks the bindings of V against a layout without opening the screen. With a part name only
  // that part of the layout is built. A tree that cannot be built is reported as one Missing
  // problem, so an empty result means that the layout was built and its bindings were checked.
  template <typename V>
  std::vector<quorvel::view::BindingProblem> problemsOf(const std::string& layout,
                                                        const std::string& part = {}) {
    const auto& node = quorvel::Game::assets()->getXMLObj(layout);
    auto tree = part.empty() ? quorvel::utils::LayoutGlue::build(node, layout)
                             : quorvel::utils::LayoutGlue::buildPart(node, part, layout);
    if (!tree) return {{quorvel::view::BindingProblem::Kind::Missing, layout, "", ""}};
    return V::bindings().check(*tree);
  }

  // The system model's servers replaced by these (name, old name, default, status, type).
  struct Entry {
    // The defaults let a case give only what it is about: {"乙"} is a server without an old name,
    // not a default, with status 0 and type 0.
    Entry(std::string n, std::string o = {}, bool d = false, int s = 0, int t = 0)
        : name(std::move(n)), oldName(std::move(o)), isDefault(d), status(s), type(t) {}
    std::string name, oldName;
    bool isDefault;
    int status, type;
  };
  // The old servers are cleared first, so a row's index in the list equals the entry's index here.
  // Call it before opening the server choice, which picks its row on opening.
  void useServers(const std::vector<Entry>& entries) {
    auto& model = systemModel();
    model.clearSubModels(SystemModel::SubModelType_Server);
    for (size_t i = 0; i < entries.size(); ++i) {
      auto s = quorvel::model::Model::create<ServerModel>("server" + std::to_string(i));
      s->setValue("serverName", entries[i].name);
      // An entry without an old name leaves the value unset instead of storing an empty one.
      if (!entries[i].oldName.empty()) s->setValue("oldServerName", entries[i].oldName);
      s->setValue("isDefault", entries[i].isDefault);
      s->setValue("status", entries[i].status);
      s->setValue("type", entries[i].type);
      model.addSubModel(SystemModel::SubModelType_Server, s);
    }
    const auto& servers = model.getSubModels(SystemModel::SubModelType_Server);
    // The first entry becomes current, or none when the list is empty. A test that confirms
    // another row can therefore see the current server change.
    model.setCurrentServer(
        servers.empty() ? nullptr : std::static_pointer_cast<ServerModel>(servers.front()));
  }
  quorvel::controller::SystemController& settings() {
    return *game().controllerManager()->systemController();
  }
  // The ASSERT macros return without a value and cannot be used in a function that returns a
  // reference, so the wait is checked with EXPECT.
  login::XuanZeQuFuView& openServerChoice() {
    login().showXuanZeQuFuView();
    EXPECT_TRUE(waitForView("XuanZeQuFu"));
    return *screen<login::XuanZeQuFuView>();
  }
  login::ChuangJianView& openCreation() {
    login().showChuangJianView();
    EXPECT_TRUE(waitForView("ChuangJian"));
    run(100);  // the build callback's wiring
    return *screen<login::ChuangJianView>();
  }
};

TEST_F(LoginScreens, EveryLayoutHoldsTheControlsItsScreenBinds) {
  // The server tile is a part of the server choice's layout, not a screen.
  EXPECT_TRUE(problemsOf<login::ServerItem>("XuanZeQuFu", "ServerItem").empty());
  // Opened in the client, no screen reports a control it could not bind,
  // and the pictures the screens name are in the pack (the group "login"
  // taken before the login and creation screens open).
  traces.clear();
  // The traces checked below gather over all three openings, since nothing clears them in between.
  login().showLoginView();
  ASSERT_TRUE(waitForView("Login2"));
  openServerChoice();
  views().closeView("XuanZeQuFu");
  openCreation();
  EXPECT_FALSE(traces.contains(": control \""));
  EXPECT_FALSE(traces.contains("no texture"));
  EXPECT_FALSE(traces.contains("no background"));
  EXPECT_FALSE(traces.contains("load texture failed"));
  // A marker without a clip would have nothing to show, so its picture is checked directly as well
  // as through the traces.
  EXPECT_TRUE(screen<login::ChuangJianView>()->marker()->clip() != nullptr);
}

TEST_F(LoginScreens, ThePrologueEndsByItsScriptOrATouchAndTheLoginScreenOpensOnce) {
  struct Case {
    const char* what;
    bool touch;
  } cases[] = {{"script only", false}, {"touch, then the script's end", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    showPrologue();
    ASSERT_TRUE(waitForView("Prologue"));
    // The shared pointer keeps the prologue alive after its screen has gone, so its listener and
    // tween id can still be used.
    auto prologue = std::dynamic_pointer_cast<login::PrologueView>(inStageView("Prologue"));
    ASSERT_NE(prologue, nullptr);
    // A tween id other than zero means that the script is running; the touch below brings it back
    // to zero.
    EXPECT_NE(prologue->tweenId(), 0u);
    int completes = 0;
    auto counting = prologue->addEventListener(login::PrologueView::EVENT_COMPLETE,
                                               [&](auto&) { ++completes; });
    if (c.touch) {
      tap(*prologue);
      EXPECT_EQ(completes, 1);
      EXPECT_EQ(prologue->tweenId(), 0u);
    }
    // In the touch case the script has already been stopped. Waiting past its full length shows
    // that it does not complete a second time and open another login screen.
    run(10000);  // longer than the script
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(screen<login::PrologueView>(), nullptr);
    EXPECT_TRUE(inStage("Login2"));
    // The login screen is closed so that the next case has to open it anew and leaves its own line
    // in the traces.
    views().closeView("Login2");
    run(1000);
  }
  // The traces are not cleared between the cases, so one opening in each of the two cases makes 2.
  EXPECT_EQ(std::count(traces.lines().begin(), traces.lines().end(), "open view: Login2"), 2);
}

TEST_F(LoginScreens, ASecondStartOfTheLoginFlowShowsNoSecondPrologue) {
  showPrologue();
  // The second call comes before the first prologue has been awaited, so it meets a start that is
  // still under way.
  showPrologue();
  ASSERT_TRUE(waitForView("Prologue"));
  // Leaves time for a second opening to show up in the traces before they are counted.
  run(500);
  EXPECT_EQ(std::count(traces.lines().begin(), traces.lines().end(), "open view: Prologue"), 1);
}

TEST_F(LoginScreens, TheServerChoicePreselectsTheLastOrTheDefaultServer) {
  struct Case {
    const char* what;
    std::vector<Entry> servers;
    std::optional<std::string> lastHost;
    int selected;
    std::string label;
  } cases[] = {
      {"two defaults, no last server: the later",
       {{"甲", "", true}, {"乙"}, {"丙", "", true}},
       std::nullopt,
       2,
       "丙"},
      {"the last server by its old name", {{"甲", "", true}, {"乙", "旧乙"}}, "旧乙", 1, "乙"},
      {"the last server wins over a default", {{"甲", "", true}, {"乙"}}, "乙", 1, "乙"},
      {"neither: nothing", {{"甲"}, {"乙"}}, "别处", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useServers(c.servers);
    // Saved before the opening, because the choice reads the last server when it opens. An empty
    // optional stands for no last server, and it also replaces the name left by the case before.
    settings().saveLocalInfo("lastHostName", c.lastHost);
    auto& choice = openServerChoice();
    EXPECT_EQ(choice.selectedIndex(), c.selected);
    // Nothing has been tapped yet, so the remembered row and the selected row are still the same.
    // They part once the player selects another row.
    EXPECT_EQ(choice.lastServerIndex(), c.selected);
    EXPECT_EQ(choice.mBtn_ZuiJinXuanZi->label(), c.label);
    views().closeView("XuanZeQuFu");
    // The next case opens the same screen, so this one must be gone first or the wait could be met
    // by the old opening.
    ASSERT_TRUE(runUntil([&] { return screen<login::XuanZeQuFuView>() == nullptr; }));
  }
}

TEST_F(LoginScreens, ConfirmingTheChoiceMakesTheServerCurrentAndTheRecentButtonSelectsAgain) {
  useServers({{"甲", "", true}, {"乙"}, {"丙"}});
  login().showLoginView();
  ASSERT_TRUE(waitForView("Login2"));
  auto& choice = openServerChoice();
  // 甲 is the default server in row 0, and this is the row the recent button has to return to.
  ASSERT_EQ(choice.selectedIndex(), 0);
  // The selection moves away to row 2, so the return to row 0 can only come from the button.
  choice.mList_Server->setSelectedIndex(2);
  tapControl("XuanZeQuFu", "Btn_ZuiJinXuanZi");
  EXPECT_EQ(choice.selectedIndex(), 0);

  choice.mList_Server->setSelectedIndex(1);
  tapControl("XuanZeQuFu", "Btn_JueDing");
  ASSERT_TRUE(runUntil([&] { return screen<login::XuanZeQuFuView>() == nullptr; }));
  EXPECT_EQ(systemModel().currentServer()->serverName(), "乙");
  // The login screen stayed open beneath the choice, and its server field has to follow the new
  // current server.
  EXPECT_EQ(screen<login::Login2View>()->mTextInputFuWuQi->text(), "乙");

  // Without a selection, confirming only closes.
  auto& again = openServerChoice();
  // Index -1 is no selection. The current server is still 乙 from the first confirmation, so an
  // unwanted change would show.
  again.mList_Server->setSelectedIndex(-1);
  tapControl("XuanZeQuFu", "Btn_JueDing");
  ASSERT_TRUE(runUntil([&] { return screen<login::XuanZeQuFuView>() == nullptr; }));
  EXPECT_EQ(systemModel().currentServer()->serverName(), "乙");
}

// A fetched list with nothing for this version leaves the client no server.
TEST_F(LoginScreens, WithoutServersTheChoiceShowsAnEmptyListAndConfirmingChangesNothing) {
  // Also sets the current server to null, which is what the confirmation must leave in place.
  useServers({});
  auto& choice = openServerChoice();
  EXPECT_EQ(choice.mList_Server->activeRendererCount(), 0u) << "no row";
  EXPECT_EQ(choice.selectedIndex(), -1);
  EXPECT_EQ(choice.mBtn_ZuiJinXuanZi->label(), "");
  tapControl("XuanZeQuFu", "Btn_JueDing");
  ASSERT_TRUE(runUntil([&] { return screen<login::XuanZeQuFuView>() == nullptr; }));
  EXPECT_EQ(systemModel().currentServer(), nullptr);
}

TEST_F(LoginScreens, AServerTileShowsItsTypeAndStatusInGreenOnlyForTheFirstOfEach) {
  // The second server has status 2 and type 1, two different numbers, so a tile that mixed up the
  // two values would show the wrong texts.
  useServers({{"甲", "", true, 0, 0}, {"乙", "", false, 2, 1}});
  auto& choice = openServerChoice();
  run(100);
  // The tile's part written in the layout is not part of the screen: a
  // control found by name there is a row's.
  EXPECT_EQ(choice.control()->getChildByName("ServerItem"), nullptr);
  auto firstTile = control("XuanZeQuFu", "Btn_FuWuQiXuanZe1");
  ASSERT_NE(firstTile, nullptr);
  EXPECT_TRUE(firstTile->visible);
  // The colours are read from the registered formats, so the test still holds when a format's
  // colour is changed.
  const auto green = platform::display::TextFormatRegistry::shared().find("绿-24")->color;
  const auto red = platform::display::TextFormatRegistry::shared().find("红-24")->color;
  struct Case {
    size_t row;
    std::string name, type, status;
    uint32_t typeColour, statusColour;
  } cases[] = {{0, "甲", text("ServerType0"), text("ServerStatus0"), green, green},
               {1, "乙", text("ServerType1"), text("ServerStatus2"), red, red}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list hands out its general renderer type. The cast gives null both for a row without a
    // renderer and for one of another kind.
    auto* row = dynamic_cast<login::ServerItemRenderer*>(choice.mList_Server->rendererFor(c.row));
    ASSERT_NE(row, nullptr);
    const auto& tile = row->item();
    EXPECT_TRUE(tile.displayObject()->visible);
    EXPECT_EQ(tile.displayObject()->parent(), row);
    EXPECT_EQ(tile.mBtn_FuWuQiXuanZe1->label(), c.name);
    EXPECT_EQ(tile.mLab_XinFuTuiJian->text(), c.type);
    EXPECT_EQ(tile.mLab_XinFuTuiJian->format().color, c.typeColour);
    EXPECT_EQ(tile.mLab_FuWuQiZhuangTai->text(), c.status);
    EXPECT_EQ(tile.mLab_FuWuQiZhuangTai->format().color, c.statusColour);
    // The tile's button and label take no touches themselves, although the button shows the
    // selected state.
    EXPECT_FALSE(tile.mBtn_FuWuQiXuanZe1->touchable);
    EXPECT_FALSE(tile.mLab_XinFuTuiJian->touchable);
    // Row 0 is the default server and so the preselected one; the other tile must show itself
    // unselected.
    EXPECT_EQ(tile.isSelected(), c.row == 0);
    EXPECT_EQ(tile.mBtn_FuWuQiXuanZe1->isSelected(), c.row == 0);
  }
}

TEST_F(LoginScreens, AServerNameOfEightCharactersEndsBeforeItsTypeLabel) {
  useServers({{"群雄逐鹿八字之服", "", true, 1, 1}, {"甲"}});
  auto& choice = openServerChoice();
  run(100);
  auto* row = dynamic_cast<login::ServerItemRenderer*>(choice.mList_Server->rendererFor(0));
  ASSERT_NE(row, nullptr);
  const auto& tile = row->item();
  const auto* name = tile.mBtn_FuWuQiXuanZe1->labelField();
  ASSERT_NE(name, nullptr);
  // The bound is 160, an average of 20 for each character. A name cut short would be narrower and
  // could pass the comparison below without proving anything.
  ASSERT_GT(name->textWidth(), 8 * 20.0);  // the eight characters are laid out, not cut
  // A button centres its label in the label's box.
  const auto root = tile.displayObject();
  // Both bounds are taken in the tile's own space, so the two x values can be compared.
  const auto box = name->getBounds(root.get());
  // Half the spare width lies on each side of the text. With a box at x 10 that is 200 wide and a
  // text of 180, the text ends at 10 + (200 + 180) / 2 = 200, which is 10 before the box's end.
  const double nameRight = box.x + (box.width + name->textWidth()) / 2;
  const double typeLeft = tile.mLab_XinFuTuiJian->getBounds(root.get()).x;
  EXPECT_LT(nameRight, typeLeft);
}

TEST_F(LoginScreens, CreationOpensWithAKingdomAndANameAndOkFollowsBoth) {
  auto& create = openCreation();
  EXPECT_EQ(create.currentHead(), 1);
  EXPECT_FALSE(create.roleName().empty());
  ASSERT_TRUE(create.mBtnOK->isEnabled());
  // The two skins must differ in their filter: one shared between both states would either darken
  // the chosen kingdom or leave the others bright.
  for (const auto* kingdom : {&create.mRadio_Wei, &create.mRadio_Shu, &create.mRadio_Wu}) {
    const auto radio = kingdom->ptr();
    EXPECT_EQ(radio->currentIcon(), nullptr);
    ASSERT_NE(radio->skin("up"), nullptr);
    EXPECT_NE(radio->skin("up")->filter, nullptr);  // darkened while not chosen
    EXPECT_NE(radio->skin("selectedUp"), nullptr);
    EXPECT_EQ(radio->skin("selectedUp")->filter, nullptr);
  }
  auto marker = create.marker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->parent(), create.control().get());
  // The marker's x tells which kingdom it stands on: 846 for Wei, 501 for Shu and 152 for Wu.
  EXPECT_DOUBLE_EQ(marker->x, 846);
  EXPECT_DOUBLE_EQ(marker->y, 78);

  // Shu chosen, then the whole name deleted: OK off, the marker stays on Shu.
  tapControl("ChuangJian", "Radio_Shu");
  EXPECT_EQ(create.currentHead(), 2);
  EXPECT_DOUBLE_EQ(marker->x, 501);
  create.setRoleName("");
  EXPECT_FALSE(create.mBtnOK->isEnabled());
  // The choice itself still changes while OK is off; only the marker waits. So currentHead is 3
  // here while the marker stands at Shu's 501.
  tapControl("ChuangJian", "Radio_Wu");
  EXPECT_EQ(create.currentHead(), 3);
  EXPECT_DOUBLE_EQ(marker->x, 501);
  // One character typed: OK on, the marker on the chosen kingdom.
  create.mTextInputName->commitText("林");
  EXPECT_TRUE(create.mBtnOK->isEnabled());
  EXPECT_DOUBLE_EQ(marker->x, 152);

  // At most 8 characters.
  create.setRoleName("");
  // Nine characters are committed at once into an empty field, and the ninth is cut. The next
  // commit meets a full field and adds nothing.
  create.mTextInputName->commitText("一二三四五六七八九");
  EXPECT_EQ(create.roleName(), "一二三四五六七八");
  create.mTextInputName->commitText("十");
  EXPECT_EQ(create.roleName(), "一二三四五六七八");

  // No kingdom: Wei by default, but OK off.
  create.cancelSelected();
  // currentHead falls back to 1 without a selection, so it cannot tell whether a kingdom is
  // chosen; the state of OK can.
  EXPECT_EQ(create.currentHead(), 1);
  EXPECT_FALSE(create.mBtnOK->isEnabled());

  // The random button draws a new name of two to five characters.
  tapControl("ChuangJian", "Btn_Suiji");
  // The name before had eight characters, more than a drawn one has, so the two cannot be equal by
  // chance.
  EXPECT_NE(create.roleName(), "一二三四五六七八");
}

TEST_F(LoginScreens, EachOpeningOfCreationChoosesTheFirstKingdomAndDrawsANewName) {
  auto& create = openCreation();
  // The pointer is kept across the closing so that the same record's count can be read again
  // afterwards.
  const auto* group = game().assetsManager()->textureInfo("login");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ref, 1);  // taken before the opening
  // Both values are moved away from what an opening sets, so anything carried over to the second
  // opening would show.
  tapControl("ChuangJian", "Radio_Wu");
  create.setRoleName("手写的名");
  views().closeView("ChuangJian");
  ASSERT_TRUE(runUntil([&] { return screen<login::ChuangJianView>() == nullptr; }));
  run(500);
  EXPECT_EQ(group->ref, 0);  // given back at the closing
  auto& again = openCreation();
  // The view object outlives its closing and is used again, so each opening has to reset the
  // kingdom and the name itself.
  EXPECT_EQ(&again, &create);  // kept
  EXPECT_EQ(again.currentHead(), 1);
  EXPECT_NE(again.roleName(), "手写的名");
  EXPECT_TRUE(again.mBtnOK->isEnabled());
}

}  // namespace
}  // namespace e2e
