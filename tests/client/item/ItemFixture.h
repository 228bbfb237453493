/*
 * Hands out a single template table, parsed on first use, while the text table and the wire
 * records are built afresh on every call. A test points the model code at both tables, feeds
 * records through the apply functions and then asks the models for results. A bag record lists
 * item ids by cell and an item record carries its own position counted from 1, so the two have to
 * agree: id 7 in the fourth cell goes with pos 4. Expected prices, levels and limits in the tests
 * are worked out from these rows, so editing a number here means editing them too.
 */
#pragma once
// Item tables and texts for the item tests, and helpers that build the wire
// records the server pushes.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "client/model/EquipModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/Model.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"
#include "xp/data.pb.h"

namespace quorvel::testing::items {

// 2001 a sword advancing to 2002 (grade 60 -> 100); 2003 and 2004 carry the
// two sell ratios of the rounding cases; 3001 composes into 3002, whose
// composeResult is 0; 4001 a skill book with a list value, 4002 one with
// every skill field; 6001 a gift pack of three templates, 6002 unsellable,
// 6003 the advance material, 6061 a data-traffic voucher.
inline const utils::DataTable& tables() {
  // Static, so the table outlives each fixture that keeps its address. Fields follow the header's
  // order, separated by semicolons, and a row has to fill every column, with an empty field for
  // empty text as in 4001. Columns without a type hold lists or plain numbers: value is [1,2] in
  // 4001 but 12 in 4002.
  static const utils::DataTable table(
      "<equip>\r\n"
      "[id:int,name:String,icon:int,type:int,quality:int,sellPrice:int,command:int,force:int,"
      "brains:int,lvUp:int,strenType:int,strenStep:int,strenCost,sellStrenRatio,holeNum:int,"
      "drillCost,needGeneralLv:int,upgradeTid:int,upgradeMoney:int,upgradeIron:int,"
      "upgradeItem:int,upgradeItemNum:int,refineItem:int,refineItemNum,refineMoney,refineUp,"
      "maxRefineTimes:int]\r\n"
      "{2001;铁剑;2001;1;2;100;2;30;1;6;1;5;[10,20,30,40];0.5;3;[50,100];60;2002;1000;500;6003;2;"
      "6003;[1,2,3];[100,200,300];[5,10,20];3}\r\n"
      "{2002;钢剑;2002;1;3;200;3;50;2;20;1;8;[10,20,30];0.5;3;[50,100,200];100;0;0;0;0;0;6003;[1,2,"
      "3,4,5,6];"
      "[100,200,300,400,500,600];[5,10,20,30,40,50];6}\r\n"
      "{2003;皮甲;2003;2;1;10;20;0;0;5;3;4;[55];0.3;3;[50];200;0;0;0;0;0;0;[];[];[];0}\r\n"
      "{2004;玉佩;2004;3;1;10;0;0;20;5;2;4;[100];0.29;3;[50];60;0;0;0;0;0;0;[];[];[];0}\r\n"
      "<gem>\r\n"
      "[id:int,name:String,icon:int,quality:int,sellPrice:int,pile:int,command:int,force:int,"
      "brains:int,mountCost:int,unmountCost:int,composeCost:int,composeResult:int,"
      "composeNum:int]\r\n"
      "{3001;红宝石;3001;1;25;10;3;7;7;100;50;500;3002;3}\r\n"
      "{3002;大红宝石;3002;2;60;10;6;14;14;200;80;900;0;3}\r\n"
      "<skill>\r\n"
      "[id:int,name:String,icon:int,quality:int,sellPrice:int,attrType:int,value,range:int,"
      "cd:int,duration:int,needGeneralLv:int,needGeneralType:int,needGeneralTid:int,"
      "desc1:String,desc2:String,desc3:String]\r\n"
      "{4001;兵法;4001;3;40;2;[1,2];0;0;0;0;0;0;;;}\r\n"
      "{4002;阵法;4002;3;40;1;12;2;3;4;15;1;10001;攻击前排;持续两回合;冷却三回合}\r\n"
      "<item>\r\n"
      "[id:int,name:String,icon:int,quality:int,sellPrice:int,pile:int,canCell:int,canUse:int,"
      "getItem:int,numItem]\r\n"
      "{6001;锦囊;6001;2;20;10;1;1;4;[[2001,3001,6002],[1,1,1]]}\r\n"
      "{6002;令牌;6002;1;5;10;0;1;0;[]}\r\n"
      "{6003;精铁;6003;1;5;99;1;0;0;[]}\r\n"
      "{6061;流量券;6061;3;0;1;0;1;14;[50]}\r\n"
      "{6005;招贤令;6005;3;50;1;1;1;13;[]}\r\n"
      "<itemDesc>\r\n"
      "[id:int,desc1:String,desc2:String,desc3:String]\r\n"
      "{2001;一;二;三}\r\n");
  return table;
}

// Returns a new table by value, so the caller has to keep it alive for as long as its address is
// in use. The attribute names are real words because tests compare them.
inline utils::TextTable texts() {
  pugi::xml_document doc;
  doc.load_string(
      (std::string(R"(<texts>
      <text key="AttrType1" value="武力"/><text key="AttrType2" value="智谋"/>
      <text key="AttrType3" value="统率"/><text key="SkillAttrType2" value="谋略"/>
      <text key="Useable" value="可使用"/>)"
                   // The boxes' texts read as their keys, so a test sees which box opened.
                   +
                   [] {
                     std::string out;
                     // Each key goes into the XML unescaped, as name and as value, so a new one
                     // must not contain quotes, ampersands or angle brackets.
                     for (const char* key :
                          {"BagExpandTip", "GiftOpenTip", "GiftOpenTip2", "ItemUseTip",
                           "SellItemTip", "DropItemTip", "RecruitOffice_CapacityLimited",
                           "EquipStrenGeneralLvLimit", "EquipUgradeLvLimitedTip",
                           "EquipUpgradeTip2", "EquipUpgradeTip", "ItemNumber", "Res_NotEnoughIron",
                           "EquipRefineTip", "GemMountTip", "GemUnmountTip", "BagFullTip",
                           "EquipDrillTip", "ChinaMobilItemTip2"})
                       out += std::string("<text key=\"") + key + "\" value=\"" + key + "\"/>";
                     return out;
                   }() +
                   "</texts>")
           .c_str()));
  return utils::TextTable(doc);
}

// The position is the wire's, one above the cell the model reports. The tests pass bag 1 for
// things lying in the bag and bag 2 with a general's id for a worn piece.
inline ::xp::data::Item item(int64_t iid, int tid, int bag, int pos, int pile = 1,
                             int64_t general = 0) {
  ::xp::data::Item m;
  m.set_iid(iid);
  m.set_tid(tid);
  m.set_bag(bag);
  m.set_pos(pos);
  m.set_pile(pile);
  // Left unset for 0, so an item without a general goes out with the field absent.
  if (general != 0) m.set_general(general);
  return m;
}

// One id per cell in order, 0 for an empty cell: {0, 0, 0, 1, 0} is five cells with item 1 in the
// fourth. The items themselves have to be sent separately.
inline ::xp::data::Bag bag(std::initializer_list<int64_t> ids, int offset = 0) {
  ::xp::data::Bag m;
  for (int64_t id : ids) m.add_items(id);
  if (offset != 0) m.set_offset(offset);
  return m;
}

// The number of zeros is the number of cells, so emptyBag(20) gives twenty free ones; a size of 0
// or less gives a bag without cells.
inline ::xp::data::Bag emptyBag(int size) {
  ::xp::data::Bag m;
  for (int i = 0; i < size; ++i) m.add_items(0);
  return m;
}

}  // namespace quorvel::testing::items
