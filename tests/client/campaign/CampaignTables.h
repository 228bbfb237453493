#pragma once
// Small tables of the campaign and the tower for the tests: three battles
// from 8001 and one after a gap; stages of nine chapters each; army units
// whose slots test the leader rule; a tower of 100 barriers whose enemy
// generals repeat every seven barriers.
#include <string>

#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"

namespace campaign_test {

inline std::string cfgLine(const std::string& s) { return s + "\r\n"; }

inline std::string campaignTables() {
  std::string t;
  auto add = [&](const std::string& s) { t += cfgLine(s); };
  add("<battle>");
  add("[id:int,name:String,chapters,icon:int,star:int,desc:String,desc2:String,needLevel:int]");
  for (int b = 0; b < 3; ++b) {
    std::string chapters = "[";
    for (int c = 1; c <= 9; ++c)
      chapters += std::to_string(100 * (b + 1) + c) + (c < 9 ? "," : "]");
    add("{" + std::to_string(8001 + b) + ";Battle" + std::to_string(b + 1) + ";" + chapters + ";" +
        std::to_string(b + 1) + ";3;Desc" + std::to_string(b + 1) + ";Open" +
        std::to_string(b + 1) + ";" + std::to_string(b * 5) + "}");
  }
  add("{8005;After the gap;[401];5;1;D;O;1}");
  add("<chapter>");
  add("[id:int,army:int,icon:int,icon2:int,star:int,name:String]");
  for (int b = 1; b <= 3; ++b)
    for (int c = 1; c <= 9; ++c)
      add("{" + std::to_string(100 * b + c) + ";" + std::to_string(700 + 10 * b + c) + ";" +
          std::to_string(c <= 8 ? c : 11) + ";" + std::to_string(c == 9 ? 10 : c + 1) + ";" +
          std::to_string(c % 4) + ";Stage" + std::to_string(b) + "-" + std::to_string(c) + "}");
  add("<general>");
  add("[tid:int,name:String,figure:int,quality:int,command:int,force:int,brains:int]");
  add("{1;A;11;3;100;100;100}");  // sum 300
  add("{2;B;12;4;110;100;100}");  // sum 310
  add("{3;C;13;5;100;50;50}");    // sum 200
  for (int g = 0; g < 7; ++g)
    add("{" + std::to_string(50 + g) + ";Enemy" + std::to_string(g) + ";" + std::to_string(20 + g) +
        ";2;10;10;10}");
  add("<army>");
  add("[tid:int,name:String,type:int,attack:int,defence:int,hp:int]");
  add("{1;Spear;1;10;10;10}");
  add("{2;Blade;2;5;5;5}");
  add("{3;Bow;3;10;5;5}");
  add("<armyUnits>");
  std::string head = "[id:int";
  for (int s = 1; s <= 9; ++s) {
    const std::string n = std::to_string(s);
    head += ",general" + n + ":int,general" + n + "Lv:int,army" + n + ":int,army" + n + "Num:int";
  }
  head += ",recover,exp:int,money:int,food:int,iron:int,item,gold]";
  add(head);
  auto units = [&](int id, const std::string& slots, const std::string& tail) {
    add("{" + std::to_string(id) + ";" + slots + ";" + tail + "}");
  };
  const std::string empty = "0;0;0;0";
  std::string rest;
  for (int s = 0; s < 6; ++s) rest += ";" + empty;
  // A(10, 300), B(5, 310), C(8, 200): C leads with level 8; powers per slot
  // (300+30)*10/100 = 33, (310+15)*10/100 = 32.5, (200+0)*10/100 = 20.
  units(711, "1;10;1;10;2;5;2;10;3;8;3;10" + rest, "0.25;40;100;0;50;[0,3];[20,50,50,80]");
  // Two slots whose terms are 12.6 and 12.5 (general 50: sum 30; armies 1
  // and 3: 30 and 20).
  units(712, "50;1;1;21;50;1;3;25" + std::string(";") + empty + rest.substr(0),
        "0;1;0;0;0;[0];[0]");
  // Nothing to give, and a ninth slot the summaries leave out.
  std::string nine;
  for (int s = 0; s < 8; ++s) nine += (s ? ";" : "") + empty;
  units(713, nine + ";1;9;1;500", "0;0;0;0;0;[0,0];[0]");
  for (int id = 714; id <= 739; ++id)
    units(id, "50;3;1;100;" + empty + ";" + empty + rest, "0;1;0;0;0;[0];[0]");
  for (int b = 1; b <= 100; ++b)
    units(1000 + b,
          "5" + std::to_string(b % 7) + ";1;1;" + std::to_string(10 * b) + ";" + empty + ";" +
              empty + rest,
          "0;1;0;0;0;[0];[0]");
  add("<barrier>");
  add("[index:int,general:int,army:int,addTimesTimes:int,addTimesCost:int]");
  for (int b = 1; b <= 100; ++b)
    add("{" + std::to_string(b) + ";" + std::to_string(50 + b % 7) + ";" +
        std::to_string(1000 + b) + ";2;10}");
  add("<task>");
  add("[id:int,name:String,type:int,finishCond,finishCondParams]");
  add("{1;Win 8002;1;[5];[722]}");
  add("{2;Win nowhere;1;[5];[999]}");
  add("{3;Two lists;1;[5,3];[722]}");
  add("{4;Win 8001;2;[5];[711]}");
  add("<famous>");
  add("[id:int,army:int,actionPoint:int,exp:int,money:int,item:int,itemNum:int]");
  add("{1;711;8;70;300;0;2}");
  return t;
}

// Makes the models read these tables for as long as it lives.
struct Tables {
  quorvel::utils::DataTable tables{campaignTables()};
  quorvel::model::TableSource::Use use{&tables, nullptr};
};

}  // namespace campaign_test
