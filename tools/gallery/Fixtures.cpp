#include "Fixtures.h"

#include <memory>
#include <optional>

#include "client/Constants.h"
#include "client/Context.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ServerModel.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/TextTable.h"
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
#include "client/view/military/WuJiangView.h"
#include "client/view/military/WuJiangZhuanShengView.h"
#include "client/view/military/XiWuChangLieBiaoView.h"
#include "client/view/military/XiWuChangView.h"
#include "client/view/military/ZhaoXianFuShuoMingView.h"
#include "client/view/military/ZhaoXianFuView.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"
#include "client/view/system/BangZhuView.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SheZhiView.h"
#include "client/view/system/WebPageView.h"
// events, lotteries and shops
#include "client/utils/MobileNoValidator.h"
#include "client/view/event/ChouJiangHuoDeView.h"
#include "client/view/event/ChouJiangView.h"
#include "client/view/event/HuoDongView.h"
#include "client/view/event/JieRiChouJiangView.h"
#include "client/view/event/MingJiangZhuanView.h"
#include "client/view/event/TaoFaDongZhuoView.h"
#include "client/view/shop/ChongZhiAllView.h"
#include "client/view/shop/ChongZhiView.h"
#include "client/view/shop/LiuLiangDuiHuanView.h"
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
  Fixture f{V::Key, std::move(description), nullptr};
  if (fill)
    f.fill = [fill](v::View& view, q::Context& ctx) {
      if (auto* screen = dynamic_cast<V*>(&view)) fill(*screen, ctx);
    };
  return f;
}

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
    server->fill(r.name, std::nullopt, "127.0.0.1", 9000, r.status, r.type, r.isDefault);
    items->push_back(server);
  }
  return std::make_shared<q::model::ListCollection>(items);
}

// Owned generals of the sample pack's templates: tid, level, deification
// level and state (1 in a unit, 2 training).
std::shared_ptr<q::model::ListCollection> sampleGenerals() {
  struct Row {
    int tid, level, stren, state;
  };
  static constexpr Row kRows[] = {
      {10001, 12, 2, 1}, {10002, 9, 0, 0}, {10003, 7, 1, 2}, {10004, 5, 0, 0}};
  auto items = std::make_shared<q::model::ListCollection::Items>();
  int64_t iid = 1;
  for (const auto& r : kRows) {
    auto general =
        q::model::Model::create<q::model::GeneralModel>("generalMain" + std::to_string(iid));
    general->set(q::model::GeneralModel::Iid, iid++);
    general->setTid(r.tid);
    general->set(q::model::GeneralModel::Level, r.level);
    general->set(q::model::GeneralModel::Exp, int64_t{40});
    general->set(q::model::GeneralModel::LevelUpExp, int64_t{200});
    general->set(q::model::GeneralModel::Stren, r.stren);
    general->set(q::model::GeneralModel::State, r.state);
    items->push_back(general);
  }
  return std::make_shared<q::model::ListCollection>(items);
}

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
                                    if (ctx.assetsPtr) {
                                      q::utils::AssetsLoader* assets = ctx.assetsPtr;
                                      s.setItemIcon(3, [assets](const auto& icon, int id) {
                                        assets->setItemIcon112(icon, id);
                                      });
                                      s.releaseIcon = [assets](const auto& icon) {
                                        assets->releaseImageLoaderTexture(icon);
                                      };
                                    }
                                    s.setQuality(3);
                                    s.setSpeed(90 * 1000);  // each takes a minute and a half
                                    s.setMaxNumber(20);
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
            const std::string type = ctx.textsPtr ? ctx.texts().getText("ServerType0") : "";
            const std::string status = ctx.textsPtr ? ctx.texts().getText("ServerStatus0") : "";
            s.setFirstTexts(type, status);
            s.setServerData(sampleServers());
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
                                s.setNotice(
                                    "<font color='#ffcc33'>新服开启</font><br/>"
                                    "今日 10:00 新服「赤壁」开启，首充双倍。<br/>"
                                    "<a href='event:help'>查看活动详情</a>");
                              }),
      fixture<v::WebPageView>("The web page: the address it shows",
                              [](auto& s, auto&) { s.setWebUrl("https://example.com/notice"); }),
      fixture<v::JiHuoMaView>("The gift code: a code to type and the gift's picture",
                              [](auto& s, q::Context& ctx) {
                                if (!ctx.assetsPtr) return;
                                q::utils::AssetsLoader* assets = ctx.assetsPtr;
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
                                const int icons[] = {3039, 3037, 3038, 3039, 3011, 3039};
                                for (int day = 1; day <= 6; ++day) {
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
            s.setQueue(1, true, "民居", 90 * 60 * 1000, 180 * 60 * 1000);
            s.setQueue(2, true, "", 0, 0);
            s.setQueue(3, false, "", 0, 0);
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
      fixture<v::building::XueFuView>("The school: the sciences of a tab and their research"),
      fixture<v::building::ShangMaoFuView>(
          "The trade office: nine offers, the refresh countdown and the resources held",
          [](auto& s, auto&) {
            std::vector<v::shop::ShopOffer> offers;
            const v::shop::ShopOffer item{false, false, "50M流量包", "可使用", 0,
                                          14,    2,     1,           true,     20};
            const v::shop::ShopOffer general{false, true, "关羽", "武力", 90,
                                             12,    4,    1,      false,  5000};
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
            for (int side : {1, 2}) {
              s.setHead(side, heads[side - 1]);
              s.setName(side, names[side - 1]);
              s.setLv(side, static_cast<unsigned>(levels[side - 1]));
              s.setMaxBlood(side, troops[side - 1]);
              s.setBlood(side, left[side - 1]);
            }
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
            s.setBagItemNum(3);
            s.setBtnZhuanShengEnable(true);
            s.setEquip(1, "青龙刀", "居中橙-20", 3017, 5);
            s.setEquip(2, "", "居中白-20", 0, 0);
            s.setEquip(3, "", "居中白-20", 0, 0);
            s.setSkill("", 0, 0);
          }),
      fixture<v::military::ZhaoXianFuView>(
          "The recruiting office: three candidates, one owned already, a free place, refreshes "
          "left",
          [](auto& s, auto&) {
            v::military::ZhaoXianFuView::Texts texts;
            texts.emptySlot = "空位";
            texts.armyTypeNames = {"", "枪盾兵", "刀兵", "弓兵"};
            s.setTexts(texts);
            const int tids[] = {10002, 10001, 10005, 0};
            for (int slot = 1; slot <= 4; ++slot) {
              q::model::GeneralModel candidate;
              candidate.setTid(tids[slot - 1]);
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
            s.setTotalArmyNum(2850);
            s.setArmyUnitsNum(1, 3);
            s.setAlternateNum(0, 1);
            for (int cell = 0; cell < 9; ++cell) s.setArmyPosEnable(cell, true);
            s.setArmyUnit(4, 1, 1, 1200, 1200);
            s.showViewType(v::military::BuZhenView::ViewType_ArmyUnits);
          }),
      fixture<v::military::BingYingView>(
          "The barracks: the three army types with their research bonuses, blades recruiting",
          [](auto& s, auto&) {
            const char* names[] = {"枪盾兵", "刀兵", "弓兵"};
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
            s.setEnough(true, false);
          }),
      fixture<v::military::WuJiangZhuanShengView>(
          "The rebirth: the general and what it becomes, the item and resources it costs",
          [](auto& s, auto&) {
            s.setGeneral1({"关羽", 1, 5, 10, 88, 92, 70});
            s.setGeneral2({"武圣关羽", 8, 5, 0, 100, 110, 80});
            s.setItem(3, true);
            s.setResource(50000, true, 50000, false, 50000, true);
            s.setEnoughStren(true);
            s.setBtnZhuanShengEnable(false);
          }),
      fixture<v::military::XiWuChangView>(
          "The training ground: one room training, two free, one not yet open",
          [](auto& s, auto&) {
            s.setEmptyName("无");
            v::military::XiWuChangWuJiang::Room busy;
            busy.name = "张飞";
            busy.figure = 3;
            busy.level = 7;
            busy.quality = 4;
            busy.stren = 1;
            busy.exp = 40;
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
            const char* names[] = {"曹操", "刘备", "孙权", "袁绍", "董卓"};
            for (int line = 1; line <= 5; ++line)
              s.setRank(line, names[line - 1], 90000.0 - line * 10000, 600 - line * 100,
                        (line % 3) + 1);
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
            for (int i = 0; i < 8; ++i)
              if (i == 5)
                s.setAwardGeneralIcon(i, 999);
              else
                s.setAwardIcon(i, icons[i]);
            s.setLeftTimes(1);
            s.setAccLotteryTimes(7, 10);
            s.setBtnLingQuEnabled(false);
            s.setKingTitle("太守");
            s.setWheelPos(2);
          }),
      fixture<v::event::ChouJiangHuoDeView>(
          "The award reveal: 5000 money",
          [](auto& s, auto&) { s.setAwardItem("5000", "Icon_item_3039_112x112"); }),
      fixture<v::event::JieRiChouJiangView>(
          "The festival wheel: eight named slots, 12 of 50 accumulated draws",
          [](auto& s, auto&) {
            const char* names[] = {"铁矿",   "粮食", "铜钱", "50M流量包",
                                   "行动力", "武将", "装备", "宝石"};
            const int icons[] = {3038, 3037, 3039, 14, 3017, 999, 8, 2013};
            const int counts[] = {5000, 5000, 5000, 1, 20, 1, 1, 1};
            for (int i = 0; i < 8; ++i) s.setItem(i + 1, names[i], icons[i], counts[i], i == 5);
            s.setTimes(12, 50);
          }),
      fixture<v::shop::ChongZhiAllView>("The recharge: twelve packages and 5000 gold held",
                                        [](auto& s, auto&) { s.setGold(5000); }),
      fixture<v::shop::ChongZhiView>(
          "The cash-gift tiers: the first claimed, the second reached, the bar between them",
          [](auto& s, auto&) {
            s.setGift(0, true, true);
            s.setGift(1, true, false);
            s.setGift(2, false, false);
            s.setGift(3, false, false);
            s.setProgress(58);
          }),
      fixture<v::shop::LiuLiangDuiHuanView>(
          "The data-traffic exchange: a 100 MB item, a number the operator accepts, 3G chosen",
          [](auto& s, auto&) {
            s.mobileNumberValidator = [](const std::string& t) {
              return q::utils::MobileNoValidator::validator(t);
            };
            s.setItem("100M流量包", "Icon_item_0010_112x112", "使用后可获得100M流量");
            s.mTextinput_HaoMa->setText("13001001234");
            s.mRad_3g->setSelected(true);
            s.mCheck->setSelected(true);
          }),
  };
}

}  // namespace

const std::vector<Fixture>& fixtures() {
  static const std::vector<Fixture> all = table();
  return all;
}

const Fixture* fixtureOf(const std::string& key) {
  for (const auto& f : fixtures())
    if (f.key == key) return &f;
  return nullptr;
}

}  // namespace gallery
