#include "client/Constants.h"

#include "client/controller/BuildingController.h"
#include "client/controller/ChatController.h"
#include "client/controller/JunZhuController.h"
#include "client/controller/LoginController.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/MessageController.h"
#include "client/controller/SystemController.h"
#include "client/controller/SystemMessageController.h"
#include "client/controller/ZarnController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/SystemModel.h"
#include "client/view/LoadingView.h"
#include "client/view/account/LoginView.h"
#include "client/view/account/XieYiView.h"
#include "client/view/account/ZhuCeView.h"
#include "client/view/chat/LiaoTianView.h"
#include "client/view/chat/XiTongGongGaoView.h"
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
#include "client/view/main/MainGearMenuView.h"
#include "client/view/main/MainHeadView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "client/view/main/MainMsgMenuView.h"
#include "client/view/main/MainSourceBarView.h"

namespace quorvel::Constants {

const std::vector<std::string>& ViewKeys() {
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
  return keys;
}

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

const std::vector<std::string>& ModelKeys() {
  static const std::vector<std::string> keys = {
      "System",     "JunZhu", "Building",   "Military", "Battle",   "Barrier", "ItemSystem",
      "TaskSystem", "Arena",  "AttackCity", "Rob",      "Lottery",  "Famous",  "FestivalLottery",
      "SFLottery",  "Boss",   "CashGift",   "Shop",     "ScoreShop"};
  return keys;
}

// A class joins its registry here when it is built; ViewKeys, ControllerKeys
// and ModelKeys list the keys still waiting for theirs.
const std::map<std::string, view::ViewType>& ViewTypes() {
  static const std::map<std::string, view::ViewType> types = {
      // shell
      {"TiShi", {[] { return std::make_shared<view::msg::TiShiView>(); }, std::nullopt}},
      {"HuaFei", {[] { return std::make_shared<view::msg::HuaFeiView>(); }, std::nullopt}},
      {"ShuMu", {[] { return std::make_shared<view::msg::ShuMuView>(); }, std::nullopt}},
      {"Loading", {[] { return std::make_shared<view::LoadingView>(); }, std::nullopt}},
#ifdef QV_DEBUG_CONSOLE
      {"Console", {[] { return std::make_shared<view::ConsoleView>(); }, std::nullopt}},
#endif
      // login
      {"Prologue", {[] { return std::make_shared<view::login::PrologueView>(); }, {}}},
      {"Login2", {[] { return std::make_shared<view::login::Login2View>(); }, {}}},
      {"XuanZeQuFu", {[] { return std::make_shared<view::login::XuanZeQuFuView>(); }, {}}},
      {"ChuangJian", {[] { return std::make_shared<view::login::ChuangJianView>(); }, {}}},
      // system services
      {"SheZhi", {[] { return std::make_shared<view::SheZhiView>(); }, std::nullopt}},
      {"BangZhu", {[] { return std::make_shared<view::BangZhuView>(); }, std::nullopt}},
      {"GongGao", {[] { return std::make_shared<view::GongGaoView>(); }, std::nullopt}},
      {"WebPage", {[] { return std::make_shared<view::WebPageView>(); }, std::nullopt}},
      {"JiHuoMa", {[] { return std::make_shared<view::JiHuoMaView>(); }, std::nullopt}},
      // chat and system messages
      {"LiaoTian", {[] { return std::make_shared<view::LiaoTianView>(); }, {}}},
      {"XiTongGongGao", {[] { return std::make_shared<view::XiTongGongGaoView>(); }, {}}},
      // own-account screens
      {"Login", {[] { return std::make_shared<view::LoginView>(); }, std::nullopt}},
      {"ZhuCe", {[] { return std::make_shared<view::ZhuCeView>(); }, std::nullopt}},
      {"XieYi", {[] { return std::make_shared<view::XieYiView>(); }, std::nullopt}},
      // lord, main screen and rewards
      {"MainHead", {[] { return std::make_shared<view::MainHeadView>(); }, {}}},
      {"MainSourceBar", {[] { return std::make_shared<view::MainSourceBarView>(); }, {}}},
      {"MainLeftMenu", {[] { return std::make_shared<view::MainLeftMenuView>(); }, {}}},
      {"MainGearMenu", {[] { return std::make_shared<view::MainGearMenuView>(); }, {}}},
      {"MainMsgMenu", {[] { return std::make_shared<view::MainMsgMenuView>(); }, {}}},
  };
  return types;
}

const std::map<std::string, controller::ControllerFactory>& ControllerTypes() {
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
  };
  return types;
}

const std::map<std::string, model::ModelFactory>& ModelTypes() {
  static const std::map<std::string, model::ModelFactory> types = {
      {"System", model::modelFactory<model::SystemModel>("System")},
      {"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
  };
  return types;
}

}  // namespace quorvel::Constants
