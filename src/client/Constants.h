/*
 * Gives the client one shared vocabulary of numbers and declares the accessors for its key lists
 * and type maps. The values are inline constexpr, so all including files share one definition and
 * can use them in switch labels and array sizes. Some groups are ids that exclude one another,
 * others are single bits meant to be combined with |. They are plain integers, so the compiler
 * accepts a value from the wrong group, and many groups reuse the same small numbers. Game's
 * constructor and getLayer both take their bounds from LayerCount.
 */
#pragma once
// The game's fixed values and the three registries that turn a key into a
// screen, a controller or a model class.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/controller/ControllerFactory.h"
#include "client/model/ModelFactory.h"
#include "client/view/ViewFactory.h"

namespace quorvel::Constants {

// ---- Registries ----------------------------------------------------------
// Every key, registered or not yet built, in the order the features list them.
const std::vector<std::string>& ViewKeys();
const std::vector<std::string>& ControllerKeys();
const std::vector<std::string>& ModelKeys();
// The entries whose classes exist. Iteration order means nothing.
const std::map<std::string, view::ViewType>& ViewTypes();
// A key can stand in ControllerKeys() and have no entry here, so look it up with find() and handle
// a miss. The same holds between ViewKeys() and ViewTypes(), and between ModelKeys() and
// ModelTypes().
const std::map<std::string, controller::ControllerFactory>& ControllerTypes();
const std::map<std::string, model::ModelFactory>& ModelTypes();

// ---- Stage and display ---------------------------------------------------
inline constexpr int GameWidth = 1280;
inline constexpr int GameHeight = 720;
// Half of GameWidth and GameHeight, written out and not computed: 1280 / 2 = 640 and 720 / 2 =
// 360. A change of stage size must be made in both places.
inline constexpr int CenterX = 640;
inline constexpr int CenterY = 360;

// Game's constructor adds this many sprites in index order, so a higher layer draws over a lower
// one, and getLayer throws for an index outside 0 to 8. A new layer in the middle means
// renumbering those above it and raising this count.
inline constexpr int LayerCount = 9;
inline constexpr int LayerBottom = 0;
inline constexpr int LayerMap = 1;
inline constexpr int LayerMiddle = 2;
inline constexpr int LayerUI1 = 3;
inline constexpr int LayerUI2 = 4;
inline constexpr int LayerUI3 = 5;
inline constexpr int LayerMsg = 6;
inline constexpr int LayerLoading = 7;
inline constexpr int LayerTop = 8;

// One bit per flag, so a vertical and a horizontal choice fit in one value: AlignBottom |
// AlignCenter is 4 | 16 = 20. Test with &, not ==.
inline constexpr uint32_t AlignTop = 1;
inline constexpr uint32_t AlignMiddle = 2;
inline constexpr uint32_t AlignBottom = 4;
inline constexpr uint32_t AlignLeft = 8;
inline constexpr uint32_t AlignCenter = 16;
inline constexpr uint32_t AlignRight = 32;
inline constexpr uint32_t AlignInSide = 64;
inline constexpr uint32_t AlignOutSide = 128;

inline constexpr int SceneID_World = 1;
inline constexpr int SceneID_Base = 2;
inline constexpr int SceneID_Battle = 3;

inline constexpr uint32_t ViewBatchClose_Normal = 1;
inline constexpr uint32_t ViewBatchClose_Task = 2;
// Bit 24, far above the two ordinary bits, which leaves bits 2 to 23 free for further kinds
// without moving this one.
inline constexpr uint32_t ViewBatchClose_FORCE = 0x1000000;

inline constexpr int MsgBox_YesNo = 1;
inline constexpr int MsgBox_Yes = 2;

// Ten separate bits from 1 to 512, to be joined with |: item and gem icons together are 1 | 2 = 3.
// The next free bit is 1024.
inline constexpr uint32_t PreResFlag_BagItemIcon = 1;
inline constexpr uint32_t PreResFlag_BagGemIcon = 2;
inline constexpr uint32_t PreResFlag_BagEquipIcon = 4;
inline constexpr uint32_t PreResFlag_AllEquipIcon = 8;
inline constexpr uint32_t PreResFlag_GeneralBigIcon = 16;
inline constexpr uint32_t PreResFlag_GeneralSmallIcon = 32;
inline constexpr uint32_t PreResFlag_GeneralRoundIcon = 64;
inline constexpr uint32_t PreResFlag_GeneralEquipIcon = 128;
inline constexpr uint32_t PreResFlag_GeneralSkillIcon = 256;
inline constexpr uint32_t PreResFlag_Soldiers = 512;

inline constexpr int GuideTarget_BtnScienceUpgrade = 88;
inline constexpr int GuideTarget_BtnGear = 209;
inline constexpr int GuideTarget_BuZhenFirstGeneral = 143;

inline constexpr int MainMenuLevel_QiangHua = 9;
inline constexpr int MainMenuLevel_HeCheng = 11;
// Same value as MainMenuLevel_HeCheng, so the two cannot both be case labels in one switch, and a
// level alone does not tell which entry was meant.
inline constexpr int MainMenuLevel_XiangQian = 11;

// ---- Battle --------------------------------------------------------------
inline constexpr int BattleSideBlue = 1;
inline constexpr int BattleSideRed = 2;
// The grid names end in the same number as the side ids: side 1 goes with "grid01", side 2 with
// "grid02".
inline constexpr const char* BattleSideBlueGrid = "grid01";
inline constexpr const char* BattleSideRedGrid = "grid02";

inline constexpr int BattleCmd_Move = 1;
inline constexpr int BattleCmd_Attack = 2;
inline constexpr int BattleCmd_Fight = 3;
inline constexpr int BattleCmd_Hit = 4;
inline constexpr int BattleCmd_Execute = 5;
inline constexpr int BattleCmd_End = 6;
inline constexpr int BattleCmd_Wait = 7;
inline constexpr int BattleCmd_Skill = 8;
inline constexpr int BattleCmd_PKBegin = 9;
inline constexpr int BattleCmd_PKEnd = 10;
inline constexpr int BattleCmd_PKAttack = 11;
inline constexpr int BattleCmd_PKHit = 12;
inline constexpr int BattleCmd_PKRound = 13;
inline constexpr int BattleCmd_PKResult = 14;
inline constexpr int BattleCmd_StartEffect = 15;
inline constexpr int BattleCmd_Dialog = 16;

inline constexpr int BattleActionFPS = 6;
inline constexpr double BattleStandAfterCmdInterval = 0.25;
inline constexpr double BattlePopNumberAfterAttackInterval = 1;
inline constexpr double BattleMoveSpeed = 1.5;
inline constexpr double BattleEffectDelay = 1;
inline constexpr double BattlePKSkillDelay = 0.57;
inline constexpr double BattlePKHurtDelay = 0.733;
inline constexpr double BattleRoundTweenInterval = 1;
inline constexpr double PopNumberX = 0;
inline constexpr double PopNumberY = -16;

// For the two-digit names the value is (first digit - 1) * 3 + second digit: Misson23 gives 1 * 3
// + 3 = 6. Misson4 has one digit and simply follows as 10.
inline constexpr int BattleBtnType_Misson11 = 1;
inline constexpr int BattleBtnType_Misson12 = 2;
inline constexpr int BattleBtnType_Misson13 = 3;
inline constexpr int BattleBtnType_Misson21 = 4;
inline constexpr int BattleBtnType_Misson22 = 5;
inline constexpr int BattleBtnType_Misson23 = 6;
inline constexpr int BattleBtnType_Misson31 = 7;
inline constexpr int BattleBtnType_Misson32 = 8;
inline constexpr int BattleBtnType_Misson33 = 9;
inline constexpr int BattleBtnType_Misson4 = 10;

// The PVE values are 1, 2 and 4 with the PVP one between them, so a range check cannot separate
// the two; compare with FightType_PVP_ARENA instead.
inline constexpr int FightType_PVE_BATTLE = 1;
inline constexpr int FightType_PVE_BARRIER = 2;
inline constexpr int FightType_PVP_ARENA = 3;
inline constexpr int FightType_PVE_FAMOUS = 4;

// The ids lie in blocks: 1 is the attack, 2 to 4 the buffs, 5 to 9 the debuffs. A new kind put in
// the middle would shift the numbers after it and break any check by range.
inline constexpr int SkillType_Attack_P = 1;
inline constexpr int SkillType_Buff_Army_Recover_P = 2;
inline constexpr int SkillType_Buff_Army_Attack_P = 3;
inline constexpr int SkillType_Buff_Army_Defence_P = 4;
inline constexpr int SkillType_Defuff_Army_Attack_P = 5;
inline constexpr int SkillType_Debuff_Army_Defence_P = 6;
inline constexpr int SkillType_Debuff_Forb_Skill = 7;
inline constexpr int SkillType_Debuff_Forb_Pk = 8;
inline constexpr int SkillType_Debuff_Forb_Addition = 9;

// ---- City, generals and armies -------------------------------------------
inline constexpr int BuildingOffice = 1;
inline constexpr int BuildingWall = 2;
// Numbered buildings sit in runs of three, so number n of a kind is its first id + n - 1: the
// third farm is 6 + 3 - 1 = 8. Houses start at 3, farms at 6, iron mines at 9 and barracks at 12.
inline constexpr int BuildingHouse1 = 3;
inline constexpr int BuildingHouse2 = 4;
inline constexpr int BuildingHouse3 = 5;
inline constexpr int BuildingFarm1 = 6;
inline constexpr int BuildingFarm2 = 7;
inline constexpr int BuildingFarm3 = 8;
inline constexpr int BuildingIronMine1 = 9;
inline constexpr int BuildingIronMine2 = 10;
inline constexpr int BuildingIronMine3 = 11;
inline constexpr int BuildingBarracks1 = 12;
inline constexpr int BuildingBarracks2 = 13;
inline constexpr int BuildingBarracks3 = 14;
inline constexpr int BuildingRecruitOffice = 15;
inline constexpr int BuildingSchool = 16;
inline constexpr int BuildingStore = 17;
inline constexpr int BuildingShop = 18;
inline constexpr int BuildingTrainRoom = 19;
inline constexpr int BuildingDiplomacy = 20;
// Not a building id, though it equals BuildingHouse2; never compare it with the values above.
inline constexpr int BuildingQueueTempId = 4;

inline constexpr int Science_AddMoney = 1;
inline constexpr int Science_AddFood = 2;
inline constexpr int Science_AddIron = 3;
// From here each kind takes three consecutive ids, so number n is the first id + n - 1:
// Science_AddAttack2 is 7 + 1 = 8.
inline constexpr int Science_TrainArmy1 = 4;
inline constexpr int Science_TrainArmy2 = 5;
inline constexpr int Science_TrainArmy3 = 6;
inline constexpr int Science_AddAttack1 = 7;
inline constexpr int Science_AddAttack2 = 8;
inline constexpr int Science_AddAttack3 = 9;
inline constexpr int Science_AddDefence1 = 10;
inline constexpr int Science_AddDefence2 = 11;
inline constexpr int Science_AddDefence3 = 12;
inline constexpr int Science_AddHp1 = 13;
inline constexpr int Science_AddHp2 = 14;
inline constexpr int Science_AddHp3 = 15;
// Equals the last id because the ids start at 1 without gaps. A loop over them runs from 1 up to
// and including this value, and an array indexed by id needs one element more.
inline constexpr int Science_Count = 15;

// Iron comes before food here and in the Award_ ids, but food comes before iron in the Science_Add
// and ItemUsage_Get ids. Iron is 2 here and 3 there, so convert by name and not by number.
inline constexpr int ResType_Money = 1;
inline constexpr int ResType_Iron = 2;
inline constexpr int ResType_Food = 3;

// The general's attributes, the army's attributes and the army types below all use 1 to 3. Nothing
// in the value tells them apart, so the variable that holds one must.
inline constexpr int AttrForce = 1;
inline constexpr int AttrBrains = 2;
inline constexpr int AttrCommand = 3;
inline constexpr int ArmyAttrAttack = 1;
inline constexpr int ArmyAttrDefence = 2;
inline constexpr int ArmyAttrHp = 3;
inline constexpr int ArmyTypeQiang = 1;
inline constexpr int ArmyTypeDao = 2;
inline constexpr int ArmyTypeGong = 3;

inline constexpr int Quality_White = 1;
inline constexpr int Quality_Green = 2;
inline constexpr int Quality_Blue = 3;
inline constexpr int Quality_Purple = 4;
inline constexpr int Quality_Orange = 5;

inline constexpr int KINGDOM_WEI = 1;
inline constexpr int KINGDOM_SHU = 2;
inline constexpr int KINGDOM_WU = 3;

// ---- Items ---------------------------------------------------------------
inline constexpr int ItemType_Error = 0;
inline constexpr int ItemType_Equip = 1;
inline constexpr int ItemType_Gem = 2;
inline constexpr int ItemType_Skill = 3;
inline constexpr int ItemType_Item = 4;

// Both ends belong to the range: 3000 is still equipment and 3001 is already a gem. The ranges do
// not touch everywhere: 5001 to 6000 and 7001 to 10000 belong to none of them, so code that sorts
// ids by range needs an answer for no match.
inline constexpr int ItemTid_Min_Equip = 2001;
inline constexpr int ItemTid_Max_Equip = 3000;
inline constexpr int ItemTid_Min_Gem = 3001;
inline constexpr int ItemTid_Max_Gem = 4000;
inline constexpr int ItemTid_Min_Skill = 4001;
inline constexpr int ItemTid_Max_Skill = 5000;
inline constexpr int ItemTid_Min_Item = 6001;
inline constexpr int ItemTid_Max_Item = 7000;
inline constexpr int GeneralTid_Min = 10001;
inline constexpr int GeneralTid_Max = 20000;

inline constexpr int Bag_None = 0;
inline constexpr int Bag_Bag = 1;
inline constexpr int Bag_General_equip = 2;
inline constexpr int Bag_Equip_Hole = 3;

inline constexpr int ItemUsage_Null = 0;
inline constexpr int ItemUsage_GetMoney = 1;
inline constexpr int ItemUsage_GetFood = 2;
inline constexpr int ItemUsage_GetIron = 3;
inline constexpr int ItemUsage_GetItems = 4;
inline constexpr int ItemUsage_GetResAddition = 5;
inline constexpr int ItemUsage_GetExpAddition = 6;
inline constexpr int ItemUsage_ActiveBuildQueue = 7;
inline constexpr int ItemUsage_AddCommand = 8;
inline constexpr int ItemUsage_AddForce = 9;
inline constexpr int ItemUsage_AddBrains = 10;
inline constexpr int ItemUsage_AddActionPoint = 11;
inline constexpr int ItemUsage_AddReputation = 12;
inline constexpr int ItemUsage_General = 13;
inline constexpr int ItemUsage_LianTongLiuLiang = 14;

inline constexpr int EquipType_Weapon = 1;
inline constexpr int EquipType_Equip = 2;
inline constexpr int EquipType_Ornament = 3;
// The first three positions have the same numbers as the EquipType_ values, while Skill, 4, has no
// equipment type. Renumbering one group alone would end that match.
inline constexpr int GeneralEquipPos_Weapon = 1;
inline constexpr int GeneralEquipPos_Equip = 2;
inline constexpr int GeneralEquipPos_Ornament = 3;
inline constexpr int GeneralEquipPos_Skill = 4;

// Icon numbers, not to be sorted with the ItemTid_ limits: 3039 would pass for a gem and
// ItemIcon_Repu, 2004, for equipment.
inline constexpr int ItemIcon_Money = 3039;
inline constexpr int ItemIcon_Food = 3037;
inline constexpr int ItemIcon_Iron = 3038;
// Negative, as is ItemIcon_Null, so neither can fall inside an ItemTid_ range.
inline constexpr int ItemIcon_Gold = -4;
inline constexpr int ItemIcon_Null = -5;
inline constexpr int ItemIcon_Repu = 2004;
inline constexpr int ItemIcon_ActPoint = 3017;
inline constexpr int ItemIcon_General = 3016;
inline constexpr int ItemIcon_Equip = 8;
inline constexpr int ItemIcon_Gem = 2013;
inline constexpr int UnknowItemIcon = 3002;
// Carries the number of UnknowItemIcon in its text; change the two together.
inline constexpr const char* UnknowItemIconName = "Icon_item_3002_112x112";

// ---- Rewards, tasks, chat and the lord -----------------------------------
inline constexpr int Award_Money = 1;
inline constexpr int Award_Iron = 2;
inline constexpr int Award_Food = 3;
inline constexpr int Award_Gold = 4;
inline constexpr int Award_Item = 5;
inline constexpr int Award_General = 6;
inline constexpr int Award_Army = 7;
// Award kinds are numbered apart from ItemType_: equipment is 8 here and 1 there, a gem 10 here
// and 2 there. Map between them case by case.
inline constexpr int Award_Equip = 8;
inline constexpr int Award_Skill = 9;
inline constexpr int Award_Gem = 10;
inline constexpr int Award_Reputation = 11;
inline constexpr int Award_KingExp = 12;
inline constexpr int Award_KingGeneralExp = 13;

inline constexpr int TaskType_Main = 1;
inline constexpr int TaskType_Branch = 2;
inline constexpr int TaskType_Daily1 = 3;
inline constexpr int TaskType_Daily2 = 4;

inline constexpr int TASKCOND_ENTER_GAME = 1;
inline constexpr int TASKCOND_DIALOG_END = 2;
inline constexpr int TASKCOND_KING_LVUP = 3;
inline constexpr int TASKCOND_FINISH_TASK = 4;
inline constexpr int TASKCOND_BATTLE_WIN = 5;
inline constexpr int TASKCOND_BUILD_LVUP = 6;
inline constexpr int TASKCOND_GOT_ITEM = 7;
inline constexpr int TASKCOND_GOT_GENERAL = 8;
inline constexpr int TASKCOND_GOT_ARMY = 9;
inline constexpr int TASKCOND_ALLOC_ARMY = 10;
inline constexpr int TASKCOND_KILL_MONSTER = 11;
inline constexpr int TASKCOND_GENERAL_EQUIP = 12;
inline constexpr int TASKCOND_GENERAL_SKILL = 13;
inline constexpr int TASKCOND_FINISH_ACT = 14;
inline constexpr int TASKCOND_FINISH_EVT = 15;
inline constexpr int TASKCOND_ATTACK_MINE = 16;
inline constexpr int TASKCOND_EQUIP_STREN = 17;
inline constexpr int TASKCOND_GEM_MOUNT = 18;
inline constexpr int TASKCOND_ACTIVITY_PT = 19;
inline constexpr int TASKCOND_ACTIVITY_LOTTERY = 20;
inline constexpr int TASKCOND_SCIENE_LEVEL = 21;
// The run from 1 to 21 stops here and the ids jump to 25 and 44. An array sized by the number of
// conditions, 23, would be overrun by id 44.
inline constexpr int TASKCOND_DAILY_LOGIN = 25;
inline constexpr int TASKCOND_ACC_CASH = 44;

inline constexpr int ChatChannel_System = 1;
inline constexpr int ChatChannel_World = 2;
inline constexpr int ChatChannel_Union = 3;
inline constexpr int ChatChannel_Private = 4;
// All and Tip stand apart from the channels 1 to 4, so the channel values do not serve as indexes
// into a small array.
inline constexpr int ChatChannel_All = 100;
inline constexpr int ChatChannel_Tip = 101;

inline constexpr int City_CountryCapital = 1;
inline constexpr int City_PrefectureCaptial = 2;
inline constexpr int City_Normal = 3;

// Bits of one mask: a value of 5 is 1 | 4, gifts 1 and 3 taken as set and gift 2 as clear.
inline constexpr int UserOneOff_ThreeDaysGift1 = 1;
inline constexpr int UserOneOff_ThreeDaysGift2 = 2;
inline constexpr int UserOneOff_ThreeDaysGift3 = 4;
inline constexpr int UserOneOff_LoginGiftFirstGold = 8;
inline constexpr int UserOneOff_GetActivationCodeGift = 16;
// Starts again at bit 1, the same bit as UserOneOff_ThreeDaysGift1, so the daily flags need a mask
// of their own.
inline constexpr int UserDailyOneOff_JointBossAct = 1;

// ---- Rule values and level gates -----------------------------------------
inline constexpr int KingResetAttrPointsCost = 100;
inline constexpr int RecruitOfficeFreeRefreshTimes = 10;
// 180000 / 1000 / 60 = 3 minutes. TaskGuideShowDelay below is in seconds, so the two cannot be
// compared or added as they stand.
inline constexpr int ResHarvestCD = 180000;      // milliseconds
inline constexpr double TaskGuideShowDelay = 1;  // seconds
inline constexpr int BagMaxSize = 200;
inline constexpr int BattleInitTid = 8001;
inline constexpr int AddArenaTimesCost = 10;
inline constexpr int RefreshArenaTargetsCost = 2;
inline constexpr int BattleActionPointCost = 5;
inline constexpr int BattleCleanOutActionPointCost = 5;
inline constexpr double BattleCleanOutInterval = 2;
inline constexpr int MaxTopBarrier = 20;
inline constexpr int MaBarrierIndex = 100;
inline constexpr int LotteryActiveLevel = 20;
inline constexpr int BattleCleanOutLevel = 15;
inline constexpr int AttackCityLevel = 25;
// Equal to RobLevel only by value; one is a count, the other a level, and they change
// independently.
inline constexpr int CityCount = 45;
inline constexpr int MaxAlternatesCount = 3;
inline constexpr int RobLevel = 45;
inline constexpr int FamousHeroLevel = 80;
inline constexpr int MinStrenToRebirth = 10;
inline constexpr int BossActivityLevel = 30;
inline constexpr int FreeSpeedUpBuildingQueueTimes = 3;
inline constexpr int FreeSpeedUpScienceTimes = 2;
inline constexpr int SFLotteryFreeTimes = 1;

// ---- Entries that are lists ----------------------------------------------
struct CellPos {
  // An offset from the middle of the cell; the fifth entry of the table below is that middle, (0,
  // 0).
  int x, y;
};
// A 3 by 3 block turned into a diamond. For index i, with row r = i / 3 and column c = i % 3, x is
// (c - r) * 30 and y is (c + r - 2) * 15. Index 5 has r = 1 and c = 2, which gives (30, 15).
inline constexpr std::array<CellPos, 9> BattleCellSoldierPos = {
    {{0, -30}, {30, -15}, {60, 0}, {-30, -15}, {0, 0}, {30, 15}, {-60, 0}, {-30, 15}, {0, 30}}};

// A tween script step: the interval before it and the properties it moves.
struct ShakeStep {
  double interval;
  double y;
};
// The y values read as positions, not as successive moves: they end at 0, where they began,
// whereas added up they would leave the scene at 4 - 2 + 1 = 3. The intervals add up to 4 * 0.04 =
// 0.16. An edit here must be repeated in the JSON text below.
inline constexpr std::array<ShakeStep, 5> BattleSceneShake = {
    {{0, 0}, {0.04, 4}, {0.04, -2}, {0.04, 1}, {0.04, 0}}};
// The same script in the tween-script step format (a JSON list of steps).
inline constexpr const char* BattleSceneShakeScript =
    R"([{"interval":0,"y":0},{"interval":0.04,"y":4},{"interval":0.04,"y":-2},)"
    R"({"interval":0.04,"y":1},{"interval":0.04,"y":0}])";

// Digits sit at their own index, so digit 7 is entry 7, and the minus sign comes last.
inline constexpr std::array<const char*, 11> PopNumberTextureNames = {
    "n0_red", "n1_red", "n2_red", "n3_red", "n4_red", "n5_red",
    "n6_red", "n7_red", "n8_red", "n9_red", "-"};
// Works out as 11 - 1 = 10 and relies on "-" staying the last entry; a texture added after it
// would be taken for the minus sign.
inline constexpr int PopNumberMinus = static_cast<int>(PopNumberTextureNames.size()) - 1;
// Digits again sit at their own index, but there is no minus sign: PopNumberMinus, 10, would pick
// "gather_money" here. The three gather pictures follow the ResType_ order, so the index is 9 +
// type, and food, 3, gives 12.
inline constexpr std::array<const char*, 13> PopNumberGoldTextureNames = {
    "n0_gold", "n1_gold", "n2_gold", "n3_gold",      "n4_gold",      "n5_gold",    "n6_gold",
    "n7_gold", "n8_gold", "n9_gold", "gather_money", "gather_metal", "gather_food"};

}  // namespace quorvel::Constants
