/*
 * Supplies the name tables of the client's screens, controllers and models: for each kind, an
 * ordered list of string keys and a map from a key to what makes its object. Lists and maps are
 * filled by hand and nothing here compares them, so a new class needs its key in the list, its row
 * in the map and its header included above. Every table is a constant, built on the first call of
 * its function and shared by reference afterwards.
 */
#include "client/Constants.h"

#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/BarrierController.h"
#include "client/controller/BattleController.h"
#include "client/controller/BuildingController.h"
#include "client/controller/ChatController.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/ItemController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/LoginController.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/MessageController.h"
#include "client/controller/MilitaryController.h"
#include "client/controller/ResController.h"
#include "client/controller/ScienceController.h"
#include "client/controller/SystemController.h"
#include "client/controller/SystemMessageController.h"
#include "client/controller/TrainRoomController.h"
#include "client/controller/ZarnController.h"
#include "client/model/BarrierModel.h"
#include "client/model/BattleModel.h"
#include "client/model/BossModel.h"
#include "client/model/BuildingModel.h"
#include "client/model/FestivalLotteryModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/JunZhuModel.h"
#include "client/model/MilitaryModel.h"
#include "client/model/SFLotteryModel.h"
#include "client/model/SystemModel.h"
#include "client/model/TaskSystemModel.h"
#include "client/view/LoadingView.h"
#include "client/view/account/LoginView.h"
#include "client/view/account/XieYiView.h"
#include "client/view/account/ZhuCeView.h"
#include "client/view/building/CangKuView.h"
#include "client/view/building/GuanFuView.h"
#include "client/view/building/ProductionView.h"
#include "client/view/building/ShangMaoFuView.h"
#include "client/view/building/XueFuView.h"
#include "client/view/chat/LiaoTianView.h"
#include "client/view/chat/XiTongGongGaoView.h"
#include "client/view/item/BaoGuoView.h"
#include "client/view/item/HeChengView.h"
#include "client/view/item/LiuLiangDuiHuanView.h"
#include "client/view/item/QiangHuaView.h"
#include "client/view/item/RongLianView.h"
#include "client/view/item/ShengJieView.h"
#include "client/view/item/XiangQianView.h"
#include "client/view/login/ChuangJianView.h"
#include "client/view/login/Login2View.h"
#include "client/view/login/PrologueView.h"
#include "client/view/login/XuanZeQuFuView.h"
#include "client/view/msg/HuaFeiView.h"
#include "client/view/msg/ShuMuView.h"
#include "client/view/msg/TiShiView.h"
#include "client/view/system/BangZhuView.h"
#include "client/view/system/GongGaoView.h"
#include "client/view/system/JiHuoMaView.h"
#include "client/view/system/SheZhiView.h"
#include "client/view/system/WebPageView.h"
#ifdef QV_DEBUG_CONSOLE
#include "client/controller/DebugController.h"
#include "client/view/console/ConsoleView.h"
#endif
#include "client/view/battle/BattleHeadView.h"
#include "client/view/battle/BattlePKView.h"
#include "client/view/battle/ChouJiangJiangLiGuanView.h"
#include "client/view/battle/KaiChangDongHuaView.h"
#include "client/view/battle/ZhanDouShengLiView.h"
#include "client/view/battle/ZhanDouXinXiView.h"
#include "client/view/battle/ZhanyiTiaoGuoView.h"
#include "client/view/campaign/ZhanYiGuanQiaView.h"
#include "client/view/campaign/ZhanYiSaoDangView.h"
#include "client/view/campaign/ZhanYiView.h"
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
// tasks and guide
#include "client/controller/TaskController.h"
#include "client/view/task/RenWuView.h"
#include "client/view/task/RenWuWanChengView.h"
#include "client/view/task/XinShouYinDaoView.h"
// arena, raids and city conquest
#include "client/controller/ArenaController.h"
#include "client/controller/AttackCityController.h"
#include "client/controller/RobController.h"
#include "client/model/ArenaModel.h"
#include "client/model/AttackCityModel.h"
#include "client/model/RobModel.h"
#include "client/view/arena/JingJiChangPaiMingView.h"
#include "client/view/arena/JingJiChangView.h"
#include "client/view/city/GongChengJiangLiView.h"
#include "client/view/city/GongChengLueDi2View.h"
#include "client/view/city/GongChengLueDiView.h"
#include "client/view/rob/XinGongChengLueDiView.h"
// Events, lotteries and shops
#include "client/controller/ArenaController.h"
#include "client/controller/CashController.h"
#include "client/controller/HuoDongController.h"
#include "client/controller/LotteryController.h"
#include "client/controller/RobController.h"
#include "client/controller/ShopController.h"
#include "client/model/CashGiftModel.h"
#include "client/model/FamousModel.h"
#include "client/model/LotteryModel.h"
#include "client/model/ShopModel.h"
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
// Score exchange, gift contents and the operator's screens
#include "client/controller/CUController.h"
#include "client/model/ScoreShopModel.h"
#include "client/view/shop/ChongZhiShuoMingView.h"
#include "client/view/shop/ChongZhiZhiFuView.h"
#include "client/view/shop/JiFenDuiHuanView.h"
#include "client/view/shop/MainLiuLiangView.h"

namespace quorvel::Constants {

// Gives the screens' keys in the written order, grouped by area of the game, which ViewTypes
// cannot do because a map sorts its keys. A key here is only a name: a screen can be made under it
// when ViewTypes has an entry with exactly the same string. Case counts, so "ZhanyiTiaoGuo", with
// its small y, is not "ZhanYiTiaoGuo", although "ZhanYiSaoDang" stands beside it. A misspelt key
// compiles and shows itself only when a lookup finds nothing.
const std::vector<std::string>& ViewKeys() {
  // Built when control first passes here; other threads arriving at that moment wait until it is
  // complete. This also makes it ready for a caller that runs while another source file's globals
  // are being set up, which a vector at namespace level would not promise. "Console" is listed in
  // every build, while the entry for ConsoleView is compiled only with QV_DEBUG_CONSOLE.
  static const std::vector<std::string> keys = {
      // shell
      "TiShi", "HuaFei", "ShuMu", "Loading", "Console",
      // login, system services and chat
      "Prologue", "Login2", "XuanZeQuFu", "ChuangJian", "SheZhi", "BangZhu", "GongGao", "WebPage",
      "JiHuoMa", "LiaoTian", "XiTongGongGao", "Login", "ZhuCe", "XieYi",
      // lord, main screen and rewards
      "MainHead", "MainMenu", "MainRightMenu", "MainSourceBar", "MainLeftMenu", "JunZhu",
      "MainGearMenu", "MainMsgMenu", "SanRiLiBao", "QianDao", "QianDaoLingJiang",
      // city, resources and science
      "GuanFu", "CangKu", "ChengQiang", "MinJu", "NongTian", "CaiKuangChang", "XueFu",
      // generals and armies
      "WuJiang", "BingYing", "ZhaoXianFu", "WuJiangLieBiao", "BuZhen", "WuJiangTalvorin",
      "ZhaoXianFuShuoMing", "WuJiangQiangHua", "XiWuChang", "XiWuChangLieBiao", "WuJiangZhuanSheng",
      // battle playback
      "BattleHead", "BattlePK",
      // fights, campaign and tower
      "ZhanYi", "ZhanYiGuanQia", "ZhanDouXinXi", "ZhanDouShengLi", "ZhanYiSaoDang", "ZhanyiTiaoGuo",
      "KaiChangDongHua", "ChouJiangJiangLiGuan",
      // items and equipment
      "BaoGuo", "QiangHua", "XiangQian", "HeCheng", "ShengJie", "RongLian",
      // tasks and beginner's guide
      "RenWu", "XinShouYinDao", "RenWuWanCheng",
      // arena, raids and city conquest
      "JingJiChang", "JingJiChangPaiMing", "GongChengLueDi", "GongChengLueDi2", "GongChengJiangLi",
      "XinGongChengLueDi",
      // events and lotteries
      "ChouJiang", "ChouJiangHuoDe", "HuoDong", "MingJiangZhuan", "JieRiChouJiang", "TaoFaDongZhuo",
      "ZaDan", "ZaDanPaiHang", "ZaDanHuoDe", "ZaDanZaDan",
      // shops, recharge and operator rewards
      "ChongZhi", "ChongZhiShuoMing", "ChongZhiZhiFu", "ShangMaoFu", "ChongZhiAll", "JiFenDuiHuan",
      "LiuLiangDuiHuan", "LianTongXieYi", "MainLiuLiang"};
  // Callers may keep this reference, or one to a single string, until statics are destroyed at
  // exit, since nothing changes the vector and no string moves. Storing the result with plain auto
  // would copy every string; const auto& copies none.
  return keys;
}

// Gives the controllers' keys in the written order. With QV_DEBUG_CONSOLE defined, its 26 names
// are exactly the keys of ControllerTypes. Without it, "Debug" stays in this list but has no row
// there, so find("Debug") on the map returns end(), and code that goes from keys to factories has
// to allow for that. "Login", "JunZhu" and "HuoDong" are screen keys as well; they do not clash,
// because each kind has its own tables.
const std::vector<std::string>& ControllerKeys() {
  // Grouped by subsystem, a line each.
  // clang-format off
  static const std::vector<std::string> keys = {
      "Message", "Debug",                                       // shell
      "Login", "System", "Chat", "SystemMessage", "Zarn",       // login, system, chat, channel
      "MainViews", "JunZhu",                                    // lord and main screen
      "Building", "Res", "Science",                             // city
      "Military", "TrainRoom",                                  // generals and armies
      "Battle", "Barrier",                                      // fights
      "Item",                                                   // items
      "Task",                                                   // tasks
      "Arena", "AttackCity", "Rob",                             // arena, raids, conquest
      "Lottery", "HuoDong",                                     // events
      "Cash", "Shop", "CU"};                                    // shops and operator
  // clang-format on
  return keys;
}

// Gives the models' keys, 19 in all, each with a row in ModelTypes in every build, since no model
// depends on a macro. A model's key may differ from the related controller's: the models are
// "ItemSystem" and "TaskSystem" where the controllers are "Item" and "Task", so a name cannot
// simply be carried from one table to the other.
const std::vector<std::string>& ModelKeys() {
  // The columns are layout only. The order reads along each row, so "System" has index 0,
  // "Barrier" 5, "TaskSystem" 7 and "ScoreShop" 18.
  static const std::vector<std::string> keys = {
      "System",     "JunZhu", "Building",   "Military", "Battle",   "Barrier", "ItemSystem",
      "TaskSystem", "Arena",  "AttackCity", "Rob",      "Lottery",  "Famous",  "FestivalLottery",
      "SFLottery",  "Boss",   "CashGift",   "Shop",     "ScoreShop"};
  // The vector is const, so sorting or filtering it in place does not compile; a caller that wants
  // another order works on its own copy.
  return keys;
}

namespace {
// A screen's entry under its own key, written once, in its class.
template <typename V>
std::pair<const std::string, view::ViewType> entry() {
  // The key is made from V::Key, and the value's first part is a function without captures that
  // creates a V when it is called. Filling the map therefore creates no screen, and each call
  // gives a new object owned by the returned shared_ptr. V must be constructible without arguments
  // and fully defined here, or its row does not compile. std::nullopt leaves the value's second
  // part unset for every screen registered this way.
  return {V::Key, {[] { return std::make_shared<V>(); }, std::nullopt}};
}
}  // namespace

// A class joins its registry here when it is built; ViewKeys, ControllerKeys
// and ModelKeys list the keys still waiting for theirs.
const std::map<std::string, view::ViewType>& ViewTypes() {
  // A row names only the class. If a class changes its Key, its entry moves along without an edit
  // here, but the plain string in ViewKeys has to follow. The order of rows has no effect on the
  // map; the groups are for the reader. Two classes with the same Key would leave just one entry,
  // with no error, so keys must be unique. The #ifdef around ConsoleView pairs with the one around
  // its include above: the row cannot compile without that header.
  static const std::map<std::string, view::ViewType> types = {
      // shell
      entry<view::msg::TiShiView>(),
      entry<view::msg::HuaFeiView>(),
      entry<view::msg::ShuMuView>(),
      entry<view::LoadingView>(),
#ifdef QV_DEBUG_CONSOLE
      entry<view::ConsoleView>(),
#endif
      // login
      entry<view::login::PrologueView>(),
      entry<view::login::Login2View>(),
      entry<view::login::XuanZeQuFuView>(),
      entry<view::login::ChuangJianView>(),
      // system services
      entry<view::SheZhiView>(),
      entry<view::BangZhuView>(),
      entry<view::GongGaoView>(),
      entry<view::WebPageView>(),
      entry<view::JiHuoMaView>(),
      // chat and system messages
      entry<view::LiaoTianView>(),
      entry<view::XiTongGongGaoView>(),
      // own-account screens
      entry<view::LoginView>(),
      entry<view::ZhuCeView>(),
      entry<view::XieYiView>(),
      // lord, main screen and rewards
      entry<view::MainHeadView>(),
      entry<view::MainSourceBarView>(),
      entry<view::MainLeftMenuView>(),
      entry<view::MainGearMenuView>(),
      entry<view::MainMsgMenuView>(),
      // battle playback
      entry<view::BattleHeadView>(),
      entry<view::BattlePKView>(),
      entry<view::MainMenuView>(),
      entry<view::MainRightMenuView>(),
      entry<view::JunZhuView>(),
      entry<view::QianDaoView>(),
      entry<view::QianDaoLingJiangView>(),
      entry<view::SanRiLiBaoView>(),
      // city, resources and science
      entry<view::building::GuanFuView>(),
      entry<view::building::CangKuView>(),
      entry<view::building::ChengQiangView>(),
      entry<view::building::MinJuView>(),
      entry<view::building::NongTianView>(),
      entry<view::building::CaiKuangChangView>(),
      entry<view::building::XueFuView>(),
      // the upgrade of the shops' building
      entry<view::building::ShangMaoFuView>(),
      // generals and armies
      entry<view::military::WuJiangLieBiaoView>(),
      entry<view::military::WuJiangView>(),
      entry<view::military::ZhaoXianFuView>(),
      entry<view::military::ZhaoXianFuShuoMingView>(),
      entry<view::military::BuZhenView>(),
      entry<view::military::BingYingView>(),
      entry<view::military::WuJiangFengShenView>(),
      entry<view::military::WuJiangZhuanShengView>(),
      entry<view::military::XiWuChangView>(),
      entry<view::military::XiWuChangLieBiaoView>(),
      // fights, campaign and tower
      entry<view::ZhanDouXinXiView>(),
      entry<view::ZhanDouShengLiView>(),
      entry<view::ChouJiangJiangLiGuanView>(),
      entry<view::ZhanyiTiaoGuoView>(),
      entry<view::KaiChangDongHuaView>(),
      entry<view::campaign::ZhanYiView>(),
      entry<view::campaign::ZhanYiGuanQiaView>(),
      entry<view::campaign::ZhanYiSaoDangView>(),
      // tasks and guide
      entry<view::task::RenWuWanChengView>(),
      entry<view::task::XinShouYinDaoView>(),
      entry<view::task::RenWuView>(),
      // arena, raids and city conquest
      entry<view::arena::JingJiChangView>(),
      entry<view::arena::JingJiChangPaiMingView>(),
      entry<view::rob::XinGongChengLueDiView>(),
      entry<view::city::GongChengLueDiView>(),
      entry<view::city::GongChengLueDi2View>(),
      entry<view::city::GongChengJiangLiView>(),
      // items and equipment
      entry<view::item::BaoGuoView>(),
      entry<view::item::QiangHuaView>(),
      entry<view::item::ShengJieView>(),
      entry<view::item::RongLianView>(),
      entry<view::item::XiangQianView>(),
      entry<view::item::HeChengView>(),
      entry<view::item::LiuLiangDuiHuanView>(),
      entry<view::item::LianTongXieYiView>(),
      // events, lotteries and shops
      entry<view::event::HuoDongView>(),
      entry<view::event::TaoFaDongZhuoView>(),
      entry<view::event::MingJiangZhuanView>(),
      entry<view::event::ChouJiangView>(),
      entry<view::event::ChouJiangHuoDeView>(),
      entry<view::event::JieRiChouJiangView>(),
      entry<view::shop::ChongZhiAllView>(),
      entry<view::shop::ChongZhiView>(),
      // egg smashing and its ranking
      entry<view::event::ZaDanView>(),
      entry<view::event::ZaDanZaDanView>(),
      entry<view::event::ZaDanHuoDeView>(),
      entry<view::event::ZaDanPaiHangView>(),
      // Score exchange, gift contents and the operator's screens
      entry<view::shop::JiFenDuiHuanView>(),
      entry<view::shop::ChongZhiShuoMingView>(),
      entry<view::shop::ChongZhiZhiFuView>(),
      entry<view::shop::MainLiuLiangView>(),
      // Generals and armies: the strengthening screen
      entry<view::military::WuJiangQiangHuaView>(),
  };
  // A const map has no operator[], so a lookup cannot add an empty entry by accident. Callers use
  // find, which gives end() for an unknown key, or at, which throws std::out_of_range.
  return types;
}

// Maps a controller's key to the factory that controllerFactory returns for its class. Unlike a
// screen's row, a row here writes the name twice, as the map's key and as the factory's argument,
// and nothing here checks that the two agree. A row copied for a new controller thus needs three
// changes: key, class and argument. A rename has to reach both strings and the one in
// ControllerKeys.
const std::map<std::string, controller::ControllerFactory>& ControllerTypes() {
  // Some keys stand in several groups: "Arena" three times, and "Item", "AttackCity", "HuoDong"
  // and "Rob" twice. The map keeps one row per key and drops the rest without an error; as the
  // repeated rows are identical, it does not matter which one stays. With QV_DEBUG_CONSOLE, 32
  // rows give 26 entries. A change to a repeated row has to be made in all its copies, or the
  // outcome would hang on which one the map keeps.
  static const std::map<std::string, controller::ControllerFactory> types = {
      // shell
      {"Message", controller::controllerFactory<controller::MessageController>("Message")},
#ifdef QV_DEBUG_CONSOLE
      {"Debug", controller::controllerFactory<controller::DebugController>("Debug")},
#endif
      // login, system, chat, channel
      {"Login", controller::controllerFactory<controller::LoginController>("Login")},
      {"System", controller::controllerFactory<controller::SystemController>("System")},
      {"Chat", controller::controllerFactory<controller::ChatController>("Chat")},
      {"SystemMessage",
       controller::controllerFactory<controller::SystemMessageController>("SystemMessage")},
      {"Zarn", controller::controllerFactory<controller::ZarnController>("Zarn")},
      // lord, main screen, city
      {"MainViews", controller::controllerFactory<controller::MainViewsController>("MainViews")},
      {"JunZhu", controller::controllerFactory<controller::JunZhuController>("JunZhu")},
      {"Building", controller::controllerFactory<controller::BuildingController>("Building")},
      {"Battle", controller::controllerFactory<controller::BattleController>("Battle")},
      {"Res", controller::controllerFactory<controller::ResController>("Res")},
      {"Science", controller::controllerFactory<controller::ScienceController>("Science")},
      // generals and armies
      {"Military", controller::controllerFactory<controller::MilitaryController>("Military")},
      {"TrainRoom", controller::controllerFactory<controller::TrainRoomController>("TrainRoom")},
      // fights, campaign and tower, with the least of the items, arena, conquest and events
      {"Barrier", controller::controllerFactory<controller::BarrierController>("Barrier")},
      {"Item", controller::controllerFactory<controller::ItemController>("Item")},
      {"Arena", controller::controllerFactory<controller::ArenaController>("Arena")},
      {"AttackCity", controller::controllerFactory<controller::AttackCityController>("AttackCity")},
      {"HuoDong", controller::controllerFactory<controller::HuoDongController>("HuoDong")},
      // tasks and guide
      {"Task", controller::controllerFactory<controller::TaskController>("Task")},
      // arena, raids and city conquest
      {"Arena", controller::controllerFactory<controller::ArenaController>("Arena")},
      {"Rob", controller::controllerFactory<controller::RobController>("Rob")},
      {"AttackCity", controller::controllerFactory<controller::AttackCityController>("AttackCity")},
      // items and equipment
      {"Item", controller::controllerFactory<controller::ItemController>("Item")},
      // events, lotteries and shops (with the arena and raids in their least form)
      {"HuoDong", controller::controllerFactory<controller::HuoDongController>("HuoDong")},
      {"Lottery", controller::controllerFactory<controller::LotteryController>("Lottery")},
      {"Shop", controller::controllerFactory<controller::ShopController>("Shop")},
      {"Cash", controller::controllerFactory<controller::CashController>("Cash")},
      {"Arena", controller::controllerFactory<controller::ArenaController>("Arena")},
      {"Rob", controller::controllerFactory<controller::RobController>("Rob")},
      // Score exchange, gift contents and the operator's screens
      {"CU", controller::controllerFactory<controller::CUController>("CU")},
  };
  // A walk over this map follows character codes, not the groups above: "Arena", "AttackCity",
  // "Barrier", "Battle", "Building", "CU", "Cash", "Chat" and so on. "CU" precedes "Cash" because
  // 'U' is 85 and 'a' is 97. Code that needs the listed order can walk ControllerKeys and look up
  // each key here.
  return types;
}

// Maps a model's key to its factory, with the name written twice in each row as in
// ControllerTypes. "System", "Battle", "Shop" and others are keys in both maps but lead to
// different classes, so a key means something only together with the map it is looked up in.
const std::map<std::string, model::ModelFactory>& ModelTypes() {
  // "ItemSystem" is written twice, with the fights and with the items, for the same class and
  // name, so 20 rows give 19 entries, as many as ModelKeys has. Taking out one of the two changes
  // nothing; taking out both would leave a listed key without a factory.
  static const std::map<std::string, model::ModelFactory> types = {
      {"System", model::modelFactory<model::SystemModel>("System")},
      {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
      {"Building", model::modelFactory<model::BuildingModel>("Building")},
      {"Military", model::modelFactory<model::MilitaryModel>("Military")},
      // what the main screen reads of the later subsystems, answering empty
      {"TaskSystem", model::modelFactory<model::TaskSystemModel>("TaskSystem")},
      {"FestivalLottery", model::modelFactory<model::FestivalLotteryModel>("FestivalLottery")},
      {"SFLottery", model::modelFactory<model::SFLotteryModel>("SFLottery")},
      {"Boss", model::modelFactory<model::BossModel>("Boss")},
      // fights, campaign and tower, with the least of the items
      {"ItemSystem", model::modelFactory<model::ItemSystemModel>("ItemSystem")},
      {"Battle", model::modelFactory<model::BattleModel>("Battle")},
      {"Barrier", model::modelFactory<model::BarrierModel>("Barrier")},
      // arena, raids and city conquest
      {"Arena", model::modelFactory<model::ArenaModel>("Arena")},
      {"Rob", model::modelFactory<model::RobModel>("Rob")},
      {"AttackCity", model::modelFactory<model::AttackCityModel>("AttackCity")},
      // items and equipment
      {"ItemSystem", model::modelFactory<model::ItemSystemModel>("ItemSystem")},
      // events, lotteries and shops
      {"Famous", model::modelFactory<model::FamousModel>("Famous")},
      {"Lottery", model::modelFactory<model::LotteryModel>("Lottery")},
      {"Shop", model::modelFactory<model::ShopModel>("Shop")},
      {"CashGift", model::modelFactory<model::CashGiftModel>("CashGift")},
      // Score exchange, gift contents and the operator's screens
      {"ScoreShop", model::modelFactory<model::ScoreShopModel>("ScoreShop")},
  };
  // Statics are destroyed in the reverse order of their completion. A static object whose
  // destructor looks up a model can rely on this map only if ModelTypes was first called before
  // that object was completed, for example in its constructor.
  return types;
}

}  // namespace quorvel::Constants
