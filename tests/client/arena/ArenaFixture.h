#pragma once
// The sample tables of the arena, the raids and the cities, in the pack's
// format, for the models and controllers of that subsystem.
#include <initializer_list>
#include <string>

namespace arena_test {

// Tables in the cfg format (CR LF line ends).
inline std::string cfg(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

inline std::string arenaTables() {
  return cfg({
      "<arenaScore>",
      "[key:int,score:int]",
      "{20;20}",
      "{50;50}",
      "{100;100}",
      "{250;250}",
      "{500;500}",
      "{1000;1000}",
      "{2500;2500}",
      "{5000;5000}",
      "{10000;10000}",
      "{20000;20000}",
      "<arenaRank>",
      "[key:int,rank:int,reputation:int,money,gift:int]",
      "{1;1;500;[0,100,200];6001}",
      "{2;2;400;[0,90];6001}",
      "{3;3;300;[0];6001}",
      "{4;4;200;[0];6001}",
      "{5;5;150;[0];6001}",
      "{10;10;100;[0,10,20];6002}",
      "{50;50;50;[0];6001}",
      "{150;150;30;[0];6001}",
      "{500;500;20;[0];6001}",
      "{100000;100000;10;[0];9999}",
      "<item>",
      "[tid:int,name:String]",
      "{6001;Gift Box}",
      "{6002;Small Box}",
      // raids
      "<robNpc>",
      "[key:int,money,food,iron,level:int,name:String,armyUnit:int,actionPt:int]",
      "{1;100;100;100;40;Camp A;1;15}",
      "{2;50;50;50;60;Camp B;1;15}",
      "{3;50;50;50;39;Camp C;1;15}",
      "{4;50;50;50;61;Camp D;1;15}",
      "{5;50;50;50;50;Camp E;1;15}",
      "<rob>",
      "[key:int,resPercent]",
      "{-5;0.1}",
      "{0;0.2}",
      "{10;0.5}",
      // cities: prefecture 1 with its capital 1 and towns 2, 3; prefecture 2
      // with capital 4 (a prefecture capital) and town 5
      "<city>",
      "[id:int,name:String,prefecture:int,type:int,moneyAdd,foodAdd,ironAdd,armyUnit:int,"
      "needRepuLevel:int,generals,equips,gems,cdAttackCost:int]",
      "{1;Luoyang;1;1;0.155;0;0;1;2;[10001];[];[3001];30}",
      "{2;Xuchang;1;3;0;0.1;0;1;0;[];[];[];10}",
      "{3;Chenliu;1;3;0;0;0;0;0;[];[2001];[];10}",
      "{4;Linzi;2;2;0;0;0.2;1;0;[];[];[];20}",
      "{5;Beihai;2;3;0.05;0;0;1;0;[];[];[];10}",
      "<prefecture>",
      "[key:int,capital:int,moneyAdd,foodAdd,ironAdd]",
      "{1;1;0.1;0.2;0.3}",
      "{2;4;0.01;0.02;0.03}",
      // one computer army: slot 1 a weak general, slot 2 a strong one of the
      // same level, slot 3 a general that does not exist
      "<armyUnits>",
      "[key:int,general1:int,general1Lv:int,army1:int,army1Num:int,general2:int,general2Lv:int,"
      "army2:int,army2Num:int,general3:int,general3Lv:int,army3:int,army3Num:int]",
      "{1;10003;5;1;150;10001;5;2;99;99999;9;1;1000}",
      "{2;99999;1;1;10;0;0;0;0;0;0;0;0}",
      "<general>",
      "[tid:int,name:String,figure:int,quality:int,force:int,brains:int,command:int]",
      "{10001;Guan;12;4;90;40;70}",
      "{10003;Zhang;3;2;80;20;30}",
      "<army>",
      "[tid:int,name:String,type:int,attack:int,defence:int,hp:int]",
      "{1;Spear;1;10;10;11}",
      "{2;Blade;2;12;8;10}",
      "<barracks>",
      "[level:int,armys]",
      "{1;[1,2,3]}",
  });
}

}  // namespace arena_test
