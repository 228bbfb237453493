/*
 * Keeps a table of sample screens, each entry holding a view class's key, a line of description
 * and, where one is given, a function that fills a live view with fixed data. The fixture template
 * wraps a filler written for one concrete view so that entries for different views fit in one
 * vector. The sample builders run when a filler is called, not when the table is built. Some
 * sample data is static and shared between screens, some is made anew at each fill. Callers reach
 * the entries through fixtures() or look one up by key with fixtureOf(). Several fillers leave
 * functions in the view that refer to the Context or its loader, so these must outlive the view.
 */
#include "Fixtures.h"

#include <map>
#include <memory>
#include <optional>

#include "client/Constants.h"
#include "client/Context.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ScienceModel.h"
#include "client/model/ServerModel.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "client/utils/Value.h"
#include "client/view/LoadingView.h"
#include "client/view/account/LoginView.h"
#include "client/view/account/XieYiView.h"
#include "client/view/account/ZhuCeView.h"
#include "client/view/battle/BattleHeadView.h"
#include "client/view/battle/BattlePKView.h"
#include "client/view/building/CangKuView.h"
#include "client/view/building/GuanFuView.h"
#include "client/view/building/ProductionView.h"
#include "client/view/building/ShangMaoFuView.h"
#include "client/view/building/XueFuView.h"
#include "client/view/chat/LiaoTianView.h"
#include "client/view/chat/XiTongGongGaoView.h"
#include "client/view/login/ChuangJianView.h"
#include "client/view/login/Login2View.h"
#include "client/view/login/PrologueView.h"
#include "client/view/login/XuanZeQuFuView.h"
#include "client/view/main/JunZhuView.h"
#include "client/view/main/MainGearMenuView.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainRightMenuView.h"
#include "client/view/main/MainSourceBarView.h"
#include "client/view/main/QianDaoLingJiangView.h"
#include "client/view/main/QianDaoView.h"
#include "client/view/main/SanRiLiBaoView.h"
#include "client/view/military/BingYingView.h"
#include "client/view/military/BuZhenView.h"
#include "client/view/military/WuJiangFengShenView.h"
#include "client/view/military/WuJiangLieBiaoView.h"
#include "client/view/military/WuJiangQiangHuaView.h"
#include "client/view/military/WuJiangView.h"
#include "client/view/military/WuJiangZhuanShengView.h"
#include "client/view/military/XiWuChangLieBiaoView.h"
#include "client/view/military/XiWuChangView.h"
#include "client/view/military/ZhaoXianFuShuoMingView.h"
#include "client/view/military/ZhaoXianFuView.h"
#include "client/view/msg/HuaFeiView.h"
#include "platform/ui/ImageLoader.h"
// arena, raids and city conquest
#include "client/model/ArenaModel.h"
#include "client/model/RobModel.h"
#include "client/view/arena/JingJiChangPaiMingView.h"
#include "client/view/arena/JingJiChangView.h"
#include "client/view/city/GongChengJiangLiView.h"
#include "client/view/city/GongChengLueDi2View.h"
#include "client/view/city/GongChengLueDiView.h"
// items and equipment
#include "client/controller/item/ItemSync.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/view/item/BaoGuoView.h"
#include "client/view/item/HeChengView.h"
#include "client/view/item/LiuLiangDuiHuanView.h"
#include "client/view/item/QiangHuaView.h"
#include "client/view/item/RongLianView.h"
#include "client/view/item/ShengJieView.h"
#include "client/view/item/XiangQianView.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"
#include "client/view/rob/XinGongChengLueDiView.h"
#include "client/view/system/BangZhuView.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SheZhiView.h"
#include "client/view/system/WebPageView.h"
// fights, campaign and tower
#include "client/model/BarrierModel.h"
#include "client/model/BattleModel.h"
#include "client/view/battle/ChouJiangJiangLiGuanView.h"
#include "client/view/battle/KaiChangDongHuaView.h"
#include "client/view/battle/ZhanDouShengLiView.h"
#include "client/view/battle/ZhanDouXinXiView.h"
#include "client/view/battle/ZhanyiTiaoGuoView.h"
#include "client/view/campaign/ZhanYiGuanQiaView.h"
#include "client/view/campaign/ZhanYiSaoDangView.h"
#include "client/view/campaign/ZhanYiView.h"
#include "xp/data.pb.h"
// tasks and guide
#include "client/model/TaskSystemModel.h"
#include "client/view/task/RenWuView.h"
#include "client/view/task/RenWuWanChengView.h"
#include "client/view/task/XinShouYinDaoView.h"
#include "xp/data.pb.h"
// events, lotteries and shops
#include "client/utils/MobileNoValidator.h"
#include "client/view/event/ChouJiangHuoDeView.h"
#include "client/view/event/ChouJiangView.h"
#include "client/view/event/HuoDongView.h"
#include "client/view/event/JieRiChouJiangView.h"
#include "client/view/event/MingJiangZhuanView.h"
#include "client/view/event/TaoFaDongZhuoView.h"
#include "client/view/event/ZaDanHuoDeView.h"
#include "client/view/event/ZaDanPaiHangView.h"
#include "client/view/event/ZaDanView.h"
#include "client/view/event/ZaDanZaDanView.h"
#include "client/view/shop/ChongZhiAllView.h"
#include "client/view/shop/ChongZhiView.h"
// score exchange, gift contents and the operator
#include "client/view/shop/ChongZhiShuoMingView.h"
#include "client/view/shop/ChongZhiZhiFuView.h"
#include "client/view/shop/JiFenDuiHuanView.h"
#include "client/view/shop/MainLiuLiangView.h"
#ifdef QV_DEBUG_CONSOLE
#include "client/view/console/ConsoleView.h"
#endif

namespace gallery {

namespace q = quorvel;
namespace v = quorvel::view;

namespace {

// The entry of one screen type: its key, its line and how it is filled.
template <typename V>
Fixture fixture(std::string description, std::function<void(V&, q::Context&)> fill = nullptr) {
  // V has to be named at every call: it appears in the parameter list only inside std::function,
  // and a lambda gives the compiler nothing to deduce it from. Once V is named, a filler's "auto&
  // s" becomes that view type, so a setter the view lacks stops the build. The entry starts with a
  // null fill.
  Fixture f{V::Key, std::move(description), nullptr};
  // Wraps the filler only when there is one. A wrapper around an empty std::function would look
  // callable from outside and throw std::bad_function_call when used. Entries such as the prologue
  // or the gear menu therefore keep a null fill, and a caller has to test it before calling.
  if (fill)
    f.fill = [fill](v::View& view, q::Context& ctx) {
      // The pointer form of the cast gives null when the view is not a V, so a view of another
      // class is left as it is. The reference form would throw std::bad_cast here. The filler
      // itself gets the concrete type and can use the setters and public widgets of that screen.
      if (auto* screen = dynamic_cast<V*>(&view)) fill(*screen, ctx);
    };
  // The capture in fill is a copy of the std::function, not a reference to the parameter, which
  // ends with this call. The entry can therefore be copied into the table and called long after.
  return f;
}

// Arena, raids and city conquest: a filled top ten and a raid list of two
// camps and two lords.
std::shared_ptr<q::model::ListCollection> sampleTop10() {
  // The arena's own lord (曹孟德, rank 7 at 64000 power) among them.
  static const char* kNames[] = {"吕奉先", "刘玄德",   "孙仲谋", "司马懿",
                                 "周公瑾", "诸葛孔明", "曹孟德"};
  // The rows are gathered in a shared Items vector which is then handed to the ListCollection, the
  // same pattern as in the other list builders here.
  auto items = std::make_shared<q::model::ListCollection::Items>();
  // Ten rows are made although there are seven names: ranks 8 to 10 become rows with dashes for a
  // name and no power, which shows how the list looks when places are not taken. Ranks count from
  // 1, the name array from 0.
  for (int rank = 1; rank <= 10; ++rank) {
    auto p = q::model::Model::create<q::model::ArenaPlayerModel>(
        q::model::ArenaModel::getArenaTop10SubModelName(rank));
    p->set(q::model::ArenaPlayerModel::Rank, rank);
    // The test on rank guards the array as well as choosing the text: rank 7 reads kNames[6], the
    // last name, and rank 8 would read past the end. Adding a name means raising the 7 here and in
    // the power line below together.
    p->set(q::model::ArenaPlayerModel::UserName, rank <= 7 ? kNames[rank - 1] : "----");
    // Power falls by 5000 a rank, so the list is in descending order: rank 1 has 94000 and rank 7
    // has 99000 - 35000 = 64000. The top-ten fixture passes rank 7 and power 64000 for the lord
    // himself, so a change of this formula has to be repeated there.
    p->set(q::model::ArenaPlayerModel::Power, rank <= 7 ? 99000 - rank * 5000 : 0);
    items->push_back(p);
  }
  return std::make_shared<q::model::ListCollection>(items);
}

// Builds the raid list in the order of the rows, camps before lords. The raid fixture describes
// its chosen target with numbers typed by hand that repeat the first row, so the two have to be
// changed together.
std::shared_ptr<q::model::ListCollection> sampleRobTargets() {
  // The player flag does two things: it is stored in the model and it picks the prefix of the
  // model's name. The res value ends up in the target's Money field.
  struct Row {
    bool player;
    int64_t id;
    const char* name;
    int figure, level, power;
    double res;
  };
  // The third row's id is large on purpose of range: it is below the int64_t maximum of
  // 9223372036854775807 but far above 2 to the 53rd, so if it passed through a double the final 1
  // would be lost. Ids have to stay in 64-bit integers all the way.
  static constexpr Row kRows[] = {{false, 3, "乌桓营", 5, 55, 31000, 30000},
                                  {false, 2, "山贼寨", 4, 50, 12000, 18000},
                                  {true, 9000000000000000001, "夏侯惇", 1, 52, 45000, 96000},
                                  {true, 77, "甘宁", 3, 47, 30500, 41000}};
  auto items = std::make_shared<q::model::ListCollection::Items>();
  using T = q::model::RobTargetModel;
  for (const auto& r : kRows) {
    // Camps and lords get different name prefixes, so a camp and a lord with the same id still
    // have different model names. The first row becomes npcRobTarget_3 and the last robTarget_77.
    auto t = q::model::Model::create<T>((r.player ? "robTarget_" : "npcRobTarget_") +
                                        std::to_string(r.id));
    t->set(T::Id, r.id);
    t->set(T::IsPlayer, r.player);
    t->set(T::TargetName, r.name);
    t->set(T::Figure, r.figure);
    t->set(T::Level, r.level);
    t->set(T::Power, r.power);
    t->set(T::Money, r.res);
    items->push_back(t);
  }
  return std::make_shared<q::model::ListCollection>(items);
}

// Stands in for the game's text table on the three city screens, which take it as their textOf
// function. The placeholder {0} in the two owner texts is returned as it is; nothing is put in its
// place here.
std::string sampleCityText(const std::string& key) {
  static const std::map<std::string, std::string> kTexts = {{"PrefectureOwner1", "皇帝：{0}"},
                                                            {"PrefectureOwner2", "州牧：{0}"},
                                                            {"NotHave", "无"},
                                                            {"MoneyAdd", "铜币增产"},
                                                            {"IronAdd", "铁矿增产"},
                                                            {"FoodAdd", "粮草增产"},
                                                            {"AttackCityAward1", "武将"},
                                                            {"AttackCityAward2", "装备"},
                                                            {"AttackCityAward3", "宝石"}};
  // A key that is not in the map comes back unchanged, so a text that was not provided shows up on
  // the screen as its own key instead of as a blank. Searching with find also keeps the const map
  // usable, since operator[] would need to insert.
  auto it = kTexts.find(key);
  return it == kTexts.end() ? key : it->second;
}

// The lord's items of the sample pack: a 40-cell bag with a sword, two gem
// stacks, a gift pack, a voucher and an unsellable material, and a worn armour.
std::shared_ptr<q::model::ItemSystemModel> sampleItems() {
  // The model is built by a lambda that runs once, on the first call, and every later call returns
  // the same object. The bag, inlay and composing screens therefore share one set of items, and a
  // change made through one of them is seen by the others. The generals' list, in contrast, is put
  // together at each call.
  static const auto items = [] {
    auto m = q::model::Model::create<q::model::ItemSystemModel>();
    ::xp::data::Bag bag;
    const int64_t ids[] = {11, 12, 13, 14, 15, 16};
    // The bag message carries one iid per cell in cell order. The first six cells take the ids
    // above and the other 34 take 0, the mark of an empty cell. The test on i also keeps the index
    // inside the six-entry array. The total of 40 has to match the open size that the bag fixture
    // passes.
    for (int i = 0; i < 40; ++i) bag.add_items(i < 6 ? ids[i] : 0);
    q::controller::item::applyBag(*m, bag);
    struct Row {
      int64_t iid;
      int tid, bag, pos, pile;
    };
    // For the rows with bag 1, pos counts from 1 while the cells above count from 0: iid 11 sits
    // in cell 0 and has pos 1, iid 16 sits in cell 5 and has pos 6. The last row is the worn
    // armour; it has bag 2 and its iid 21 is not among the cells.
    for (const Row& r : {Row{11, 2001, 1, 1, 1}, Row{12, 3001, 1, 2, 5}, Row{13, 3002, 1, 3, 2},
                         Row{14, 6004, 1, 4, 1}, Row{15, 6061, 1, 5, 1}, Row{16, 6003, 1, 6, 3},
                         Row{21, 2011, 2, 2, 1}}) {
      ::xp::data::Item item;
      item.set_iid(r.iid);
      item.set_tid(r.tid);
      item.set_bag(r.bag);
      item.set_pos(r.pos);
      item.set_pile(r.pile);
      q::controller::item::applyItem(*m, item);
    }
    ::xp::data::Equip sword;
    // The equipment data is tied to its item only by the iid, here 11, the sword of the first row.
    // It is applied after the item with that iid has been applied. The strengthening level of 3 is
    // what other fixtures write by hand as "+3" in the sword's name.
    sword.set_iid(11);
    sword.set_stren(3);
    sword.set_holenum(5);
    sword.set_gem3(12);
    sword.set_force(45);
    sword.set_refine(1);
    q::controller::item::applyEquip(*m, sword);
    return m;
  }();
  return items;
}

// Makes six servers in which each of the statuses 0, 1 and 2 appears twice and both types appear
// three times. The first row is the one marked as default, and the server choice screen names it
// again as the last server used, at index 0.
std::shared_ptr<q::model::ListCollection> sampleServers() {
  struct Row {
    const char* name;
    int status, type;
    bool isDefault;
  };
  // Names up to eight characters: the longest a row must fit beside its type.
  static constexpr Row kRows[] = {
      {"本地服务器", 0, 1, true}, {"群雄逐鹿八字之服", 1, 0, false}, {"赤壁", 2, 0, false},
      {"长坂坡", 0, 1, false},    {"官渡之战新服务器", 1, 1, false}, {"五丈原", 2, 0, false}};
  auto items = std::make_shared<q::model::ListCollection::Items>();
  for (const auto& r : kRows) {
    auto server = std::make_shared<q::model::ServerModel>(r.name);
    // Each row gets the loopback address and port 9000, so the servers differ only in name,
    // status, type and the default flag. The optional second argument is left without a value. The
    // name is given both to the constructor and here.
    server->fill(r.name, std::nullopt, "127.0.0.1", 9000, r.status, r.type, r.isDefault);
    items->push_back(server);
  }
  return std::make_shared<q::model::ListCollection>(items);
}

// Owned generals of the sample pack's templates: tid, level, deification
// level and state (1 in a unit, 2 training).
std::shared_ptr<q::model::ListCollection> sampleGenerals() {
  // One owned general. The attributes are written out per row and are not read from the template,
  // unlike the candidates of the recruiting office, which copy theirs from the record.
  struct Row {
    int tid, level, stren, state, command, force, brains;
  };
  static constexpr Row kRows[] = {{10001, 12, 2, 1, 88, 97, 75},
                                  {10002, 9, 0, 0, 92, 38, 100},
                                  {10003, 7, 1, 2, 64, 99, 30},
                                  {10004, 5, 0, 0, 90, 96, 76}};
  // A new list is built at each call, but the models are created under the same names each time,
  // generalMain1 to generalMain4. The screens that use it pass the count of 4 separately, so a row
  // added here means changing those numbers too.
  auto items = std::make_shared<q::model::ListCollection::Items>();
  // The counter gives both the model's name and its Iid. The name is made first and the increment
  // comes with the set of Iid below, so the two agree: the first general is generalMain1 with Iid
  // 1. Moving the increment up would shift the names by one.
  int64_t iid = 1;
  for (const auto& r : kRows) {
    auto general =
        q::model::Model::create<q::model::GeneralModel>("generalMain" + std::to_string(iid));
    general->set(q::model::GeneralModel::Iid, iid++);
    general->setTid(r.tid);
    general->set(q::model::GeneralModel::Level, r.level);
    // All four generals stand at 40 of 200 experience, a fifth of the way to the next level,
    // whatever their level is. Both numbers are given as int64_t, while the row's own values are
    // plain int.
    general->set(q::model::GeneralModel::Exp, int64_t{40});
    general->set(q::model::GeneralModel::LevelUpExp, int64_t{200});
    general->set(q::model::GeneralModel::Stren, r.stren);
    general->set(q::model::GeneralModel::State, r.state);
    general->set(q::model::GeneralModel::Command, r.command);
    general->set(q::model::GeneralModel::Force, r.force);
    general->set(q::model::GeneralModel::Brains, r.brains);
    items->push_back(general);
  }
  return std::make_shared<q::model::ListCollection>(items);
}

// Returns the entries in the order they are written, and fixtureOf takes the first one with a
// matching key, so a second entry for the same view could not be found by key. Calling this only
// stores the lambdas: no view, model or text is touched until a fill runs. The entry for the debug
// console exists only in builds that define QV_DEBUG_CONSOLE.
std::vector<Fixture> table() {
  return {
      // shell
      fixture<v::msg::TiShiView>("The message box: a question with OK and Cancel",
                                 [](auto& s, auto&) {
                                   s.setStyle(q::Constants::MsgBox_YesNo);
                                   s.setText("确定要花费 50 元宝立即完成建造吗？");
                                 }),
      fixture<v::msg::HuaFeiView>("The purchase box: an item, its price and a quantity to buy",
                                  [](auto& s, q::Context& ctx) {
                                    s.setItemName("精铁");
                                    // Without an assets loader the box is still filled, only
                                    // without its picture, because the remaining setters need
                                    // nothing from the context.
                                    if (ctx.assetsPtr) {
                                      // The loader pointer is copied into a local so that the
                                      // lambdas can hold it by value. releaseIcon stays in the
                                      // view after this filler has returned, when the filler's own
                                      // variables are gone, and the loader has to live at least as
                                      // long as the view.
                                      q::utils::AssetsLoader* assets = ctx.assetsPtr;
                                      s.setItemIcon(3, [assets](const auto& icon, int id) {
                                        assets->setItemIcon112(icon, id);
                                      });
                                      // Gives the texture back to the same loader that set it.
                                      // Setting the one function without the other would leave an
                                      // icon that was loaded and has no matching release.
                                      s.releaseIcon = [assets](const auto& icon) {
                                        assets->releaseImageLoaderTexture(icon);
                                      };
                                    }
                                    s.setQuality(3);
                                    s.setSpeed(90 * 1000);  // each takes a minute and a half
                                    s.setMaxNumber(20);
                                    // The chosen quantity stays within the maximum given just
                                    // before, 5 of 20. The price below is a number of its own, so
                                    // it has to be adjusted by hand if the quantity changes.
                                    s.setNumber(5);
                                    s.setPriceGold(250);
                                    s.setBtnOkEnable(true);
                                  }),
      fixture<v::msg::ShuMuView>("The quantity box: how many of an item to use",
                                 [](auto& s, auto&) {
                                   s.setItemName("粮草包");
                                   s.setItemQuality(2);
                                   s.setMaxNumber(12);
                                   s.setNumber(3);
                                   s.setBtnOkEnable(true);
                                 }),
      fixture<v::LoadingView>("The loading screen with its turning mark",
                              [](auto& s, auto&) { s.setLoading([] { return true; }); }),
#ifdef QV_DEBUG_CONSOLE
      fixture<v::ConsoleView>("The debug console (Debug builds): a free-form command",
                              [](auto& s, auto&) { s.setCmd("gm addgold 1000"); }),
#endif
      // login
      fixture<v::login::PrologueView>("The prologue: the story's lines over the backdrop"),
      fixture<v::login::Login2View>("The login screen: the current server and the start button",
                                    [](auto& s, auto&) {
                                      s.setServerName("本地服务器");
                                      s.setBtnOkEnabled(true);
                                    }),
      fixture<v::login::XuanZeQuFuView>(
          "The server choice: every server with its type and status",
          [](auto& s, q::Context& ctx) {
            // The texts are optional in the context. When there are none, the type and status are
            // passed as empty strings, and the list of servers is still shown, as its data does
            // not depend on the text table.
            const std::string type = ctx.textsPtr ? ctx.texts().getText("ServerType0") : "";
            const std::string status = ctx.textsPtr ? ctx.texts().getText("ServerStatus0") : "";
            s.setFirstTexts(type, status);
            s.setServerData(sampleServers());
            // The index and the name have to describe the same row: index 0 of sampleServers() is
            // the server with this name, and it is also the one the login screen's fixture shows.
            s.setLastServer(0, "本地服务器");
          }),
      fixture<v::login::ChuangJianView>("Character creation: a kingdom, a head and a name",
                                        [](auto& s, auto&) {
                                          s.setSelectedIndex(1);
                                          s.setRoleName("赵子龙");
                                        }),
      // system services
      fixture<v::SheZhiView>("The settings: music, sounds, automatic login, help and gift codes",
                             [](auto& s, auto&) {
                               s.setVersion("1.0.3");
                               s.setMusicOn(true);
                               s.setAudioOn(false);
                               s.setAutoLoginOn(true);
                               s.showAutoLogin(true);
                               s.showBtnJiHuoMa(true);
                               s.showBtnUserCenter(true);
                             }),
      fixture<v::BangZhuView>("The help: a scrolling text",
                              [](auto& s, auto&) {
                                s.setContent(
                                    "城池：建造官府、民居与农田，官府的等级决定其他建筑的上限。\n"
                                    "武将：在招贤馆招募武将，在兵营训练士兵。\n"
                                    "战役：每一关都有三星评价，胜利后可扫荡。\n"
                                    "竞技场：每天五次挑战，排名越高奖励越多。");
                              }),
      fixture<v::GongGaoView>("The notice board: the day's notice with a link",
                              [](auto& s, auto&) {
                                // The notice is markup and not plain text: its lines are parted by
                                // break tags, while the help above uses newline characters. The
                                // link's target has the form "event:" and a word, so it names an
                                // event for the game and not an address to open. The chat lines
                                // use the same form for a player's name.
                                s.setNotice(
                                    "<font color='#ffcc33'>新服开启</font><br/>"
                                    "今日 10:00 新服「赤壁」开启，首充双倍。<br/>"
                                    "<a href='event:help'>查看活动详情</a>");
                              }),
      fixture<v::WebPageView>("The web page: the address it shows",
                              [](auto& s, auto&) { s.setWebUrl("https://example.com/notice"); }),
      fixture<v::JiHuoMaView>("The gift code: a code to type and the gift's picture",
                              [](auto& s, q::Context& ctx) {
                                // Everything this filler does needs the loader, so it stops here
                                // without one. The purchase box skips only its icon in that case,
                                // as it has other fields to fill.
                                if (!ctx.assetsPtr) return;
                                q::utils::AssetsLoader* assets = ctx.assetsPtr;
                                // The icon is fetched once and then captured by the release
                                // function below. Here releaseIcon takes no argument, so it has to
                                // remember which icon to release; the purchase box's version is
                                // handed the icon by its caller.
                                auto icon = s.mImg_Icon.ptr();
                                assets->setItemIcon112(icon, v::JiHuoMaView::GiftIcon);
                                s.releaseIcon = [assets, icon] {
                                  assets->releaseImageLoaderTexture(icon);
                                };
                              }),
      // chat and system messages
      fixture<v::LiaoTianView>(
          "Chat: the channels, a few lines and the message row",
          [](auto& s, auto&) {
            s.appendText("<font color='#ffcc66'>【系统】欢迎来到三国世界！</font>");
            s.appendText(
                "<font color='#ffffff'>【世界】<a href='event:1'>刘备</a>："
                "有人一起打黄巾吗？</font>");
            s.appendText("<font color='#99ffff'>【联盟】关羽：今晚八点攻城。</font>");
            s.appendText("<font color='#ff0000'>【提示】发言太快了。</font>");
            s.setInputTextPrompt("点击输入聊天内容");
          }),
      fixture<v::XiTongGongGaoView>(
          "The marquee: a system message running across",
          [](auto& s, auto&) { s.showMsg("恭喜玩家 张飞 在竞技场中获得第一名！"); }),
      // own-account screens
      fixture<v::LoginView>("Own-account login: name, password and the server",
                            [](auto& s, auto&) {
                              s.setTextInputNameValue("zhaoyun");
                              s.setRememberUserName(true);
                              s.setServerName("本地服务器");
                              s.setBtnOkEnabled(true);
                            }),
      fixture<v::ZhuCeView>("Own-account registration: name, password twice, the agreement"),
      fixture<v::XieYiView>("The user agreement: a scrolling text",
                            [](auto& s, auto&) {
                              s.setText(
                                  "用户协议\n一、本游戏的账号归用户所有。\n二、请勿使用外挂程序。\n"
                                  "三、充值所得元宝不可退还。\n四、请妥善保管账号与密码。");
                            }),
      // lord and main screen
      fixture<v::MainHeadView>("The main screen's head bar: the lord's portrait, name and level",
                               [](auto& s, auto&) {
                                 s.setFigure(1);
                                 s.setKingName("曹孟德");
                                 s.setLevel(10);
                                 s.setMaxExp(1000);
                                 s.setExp(350);
                               }),
      fixture<v::MainSourceBarView>(
          "The main screen's resource bar: money over its cap, food, iron, gold, the city's bonus",
          [](auto& s, auto&) {
            s.setMoney(1234567);
            // The over-the-cap state is told by this flag alone. No cap is passed, so the amount
            // set above does not bring the state with it, and a sample with a smaller amount needs
            // the flag cleared by hand.
            s.setMoneyOverflow(true);
            s.setFood(80000);
            s.setIron(45678);
            s.setGold(500);
            s.setCityResAddition(3, "许昌", 0.2, "城");
            s.setBtnLiBaoVisible(true);
            s.setLiBaoDays(1);
            s.setBtnChouJiangVisible(true);
            s.setBtnMaShangZaDanVisible(true);
          }),
      fixture<v::MainLeftMenuView>("The main screen's left menu: chat and gift code",
                                   [](auto& s, auto&) { s.setBtnJiHuoMaVisible(true); }),
      fixture<v::MainGearMenuView>("The main screen's gear menu"),
      fixture<v::MainMsgMenuView>("The main screen's message buttons",
                                  [](auto& s, auto&) { s.showMessageButtons(3); }),
      fixture<v::MainMenuView>(
          "The bottom menu at level 9: strengthening open, composing and inlay not yet; a unit "
          "not full",
          [](auto& s, auto&) {
            s.setBtnQiangHuaEnabled(true);
            s.setBtnHeChengEnabled(false);
            s.setBtnXiangQianEnabled(false);
            s.showBuZhenTanHao(false);
          }),
      fixture<v::MainRightMenuView>("The right menu: recharge, activity and the lit events",
                                    [](auto& s, auto&) { s.showHuoDongEffect(true); }),
      fixture<v::JunZhuView>(
          "The lord: portrait, level and experience, power, title, action points, reputation, "
          "generals and soldiers",
          [](auto& s, auto&) {
            s.setFigure(3);
            s.setKingName("孙仲谋");
            s.setLevel(12);
            s.setMaxExp(300);
            // The experience is deliberately above the maximum set just before, 320 of 300, so
            // this screen shows a lord with more than the level needs. The head bar's fixture has
            // the ordinary case, 350 of 1000.
            s.setExp(320);
            s.setZhanli(1520);
            s.setZhuangTai("吴");
            s.setJunZhuTitle("亭长");
            s.setXingDongLi(80, 110);
            s.setBtnGouMaiEnabled(true);
            s.setShengWang(150, 500);
            s.setWuJiang(3, 5);
            s.setWuJiangTongBing(2400);
            s.setBingLi(1200, 1500);
            s.setDaoBing(400);
            s.setQiangBing(500);
            s.setGongBing(300);
          }),
      fixture<v::QianDaoView>("The daily sign-in: days 1 to 3 taken, day 4 to claim, 5 and 6 "
                              "to come",
                              [](auto& s, auto&) {
                                const int icons[] = {3039, 3037, 3038, 3039, 3012, 3039};
                                // Days count from 1 in the view's calls and from 0 in the icon
                                // array, hence day - 1 below. Day 4 reads icons[3], is the one
                                // that can be claimed, and is passed false as its last icon
                                // argument.
                                for (int day = 1; day <= 6; ++day) {
                                  // The three states cover the six days without a gap: 1 to 3 are
                                  // taken, 4 can be claimed, 5 and 6 are still closed. The last
                                  // argument of setGiftIcon repeats the test for the taken days,
                                  // so both have to be moved together.
                                  const int state = day <= 3   ? v::QianDaoView::DAY_GOT
                                                    : day == 4 ? v::QianDaoView::DAY_ENABLE
                                                               : v::QianDaoView::DAY_DISABLE;
                                  s.setDayState(day, state);
                                  s.setGiftIcon(day, icons[day - 1], day <= 3);
                                }
                              }),
      fixture<v::QianDaoLingJiangView>("The sign-in's reward: the free one and the advanced one "
                                       "for gold",
                                       [](auto& s, auto&) {
                                         s.setNormalItem(3039, 5000);
                                         s.setAdvancedItem(3039, 20000);
                                         s.setCost(50);
                                         s.setAdvancedEnable(true);
                                       }),
      fixture<v::SanRiLiBaoView>("The three-days gift: one general taken, one to claim, one "
                                 "locked",
                                 [](auto& s, auto&) {
                                   // The two flags at the end tell the three states apart: neither
                                   // set is the general already taken, the first set is the one to
                                   // claim, and the second set is the one still locked. The first
                                   // argument is the position, counted from 0, and the second a
                                   // number from 1.
                                   s.setItem(0, 1, 5, "关羽", false, false);
                                   s.setItem(1, 2, 4, "张飞", true, false);
                                   s.setItem(2, 3, 5, "赵云", false, true);
                                 }),
      // city, resources and science
      fixture<v::building::GuanFuView>(
          "The office: four build queues (one busy, one idle, one closed, the temporary one), "
          "its links",
          [](auto& s, auto&) {
            s.setQueueCount(3, 4);
            // The times are in milliseconds: 90 * 60 * 1000 is 5400000 against 10800000 for the
            // whole, so this queue stands exactly at half. The products stay well within the range
            // of int.
            s.setQueue(1, true, "民居", 90 * 60 * 1000, 180 * 60 * 1000);
            s.setQueue(2, true, "", 0, 0);
            // A closed queue and an idle one get the same empty name and zero times; the flag in
            // second place is what separates them. Queue 2 above has it set and is idle, this one
            // has it cleared and is closed.
            s.setQueue(3, false, "", 0, 0);
            // Only the temporary queue passes a sixth argument, 2 * 3600 * 1000 = 7200000, two
            // hours. Its building has 25 of 60 minutes, 1500000 of 3600000 milliseconds, in the
            // same two places as the first queue's times.
            s.setQueue(4, true, "农田", 25 * 60 * 1000, 60 * 60 * 1000, 2 * 3600 * 1000);
            s.setBtnXueFuEnable(false);
          }),
      fixture<v::building::MinJuView>("A house: money in store, its hour's yield and the next "
                                      "level's",
                                      [](auto& s, auto&) {
                                        s.setMoney(12000);
                                        s.setMaxMoney(20000);
                                        s.setSpeed(720);
                                        s.setAddition(250);
                                        s.setNextLevelSpeed(1440);
                                      }),
      fixture<v::building::NongTianView>("A farm: food in store, its hour's yield",
                                         [](auto& s, auto&) {
                                           s.setFood(18000);
                                           s.setMaxFood(20000);
                                           s.setSpeed(900);
                                           s.setNextLevelSpeed(1200);
                                           s.setBtnZengChanEnabled(false);
                                         }),
      fixture<v::building::CaiKuangChangView>("An iron mine: iron in store, its hour's yield",
                                              [](auto& s, auto&) {
                                                s.setIron(5000);
                                                s.setMaxIron(20000);
                                                s.setSpeed(600);
                                                s.setNextLevelSpeed(800);
                                              }),
      fixture<v::building::CangKuView>("The warehouse: money, food and iron against the cap",
                                       [](auto& s, auto&) {
                                         s.setMaxMoney(20000);
                                         s.setMaxFood(20000);
                                         s.setMaxIron(20000);
                                         // With one cap of 20000 for all three, the amounts show
                                         // three degrees of filling: money at a quarter, food at
                                         // nine tenths and iron exactly at the cap, the edge case
                                         // of a full store.
                                         s.setMoney(5000);
                                         s.setFood(18000);
                                         s.setIron(20000);
                                       }),
      fixture<v::building::ChengQiangView>("The wall: population, its growth and the next level's",
                                           [](auto& s, auto&) {
                                             s.setPopulation(800);
                                             s.setMaxPopulation(1000);
                                             s.setSpeed(180);
                                             s.setNextLevelMaxPopulation(1500);
                                             s.setNextLevelSpeed(360);
                                           }),
      fixture<v::building::XueFuView>(
          "The school: the resource tab's sciences, one of them in research",
          [](auto& s, auto& ctx) {
            // The science records come from the tables and the labels from the texts, so without
            // either of them the screen is left unfilled. The reader functions set below use the
            // context again when the view calls them.
            if (!ctx.tablesPtr || !ctx.textsPtr) return;
            // A fixed moment in milliseconds takes the place of the real clock, so the countdown
            // of the running research does not move and the screen looks the same at every run.
            const int64_t now = 1800000000000;
            // The reader stays in the view after the filler has returned. It refers to the context
            // itself and not to a copy, so the context has to outlive the view. The time below is
            // captured by value because it is a local of this filler.
            s.reader.text = [&ctx](const std::string& key) { return ctx.texts().getText(key); };
            s.reader.now = [now] { return now; };
            s.reader.icon = [](platform::ui::ImageLoader& image, const std::string& name) {
              image.setSourceName(name);
            };
            auto items = std::make_shared<q::model::ListCollection::Items>();
            const int levels[] = {4, 3, 1};
            for (int id = 1; id <= 3; ++id) {
              auto science =
                  q::model::Model::make<q::model::ScienceModel>(q::model::ScienceModel::nameOf(id));
              // The reset comes before the record, the clock and the fields are put in, so that
              // nothing set below can be undone by it.
              science->reset();
              science->setRecord(ctx.tables().getRecord("science", q::utils::Value(id)));
              // The model and the view's reader have to use the same clock. Cd is an absolute end
              // time: for the second science it is now + 1500000, and measured against this clock
              // that leaves 1500000 milliseconds, or 25 minutes. With the system's clock the
              // remaining time would depend on the day of the run.
              science->setClock([now] { return now; });
              science->set(q::model::ScienceModel::Id, id);
              science->set(q::model::ScienceModel::Level, levels[id - 1]);
              // The second researches for 25 of its 40 minutes still.
              if (id == 2) science->set(q::model::ScienceModel::Cd, now + 1500000);
              items->push_back(science);
            }
            // The list is stored under tab 1 and tab 1 is then selected. Both numbers have to be
            // the same, or the tab on show would not be the one that was given the sciences.
            s.setScienceList(1, std::make_shared<q::model::ListCollection>(items));
            s.selectTab(1);
          }),
      fixture<v::building::ShangMaoFuView>(
          "The trade office: nine offers, the refresh countdown and the resources held",
          [](auto& s, auto&) {
            std::vector<v::shop::ShopOffer> offers;
            const v::shop::ShopOffer item{false, false, "50M流量包", "可使用", 0,
                                          14,    2,     1,           true,     20};
            const v::shop::ShopOffer general{false, true, "关羽", "武力", 90,
                                             12,    4,    1,      false,  5000};
            // Every third place, at index 2, 5 and 8, gets the general and the others the item.
            // The next line then replaces the last one with an empty offer, which leaves six
            // items, two generals and one position with nothing in it.
            for (int i = 0; i < 9; ++i) offers.push_back(i % 3 == 2 ? general : item);
            offers[8] = {};
            s.setItemListData(offers);
            s.setSelectedIndex(0);
            s.setRefreshTime(3600000);
            s.setMoney(125000);
            s.setIron(8000);
            s.setFood(64000);
            s.setGold(350);
          }),
      // battle playback
      fixture<v::BattleHeadView>(
          "The fight's head-up bar: both leaders, their troops left and the round",
          [](auto& s, auto&) {
            const char* names[] = {"关羽", "华雄"};
            const int heads[] = {12, 5}, levels[] = {30, 24};
            const double troops[] = {2300, 2000}, left[] = {1640, 380};
            // Sides are numbered 1 and 2 in the view's calls and 0 and 1 in the arrays. The
            // maximum is set before the amount that is left: 1640 of 2300 for the first side and
            // 380 of 2000 for the second, one well filled and one nearly empty bar.
            for (int side : {1, 2}) {
              s.setHead(side, heads[side - 1]);
              s.setName(side, names[side - 1]);
              s.setLv(side, static_cast<unsigned>(levels[side - 1]));
              s.setMaxBlood(side, troops[side - 1]);
              s.setBlood(side, left[side - 1]);
            }
            // The round is written straight into the label as text, where the other values go
            // through setters that take a side.
            s.mLabelRound->setText("3");
          }),
      fixture<v::BattlePKView>(
          "A duel of two generals: heads, names, levels, hit points, force and soul level",
          [](auto& s, auto&) {
            const char* names[] = {"关羽", "华雄"};
            const int heads[] = {12, 5}, levels[] = {30, 24}, force[] = {98, 85}, stren[] = {3, 0};
            const double hp[] = {900, 700}, left[] = {620, 310};
            for (int side : {1, 2}) {
              s.setHead(side, heads[side - 1]);
              s.setName(side, names[side - 1]);
              s.setLv(side, static_cast<unsigned>(levels[side - 1]));
              s.setMaxBlood(side, hp[side - 1]);
              s.setBlood(side, left[side - 1]);
              s.setForce(side, force[side - 1]);
              s.setStren(side, stren[side - 1]);
            }
          }),
      // generals and armies
      fixture<v::military::WuJiangLieBiaoView>(
          "The general list: four generals of five places, one in a unit, one training",
          [](auto& s, auto&) {
            s.setEmptyName("无");
            s.setGeneralList(sampleGenerals());
            // The number and the capacity are passed apart from the list, so 4 has to equal the
            // number of rows in sampleGenerals(). The capacity of 5 leaves one place empty.
            s.setGeneralNumber(4);
            s.setGeneralCapacity(5);
            s.setSelectedIndex(0);
          }),
      fixture<v::military::WuJiangView>(
          "A general: portrait, level and experience, the three attributes with their bonuses, "
          "soldiers, a weapon and a skill",
          [](auto& s, auto&) {
            s.setHead(1);
            s.setGeneralName("关羽");
            s.setLevel(12);
            s.setExp(40, 200);
            s.setTongShuai(88);
            s.setYongWu(92);
            s.setZhiMou(70);
            s.setTongShuaiAdd(6);
            s.setYongWuAdd(12);
            s.setZhiMouAdd(0);
            s.setQuality(5);
            s.setStren(2);
            s.setArmyType(1, "枪盾兵");
            // The count is given separately from the list and has to match the three items put
            // into the bag at the end of this filler.
            s.setBagItemNum(3);
            s.setBtnZhuanShengEnable(true);
            // The third argument names a text format by its alignment, colour and size: orange for
            // this weapon of quality 5, white for the two places without equipment. An empty place
            // is passed with an empty name and zeros for the item and its quality.
            s.setEquip(1, "龙泉剑", "居中橙-20", 2014, 5);
            s.setEquip(2, "", "居中白-20", 0, 0);
            s.setEquip(3, "", "居中白-20", 0, 0);
            s.setSkill("", 0, 0);
            // The bag's armour, ornament and skill book.
            auto bag = std::make_shared<q::model::ListCollection::Items>();
            for (int tid : {2011, 2021, 4001}) {
              auto item =
                  q::model::Model::create<q::model::ItemModel>("item_" + std::to_string(tid));
              item->setTid(tid);
              item->setPile(1);
              bag->push_back(item);
            }
            s.setBagItems(std::make_shared<q::model::ListCollection>(bag));
          }),
      fixture<v::military::ZhaoXianFuView>(
          "The recruiting office: three candidates, one owned already, a free place, refreshes "
          "left",
          [](auto& s, auto&) {
            v::military::ZhaoXianFuView::Texts texts;
            texts.emptySlot = "空位";
            // Army types count from 1, so the first entry is an empty string that keeps each name
            // at the index of its type. The formation's row texts are laid out in the same way.
            texts.armyTypeNames = {"", "枪盾兵", "刀兵", "弓兵"};
            s.setTexts(texts);
            // The 0 at the end stands for the place without a candidate. It is turned into a null
            // pointer when the slot is set below, and the loop runs over slots 1 to 4 with slot -
            // 1 as the index here.
            const int tids[] = {10002, 10001, 10005, 0};
            for (int slot = 1; slot <= 4; ++slot) {
              // The candidate is a local of one turn of the loop and is handed to the view by
              // address, so that pointer is good only until the turn ends. Its template id has to
              // be set before cfg() is read for the attributes, since the record depends on it.
              q::model::GeneralModel candidate;
              candidate.setTid(tids[slot - 1]);
              // A candidate's attributes are its template's, as the office copies them.
              for (auto key : {q::model::GeneralModel::Force, q::model::GeneralModel::Brains,
                               q::model::GeneralModel::Command})
                candidate.set(key, q::model::recordInt(candidate.cfg(), key.name));
              // The last argument marks the candidate whom the lord owns already. That is slot 2,
              // template 10001, which is also the first general in sampleGenerals(). The count of
              // 4 of 5 generals set below fits the list as well.
              s.setCandidate(slot, tids[slot - 1] ? &candidate : nullptr, slot == 2);
            }
            s.setWuJiangShu(4, 5);
            s.setShengWang("亭长");
            s.setShuaXin(7);
            s.setBtnShengjiEnable(true);
          }),
      fixture<v::military::ZhaoXianFuShuoMingView>(
          "The recruiting office's help: how often each star of general comes",
          [](auto& s, auto&) {
            const char* texts[] = {"一星武将：常见", "二星武将：较常见", "三星武将：少见",
                                   "四星武将：稀有", "五星武将：极其稀有"};
            for (int stars = 1; stars <= 5; ++stars) s.setProbDesc(stars, texts[stars - 1]);
          }),
      fixture<v::military::BuZhenView>(
          "The formation: one unit manned, idle soldiers of each type and the generals to place",
          [](auto& s, auto&) {
            s.setRowTexts({"", "枪盾兵", "刀兵", "弓兵"}, 1200);
            s.setGeneralListDataProvider(sampleGenerals());
            s.setArmyLevels(2, 1, 1);
            s.setArmyNum(1, 300);
            s.setArmyNum(2, 450);
            s.setArmyNum(3, 900);
            // The total covers the idle soldiers and those in the unit: 300 + 450 + 900 idle and
            // 1200 in the unit placed below give 2850. The view receives each number separately,
            // so a change to one has to be carried into the sum.
            s.setTotalArmyNum(2850);
            s.setArmyUnitsNum(1, 3);
            s.setAlternateNum(0, 1);
            // All nine cells, 0 to 8, are opened before the unit is placed. The unit goes into
            // cell 4, the middle one of the nine, at its full strength of 1200 of 1200.
            for (int cell = 0; cell < 9; ++cell) s.setArmyPosEnable(cell, true);
            s.setArmyUnit(4, 1, 1, 1200, 1200);
            s.showViewType(v::military::BuZhenView::ViewType_ArmyUnits);
          }),
      fixture<v::military::BingYingView>(
          "The barracks: the three army types with their research bonuses, blades recruiting",
          [](auto& s, auto&) {
            const char* names[] = {"枪盾兵", "刀兵", "弓兵"};
            // The numbers are derived from the type so that each row differs: type 1 has 150 of
            // 300 soldiers, attack 12 and defence 12, while type 3 has 450 of 900, attack 16 and
            // defence 8. A new row is made in each turn, so nothing carries over from the type
            // before.
            for (int type = 1; type <= 3; ++type) {
              v::military::BingYingView::Army row;
              row.armyType = type;
              row.name = names[type - 1];
              row.level = type;
              row.available = type * 150;
              row.total = type * 300;
              row.attack = 10 + type * 2;
              row.defence = 14 - type * 2;
              row.hp = 12;
              row.attackAdd = type == 1 ? 1 : 0;
              // Only the second type has time left, 5400000 milliseconds or 90 minutes. It has to
              // be the same type that setTrainingType names after the loop.
              row.msLeft = type == 2 ? 5400000 : 0;
              row.speedText = "每千人30分钟";
              s.setArmy(row);
            }
            s.setTrainingType(2);
            s.setRenKou(5600);
            s.setBtnShengjiEnable(true);
          }),
      fixture<v::military::WuJiangFengShenView>(
          "The deification: the general before and after, the gains and what it costs",
          [](auto& s, auto&) {
            s.setGeneralName("关羽");
            s.setHeadIcon(1);
            s.setHeadIcon2(1);
            s.setQuality(5);
            s.setStren(2);
            s.setLevel(12);
            s.setAttrs(88, 92, 70);
            s.setIncs(3, 6, 3);
            s.setItemNum(1, 1);
            s.setItemStren(2);
            s.setItem2Visible(true);
            s.setItemNum2(3, 5);
            // The flags follow the amounts above: the first material is there, 1 of 1, and the
            // second is short, 3 of 5. The view is told the result and the fixture does no
            // comparison, so both have to be kept in agreement.
            s.setEnough(true, false);
          }),
      fixture<v::military::WuJiangZhuanShengView>(
          "The rebirth: the general and what it becomes, the item and resources it costs",
          [](auto& s, auto&) {
            s.setGeneral1({"关羽", 1, 5, 10, 88, 92, 70});
            s.setGeneral2({"武圣关羽", 8, 5, 0, 100, 110, 80});
            s.setItem(3, true);
            // Each resource is an amount followed by a flag for whether the lord has enough of it.
            // The three amounts are equal and only the middle flag is false, which is why the
            // button is disabled below although the item and the level of deification suffice.
            s.setResource(50000, true, 50000, false, 50000, true);
            s.setEnoughStren(true);
            s.setBtnZhuanShengEnable(false);
          }),
      fixture<v::military::XiWuChangView>(
          "The training ground: one room training, two free, one not yet open",
          [](auto& s, auto&) {
            s.setEmptyName("无");
            s.setNotOpenText("未开放");
            v::military::XiWuChangWuJiang::Room busy;
            busy.name = "张飞";
            busy.figure = 3;
            busy.level = 7;
            busy.quality = 4;
            busy.stren = 1;
            busy.exp = 40;
            // The training has an hour to go, 3600000 milliseconds, and 120 of at most 600
            // experience has been gained, a fifth. The free rooms below are passed as a default
            // Room.
            busy.finishTime = 3600000;
            busy.gained = 120;
            busy.largest = 600;
            s.setRoom(1, busy, 0);
            s.setRoom(2, {}, 0);
            s.setRoom(3, {}, 0);
            s.setRoomCount(2, 3);
          }),
      fixture<v::military::XiWuChangLieBiaoView>(
          "The training ground's general picker: the generals and the places held",
          [](auto& s, auto&) {
            s.setGeneralList(sampleGenerals());
            s.setGeneralCount(4, 5);
            s.setSelectedIndex(1);
          }),
      // fights, campaign and tower
      fixture<v::ZhanDouXinXiView>(
          "The pre-battle screen: both sides, the rewards, the recovery and the action points",
          [](auto& s, auto&) {
            const char* names[] = {"关羽", "颜良"};
            const int heads[] = {1, 4}, quality[] = {5, 4}, levels[] = {20, 12},
                      power[] = {186, 142};
            for (int side : {1, 2}) {
              s.setHeadIcon(side, heads[side - 1]);
              s.setQuality(side, quality[side - 1]);
              s.setName(side, names[side - 1]);
              s.setLevel(side, levels[side - 1]);
              s.setPower(side, power[side - 1]);
            }
            // Rows are the sides and columns the army types, both counted from 0, while the calls
            // below count from 1. The first side has 600 soldiers of a single type, the second 300
            // + 200 + 150 = 650 spread over all three, so both empty and filled places are shown.
            const long long troops[2][3] = {{600, 0, 0}, {300, 200, 150}};
            for (int side : {1, 2})
              for (int type = 1; type <= 3; ++type)
                s.setTroops(side, type, troops[side - 1][type - 1]);
            s.setExp(60);
            s.setRecover(20);
            s.setXingDongLi(23, 100);
            s.setXingDongLiXiaoHao(5);
            s.setJiangLi(0, "铜钱", 3039, 500, 0);
            s.setJiangLi(1, "粮食", 3037, 300, 0);
            s.setJiangLi(2, "几率掉落", 3002, 1, 0);
            // The place without a reward is set explicitly with an empty name and zeros. This
            // screen is given four places, the result screen below five.
            s.setJiangLi(3, "", 0, 0, 0);
          }),
      fixture<v::ZhanDouShengLiView>(
          "The result of a won fight: losses, experience, two resources and an item",
          [](auto& s, auto&) {
            s.setSuccess(true);
            s.setEnemyLoss(500);
            s.setSelfLoss(120);
            s.setExp(60);
            s.setJiangLi(0, "铜钱", 3039, 500, 0);
            // Gold is passed with the icon number -4, where the other rewards use positive item
            // numbers. The wheel of the activity uses the same number, so code that takes these
            // icons has to accept negative values.
            s.setJiangLi(1, "元宝", -4, 50, 0);
            s.setJiangLi(2, "行军令", 3017, 1, 2);
            s.setJiangLi(3, "", 0, 0, 0);
            s.setJiangLi(4, "", 0, 0, 0);
          }),
      fixture<v::ChouJiangJiangLiGuanView>("The prize wheel after a fight, ready to spin",
                                           [](auto& s, auto&) { s.setWheelPos(1); }),
      fixture<v::ZhanyiTiaoGuoView>("The skip button over a played fight"),
      fixture<v::KaiChangDongHuaView>("The dialogue of a scripted fight: its first line",
                                      [](auto& s, auto&) {
                                        // The line has to be added before next() is called, as
                                        // next() moves the dialogue on to it. The two numbers in
                                        // front go with the line and the speaker's name is part of
                                        // the text itself.
                                        s.addContent(0, 1, "关羽：反贼听着，速速出来受死！");
                                        s.next();
                                      }),
      fixture<v::campaign::ZhanYiView>(
          "The campaign: three battles open up to the third, its texts, the go button",
          [](auto& s, auto&) {
            // The model is static because the view keeps using its battles after the filler has
            // returned. It is created at the first fill and shared by later ones. Applying the
            // same progress at each fill brings it to the same state again.
            static auto battles = q::model::Model::create<q::model::BattleModel>();
            ::xp::data::Battle progress;
            progress.set_battle(8003);
            progress.set_chapter(4);
            battles->applyBattle(progress);
            s.setBattleListCollection(battles->battleListCollection());
            s.setSelectedItem(battles->currentBattle());
            // The current battle may be null, for instance when the progress names no battle that
            // the model knows, so its texts are read only after this test. They come from the
            // battle's record and are not typed here.
            if (auto item = battles->currentBattle()) {
              s.setDesc1(item->data().get("desc").asText());
              s.setDesc2(item->data().get("desc2").asText());
            }
          }),
      fixture<v::campaign::ZhanYiGuanQiaView>(
          "The stages of the third battle: three cleared, the fourth blinking, the rest closed",
          [](auto& s, auto&) {
            s.setZhanYiName("官渡之战");
            const char* names[] = {"山道", "村口", "营寨", "渡口", "关隘",
                                   "城下", "粮仓", "大营", "决战"};
            // The conditions split the nine stages in three groups. Stages at index 0 to 2 have
            // three stars and are open, index 3 has no stars but is open and blinks, and from
            // index 4 on they are closed. For index 3 the flags are i <= 3 true and i == 3 true,
            // for index 4 both false.
            for (int i = 0; i < 9; ++i)
              s.setGuanQia(i, i < 3 ? i + 2 : i + 1, i < 3 ? 3 : 0, names[i], i <= 3, i == 3);
            s.setBtnBuBingEnabled(true);
          }),
      fixture<v::campaign::ZhanYiSaoDangView>(
          "The sweep: the stages cleared, two turns chosen, the second turn's result",
          [](auto& s, auto&) {
            s.setChapters(
                {{8003, 80031, 0, "山道"}, {8003, 80032, 1, "村口"}, {8003, 80033, 2, "营寨"}});
            s.setSelectedIndex(0);
            s.setActionPoint(23, 100);
            // The upper limit of 4 fits the 23 action points set above at the 5 a fight that the
            // pre-battle fixture shows: four fights take 20, a fifth would need 25. The limit is
            // typed here and not computed, and the two turns chosen lie within it.
            s.setTimesRange(1, 4);
            s.setTimes(2);
            s.setTurns(2);
            s.setFightInfo(40, 560);
            s.setExp(30);
            s.setItem("行军令", 1);
            s.setBtnSaoDangEnabled(false);
          }),
      // tasks and guide
      fixture<v::task::RenWuWanChengView>(
          "The completion popup: the task's name and its first four award lines",
          [](auto& s, auto&) {
            s.setTaskName("初入城池");
            s.setAward(0, "经验 80");
            s.setAward(1, "元宝 20");
            s.setAward(2, "铜钱 500");
            s.setAward(3, "粮食 300");
          }),
      fixture<v::task::XinShouYinDaoView>(
          "The guide's dialog: the portrait and the first story line",
          [](auto& s, auto&) {
            s.setDialogText("主公，欢迎来到您的城池！\n这里的一切都等待您来经营。");
          }),
      fixture<v::task::RenWuView>(
          "The task screen: two main tasks and two branch tasks, a finished one chosen with its "
          "awards",
          [](auto& s, auto& ctx) {
            // Makes a task from its id and a finish value of 0 or 1. Only the two fields are set;
            // the name and the description read from the chosen task below are supplied by the
            // model.
            auto task = [](int id, int finish) {
              auto t = q::model::Model::create<q::model::TaskModel>("task_" + std::to_string(id));
              t->set(q::model::TaskModel::Task, id);
              t->set(q::model::TaskModel::Finish, finish);
              return t;
            };
            // The task is kept in a variable because the same object goes into the branch list and
            // is then selected. Building a second one with the same id for the selection would
            // give the screen an object that is not in its list.
            auto chosen = task(2001, 1);
            s.setTasks({task(1001, 0), task(1002, 0)}, {chosen, task(2002, 0)});
            s.setSelectedItem(chosen);
            s.setTaskName(chosen->taskName());
            s.setTaskDesc(chosen->desc());
            s.setAwardExp(60);
            // The view hands over the loader by reference, but the assets loader takes a shared
            // pointer, so it is recovered with shared_from_this. That needs a loader already owned
            // by a shared pointer; otherwise std::bad_weak_ptr is thrown. Without assets the award
            // keeps its text and has no picture.
            auto icon = [&ctx](platform::ui::ImageLoader& loader, int id) {
              if (ctx.assetsPtr)
                ctx.assets().setItemIcon112(
                    std::static_pointer_cast<platform::ui::ImageLoader>(loader.shared_from_this()),
                    id);
            };
            s.setAwardItem(0, "铜钱", q::Constants::ItemIcon_Money, icon, 0, 800);
            s.setAwardItem(1, "行军令", 3017, icon, 2, 2);
            s.setAwardItem(2, "声望", q::Constants::ItemIcon_Repu, icon, 0, 50);
            s.setBtnWanChengEnabled(true);
          }),
      // arena, raids and city conquest
      fixture<v::arena::JingJiChangView>(
          "The arena: the lord's record and tier award, the score bar and three opponents",
          [](auto& s, auto&) {
            s.setKingName("曹孟德");
            s.setKingHead(1);
            // Rank 7 is the place the lord also has in sampleTop10(). The opponents below stand at
            // 5, 6 and 8, around his own rank.
            s.setRank(7);
            s.setWin(35);
            s.setLoss(12);
            s.setWinStreak(3);
            s.setWinStreakRecord(9);
            s.setScore(35, 50);
            s.setRankAward(150, 500, "行军令");
            s.setAward(4, 0);
            s.setTimes(5);
            s.setTarget(0, "刘玄德", 2, 5, 120, 40, 10);
            s.setTarget(1, "孙仲谋", 3, 6, 110, 33, 14);
            s.setTarget(2, "司马懿", 1, 8, 95, 20, 20);
            // The second opponent is chosen directly on the radio button, which is a public member
            // of the view, and not through a setter.
            s.mRadio_Wanjia2->setSelected(true);
          }),
      fixture<v::arena::JingJiChangPaiMingView>(
          "The arena's top ten with medals, and the lord's own rank and power",
          [](auto& s, auto&) {
            s.setTop10List(sampleTop10());
            s.setRank(7);
            s.setPower(64000);
          }),
      fixture<v::rob::XinGongChengLueDiView>(
          "Raids: camps first, then lords; the chosen target's take, cost and action points",
          [](auto& s, auto&) {
            s.setDataProvider(sampleRobTargets());
            // The values repeat the first row of sampleRobTargets(): a camp with figure 5, level
            // 55 and power 31000. The last three numbers are the take by resource and add up to
            // 12000 + 9000 + 9000 = 30000, the row's res value.
            s.setTargetInfo("乌桓营", false, 5, 55, 5000, 31000, 12000, 9000, 9000);
            // The cost is passed as a finished sentence with its number inside, while the points
            // held are passed as numbers on the next line.
            s.setCostActionPt("消耗行动力：20");
            s.setActionPoint(35, 60);
          }),
      fixture<v::city::GongChengLueDiView>(
          "The world map: nine prefectures tinted by the kingdom holding their capital",
          [](auto& s, auto&) {
            s.textOf = sampleCityText;
            // The total is the sum of the three kingdoms' cities below, 5 + 4 + 3 = 12. The view
            // gets the four numbers separately, so they have to be changed together.
            s.setCapturedCityCount(12);
            s.setWeiCityCount(5);
            s.setShuCityCount(4);
            s.setWuCityCount(3);
            s.setCountryCapitalCount(2);
            // The bonuses are fractions and not whole percentages. Iron is given 0 to show a
            // resource without a bonus.
            s.setMoneyAdd(0.155);
            s.setFoodAdd(0.04);
            s.setIronAdd(0);
            s.setSelfCountry(1);
            s.setSelfCityName("许昌");
            // A prefecture is named by its key, followed by the holding kingdom and the lord.
            // Kingdom 0 with an empty lord is one that nobody holds, as in the last call. Six of
            // the nine are set here; the others keep the state the view gives them.
            s.setPrefecture("YuZhou", 1, "曹孟德");
            s.setPrefecture("JiZhou", 1, "袁本初");
            s.setPrefecture("YiZhou", 2, "刘玄德");
            s.setPrefecture("JingZhou", 2, "关云长");
            s.setPrefecture("YangZhou", 3, "孙仲谋");
            s.setPrefecture("QingZhou", 0, "");
            // The mode is chosen before the time is set, and the counter is stopped only after it.
            // The time is 3 * 3600000 + 25 * 60000 = 12300000 milliseconds, and stopping last
            // keeps the countdown at 3 hours and 25 minutes, so the picture does not change
            // between runs.
            s.timeCounter().dayMode = false;
            s.setAwardLeftTime(3 * 3600000 + 25 * 60000);
            s.timeCounter().stop();
          }),
      fixture<v::city::GongChengLueDi2View>(
          "A prefecture: its cities with holders, the chosen city's bonus and its defender",
          [](auto& s, auto&) {
            s.textOf = sampleCityText;
            // The position counts from 0 and the number after it from 1. A city without a holder
            // has kingdom 0, an empty name and level 0. The lookup below repeats the name and
            // kingdom of this first city, so the two have to agree.
            s.setCity(0, 1, 1, "洛阳", 1, "曹孟德", 60, false);
            s.setCity(1, 2, 3, "长安", 2, "刘玄德", 48, true);
            s.setCity(2, 3, 3, "陈留", 0, "", 0, false);
            s.setCity(3, 4, 3, "汝南", 3, "孙仲谋", 52, false);
            s.setCity(4, 5, 3, "颍川", 0, "", 0, false);
            s.setButtonSelected(1);
            s.setLookupPrefecture("YuZhou", 1);
            s.setLookupCity("洛阳", 1, 0.2, 0, true, false, true);
            s.setArmyInfo(1, "关羽", 1, 5, 2, 35, 5400, 64000);
            s.setBtnLingQuEnabled(true);
          }),
      fixture<v::city::GongChengJiangLiView>(
          "The city award: generals and gems, the countdown to midnight and the claim",
          [](auto& s, auto&) {
            s.textOf = sampleCityText;
            // The flags follow the order of the award texts in sampleCityText: generals,
            // equipment, gems. The middle one is off, which leaves the generals and the gems named
            // in the description.
            s.setAwards(true, false, true);
          }),
      // items and equipment
      fixture<v::item::BaoGuoView>(
          "The bag: 40 of 200 cells open, a strengthened sword with a gem chosen, gem stacks, a "
          "gift pack, a voucher",
          [](auto& s, auto&) {
            auto items = sampleItems();
            s.setSize(40, 200);
            s.setBagItems(items->bagListCollection());
            s.setSelectedIndex(0);
            // The result is used without a test, so this relies on sampleItems() having applied an
            // item with iid 11. It is the sword in the first cell, the same one that index 0
            // selects above, so that the details belong to the marked cell.
            auto sword = items->getItemModel(11);
            s.setDetailName(sword->itemName(), q::model::ItemModel::getItemNameLeft24TextFormat(1));
            s.setDetailPrice(sword->sellPrice());
            s.setCanSell(true);
            s.setDetailIcon(sword->icon());
            s.setDetailNumber(1);
            s.setDetailQuality(sword->quality());
            s.setDetailAttr(sword->mainAttrName(), sword->mainAttrValue());
            s.setDesc(sword->desc());
            s.setMountedTitleVisible(true);
            // The holes are written by hand and not read from the sword's data. Of the two flags
            // the first tells whether the hole is drilled and the second whether a gem sits in it:
            // hole 0 is drilled and empty, hole 1 is closed, hole 2 holds a gem worth 8.
            s.setMountedGemDetail(0, true, false, "", 0);
            s.setMountedGemDetail(1, false, false, "", 0);
            s.setMountedGemDetail(2, true, true, "武力", 8);
          }),
      fixture<v::item::QiangHuaView>(
          "Strengthening: the generals, a strengthened weapon, an armour at its last step, no "
          "ornament",
          [](auto& s, auto&) {
            s.setGeneralList(sampleGenerals());
            s.setSelectedIndex(0);
            v::item::QiangHuaView::Row weapon{"铁剑+3", 2001, 60,  2,    1,    1,   "武力",
                                              45,       5,    400, 1000, true, true};
            v::item::QiangHuaView::Row armour{"皮甲+9", 11, 60,   2,    0,     3,   "统率",
                                              75,       5,  3000, 1000, false, true};
            s.setEquip(0, weapon);
            s.setEquip(1, armour);
            // A default row stands for a place where the general wears nothing, here the ornament.
            s.setEquip(2, {});
          }),
      fixture<v::item::ShengJieView>(
          "The advance: the sword to grade 100, money, iron and two units of material, one "
          "short",
          [](auto& s, auto&) {
            s.setEquip("铁剑+3", 2001, 2, 100, 40, "武力", 45, 20);
            s.setItem(0, "铜钱", 1000, 3039, 0, true);
            s.setItem(1, "铁矿", 500, 3038, 0, true);
            // The last flag says whether there is enough of the material. Money and iron above
            // have it set, and this one is the single shortage of the sample.
            s.setItem(2, "精铁", 2, 14, 1, false);
          }),
      fixture<v::item::RongLianView>(
          "The refine: a grade-100 sword at refine level 1, green now and purple next",
          [](auto& s, auto&) {
            s.setEquip("钢剑", 2002, 3, 1, 100, 100, "武力", 58, 10);
            s.setItem(0, "铜钱", 4000, 3039, true);
            s.setItem(1, "精铁", 2, 14, true);
            s.setBtnRongLianEnabled(true);
          }),
      fixture<v::item::XiangQianView>(
          "The inlay: the sword with holes 0 and 2 drilled, a gem in hole 2 and a candidate in "
          "hole 0",
          [](auto& s, auto&) {
            auto items = sampleItems();
            s.setNotEquipText("未装备");
            s.setEquipsList(items->allEquipsListCollection());
            s.setGemsList(items->bagGemListCollection());
            s.setSelectedEquipIndex(0);
            s.setEquipsNumber(1);
            // This counts stacks and not gems: the shared bag has two gem stacks, of 5 and of 2.
            // The composing screen passes the same number for the same list.
            s.setGemsNumber(2);
            s.setEquip("铁剑+3", q::model::ItemModel::getItemNameCenter24TextFormat(1), 2001, 2,
                       "武力", 45);
            // The two flags near the end separate the cases: candidate and drilled for hole 0,
            // neither for the closed hole 1, and drilled alone for hole 2, whose gem is already
            // mounted. The last text is what an empty hole shows.
            s.setGemHole(0, "蓝宝石", 3002, 1, "智谋", 8, true, true, "空");
            s.setGemHole(1, "", 0, 0, "", 0, false, false, "空");
            s.setGemHole(2, "红宝石", 3012, 1, "武力", 8, false, true, "空");
            s.setCost(100);
            s.setBtnMountEnabled(true);
          }),
      fixture<v::item::HeChengView>(
          "Composing: three red gems from a stack of five, the large red gem as the result",
          [](auto& s, auto&) {
            auto items = sampleItems();
            s.setTexts("空", "合成结果");
            s.setGemList(items->bagGemListCollection());
            s.setGemsNumber(2);
            for (int i = 0; i < 3; ++i) s.setMaterialGem(i, "红宝石", 3012, 1);
            s.setResultGem("大红宝石", 3012, 2, "武力", 20);
            s.setCost(500);
            s.setProb(1);
            s.setBtnHeChengEnabled(true);
          }),
      fixture<v::item::LiuLiangDuiHuanView>(
          "The data-traffic exchange: a 50M voucher before a number is typed",
          [](auto& s, auto&) { s.setItem("流量券", 10, "可兑换50M手机流量"); }),
      fixture<v::item::LianTongXieYiView>("The operator's service agreement"),
      // events, lotteries and shops
      fixture<v::event::HuoDongView>("The activity hub: the boss tile chosen while the event runs",
                                     [](auto& s, auto&) {
                                       s.setSelectedIndex(3);
                                       s.showHuoDongEffect(true);
                                     }),
      fixture<v::event::TaoFaDongZhuoView>(
          "The world boss: troops left, the five best lords, the cooldown running",
          [](auto& s, auto&) {
            s.setBossArmy(640000, 1000000);
            // Lords of the three kingdoms, each under his own flag (1 魏, 2 蜀, 3 吴).
            const char* names[] = {"曹孟德", "刘玄德", "孙仲谋", "司马仲达", "诸葛孔明"};
            const int kingdoms[] = {1, 2, 3, 1, 2};
            for (int line = 1; line <= 5; ++line)
              s.setRank(line, names[line - 1], 90000.0 - line * 10000, 600 - line * 100,
                        kingdoms[line - 1]);
            s.setSelfInfo(12, 10, 24000);
            s.setAttackCD(45000);
            s.setLeftTime(1800000);
            s.setBossLv("lv.30");
            s.setGoldEnough(true);
            s.setBtnShuangBeiTaoFaEnabled(false);
          }),
      fixture<v::event::MingJiangZhuanView>(
          "The famous generals: five offered, slots 1 and 3 done, one free refresh left",
          [](auto& s, auto&) {
            const char* names[] = {"吕布", "赵云", "关羽", "张飞", "马超"};
            // The values vary with the slot so that the cards differ: slot 1 gets 3 and 5, slot 5
            // gets 7 and 1. The last field marks the generals already fought, slots 1 and 3.
            for (int slot = 1; slot <= 5; ++slot)
              s.setFamous(slot, {names[slot - 1], slot + 2, 6 - slot, 500, 2000, 3,
                                 slot == 1 || slot == 3});
            s.setTimes(3);
            s.setRefreshTimes(1);
            s.setBtnAddTimesEnabled(true);
          }),
      fixture<v::event::ChouJiangView>(
          "The activity wheel: one free draw, 7 of 10 toward the bonus, the light on slot 3",
          [](auto& s, auto&) {
            const int icons[] = {3038, 3037, 3039, -4, 3017, 0, 8, 2013};
            // Index 5 holds a general and goes through a setter of its own, so the 0 at that index
            // in the array is never used. It is there to keep the icons after it at their places.
            for (int i = 0; i < 8; ++i)
              if (i == 5)
                s.setAwardGeneralIcon(i, 999);
              else
                s.setAwardIcon(i, icons[i]);
            s.setLeftTimes(1);
            s.setAccLotteryTimes(7, 10);
            s.setBtnLingQuEnabled(false);
            s.setKingTitle("太守");
            // The position counts from 0, so 2 lights the third slot. The bonus button above is
            // disabled because only 7 of the 10 draws are reached.
            s.setWheelPos(2);
          }),
      fixture<v::event::ChouJiangHuoDeView>(
          "The award reveal: 5000 money",
          [](auto& s, auto&) { s.setAwardItem("5000", "Icon_item_3039_112x112"); }),
      fixture<v::event::JieRiChouJiangView>(
          "The festival wheel: eight named slots, 12 of 50 accumulated draws",
          [](auto& s, auto&) {
            const char* names[] = {"铁矿",   "粮食", "铜钱", "流量券",
                                   "行动力", "武将", "装备", "宝石"};
            const int icons[] = {3038, 3037, 3039, 10, 3017, 999, 8, 2013};
            const int counts[] = {5000, 5000, 5000, 1, 20, 1, 1, 1};
            // This wheel numbers its slots from 1, the activity wheel above from 0. The general at
            // index 5 becomes slot 6 and is marked by the last flag, where the other wheel has a
            // separate setter for him.
            for (int i = 0; i < 8; ++i) s.setItem(i + 1, names[i], icons[i], counts[i], i == 5);
            s.setTimes(12, 50);
            // The awards stand at 10, 30 and 50 draws, the last one equal to the total set above.
            // With 12 draws made, only the first has been reached.
            s.setExtAwards({{10, "铜钱", 3039, false, 10000, true, false},
                            {30, "流量券", 10, false, 1, false, true},
                            {50, "大流量券", 9, false, 1, false, false}});
          }),
      fixture<v::shop::ChongZhiAllView>("The recharge: twelve packages and 5000 gold held",
                                        [](auto& s, auto&) { s.setGold(5000); }),
      fixture<v::shop::ChongZhiView>(
          "The cash-gift tiers: the first claimed, the second reached, the bar between them",
          [](auto& s, auto&) {
            // The first flag says the tier is reached, the second that its gift is claimed. The
            // four calls show the three states in order: claimed, reached but not claimed, and
            // twice not reached.
            s.setGift(0, true, true);
            s.setGift(1, true, false);
            s.setGift(2, false, false);
            s.setGift(3, false, false);
            s.setProgress(58);
          }),
      // egg smashing and its ranking
      fixture<v::event::ZaDanView>(
          "The egg smashing: 320 red points, the first milestone claimed, the second due",
          [](auto& s, auto&) {
            s.setRedPoint(320, 600);
            s.setLeftTime(5 * 3600000 + 12 * 60000);
            s.setAccAward(1, 10, true);
            s.setAccAward(2, 9, false);
            s.setAccAward(3, 3012, false);
            // The second milestone is the one reached and not yet claimed, so its button is lit
            // and the exclamation mark below is shown. The first has its claimed flag set above.
            s.setBtnLingQuEnabled(2, true);
            s.setTanHaoVisible(true);
          }),
      fixture<v::event::ZaDanZaDanView>("The smashing: five eggs, the next smash 10 gold of 860",
                                        [](auto& s, auto&) {
                                          s.setCost(10);
                                          s.setLeftGold(860);
                                        }),
      fixture<v::event::ZaDanHuoDeView>("The smash's award: 5000 money and 10 red points",
                                        [](auto& s, auto&) {
                                          // The amount is passed as text and the picture by the
                                          // name of its resource, where other award screens take
                                          // an item number.
                                          s.setAwardItem("5000", "Icon_item_3039_112x112");
                                          s.setAwardRedPoint(10);
                                        }),
      fixture<v::event::ZaDanPaiHangView>(
          "The egg ranking: five places, the lord third with a rank award",
          [](auto& s, auto&) {
            // The lord (曹孟德, 魏) third at his own 600 points; each lord under his kingdom's
            // flag.
            const char* names[] = {"刘玄德", "孙仲谋", "曹孟德", "司马仲达", "诸葛孔明"};
            const int kingdoms[] = {2, 3, 1, 1, 2};
            // The points fall by 100 a place: 800, 700, 600, 500, 400. At r = 3 this gives 900 -
            // 300 = 600, the lord's place and points, which setSelfRank repeats below and which
            // have to be changed with this formula.
            for (int r = 1; r <= 5; ++r)
              s.setPlayer(r, names[r - 1], kingdoms[r - 1], 900 - r * 100);
            s.setSelfRank(3, 600, 200);
            s.setBtnLingQuEnabled(true);
          }),
      // score exchange, gift contents and the operator
      fixture<v::shop::JiFenDuiHuanView>(
          "The score exchange: five generals and a position still empty, the first chosen",
          [](auto& s, auto&) {
            const char* names[] = {"关羽", "张飞", "赵云", "马超", "黄忠"};
            std::vector<v::shop::ScoreOffer> offers;
            // The prices rise from 800 by 200 to 1600. With the score of 1500 set below, the first
            // four generals can be paid for and the fifth cannot, so both cases are on the screen.
            // The template ids run from 10001 to 10005.
            for (int i = 0; i < 5; ++i)
              offers.push_back({true, i + 1, 10001 + i, names[i], 12 + i, i % 3, 800 + 200 * i});
            // A default offer makes the sixth position, the empty one. The filled offers above
            // have their first field set to true.
            offers.push_back({});
            s.setScoreShopItems(offers);
            s.setSelectedIndex(0);
            s.setCd(5 * 3600000 + 12 * 60000);
            s.setScore(1500);
          }),
      fixture<v::shop::ChongZhiShuoMingView>(
          "A tier's contents: six entries and the last in the seventh, two days left",
          [](auto& s, q::Context& ctx) {
            s.textOf = [&ctx](const std::string& key) { return ctx.texts().getText(key); };
            const char* names[] = {"行军令",   "招贤令", "红宝石", "蓝宝石",
                                   "大红宝石", "铁剑",   "钢剑"};
            const int counts[] = {30, 5, 8, 8, 4, 1, 1};
            const char* icons[] = {"Icon_item_3017_112x112", "Icon_item_3016_112x112",
                                   "Icon_item_3012_112x112", "Icon_item_3002_112x112",
                                   "Icon_item_3012_112x112", "Icon_item_2001_112x112",
                                   "Icon_item_2002_112x112"};
            // The names, counts and icons are three parallel arrays of seven entries each. The
            // loop's limit is written out, so an entry added to one array has to be added to all
            // and the limit raised.
            for (int i = 0; i < 7; ++i) {
              s.setItem(i, names[i], counts[i]);
              s.setItemIcon(i, icons[i]);
            }
            // Two days and three hours, 172800000 + 10800000 = 183600000 milliseconds. The LL
            // keeps the product of the days in 64 bits; from 25 days on it would not fit in a
            // 32-bit int.
            s.setGeneralLeftTime(2 * 86400000LL + 3 * 3600000);
          }),
      fixture<v::shop::ChongZhiZhiFuView>("The payment methods with 500 gold held",
                                          [](auto& s, auto&) { s.setYuanBao(500); }),
      fixture<v::shop::MainLiuLiangView>("The data-pack badge of a 100M voucher in the bag",
                                         [](auto& s, auto&) { s.setLiuLiang(100); }),
      // Generals and armies: the strengthening screen
      fixture<v::military::WuJiangQiangHuaView>(
          "The strengthening: the general, the gain of the current command pill, five held",
          [](auto& s, auto&) {
            s.setGeneralName("关羽");
            s.setHeadIcon(1);
            s.setQuality(5);
            s.setStren(2);
            s.setLevel(12);
            s.setAttrs(88, 92, 70);
            // Only the first attribute gains, as the sample uses a command pill, and the other two
            // are given 0. The order is the same as in setAttrs above: command, force, brains.
            s.setIncs(5, 0, 0);
            s.setItem(3041, 5, 2);
          }),
  };
}

}  // namespace

const std::vector<Fixture>& fixtures() {
  // The table is built at the first call and kept until the program ends. Later calls return the
  // same vector, which is const, so references to it and pointers to its entries stay valid
  // throughout.
  static const std::vector<Fixture> all = table();
  return all;
}

// Searches the table from the front and returns a pointer into it, which the caller must not
// delete. An unknown key gives null, and so does the debug console's key in a build without
// QV_DEBUG_CONSOLE, so the result has to be tested before use.
const Fixture* fixtureOf(const std::string& key) {
  for (const auto& f : fixtures())
    if (f.key == key) return &f;
  return nullptr;
}

}  // namespace gallery
