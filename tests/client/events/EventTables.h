/*
 * Builds table text in memory, parses it into a DataTable and installs that as the models' source,
 * so tests run on fixed numbers without a data file. Each block of the text is a name, a line of
 * typed columns and then its records.
 */
#pragma once
// A small set of the events' tables in the cfg format, made the models'
// tables for as long as the fixture lives.
#include <initializer_list>
#include <string>

#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"

namespace events_test {

// Ends each line with CR LF, the last one too, so two results can be joined with + and the second
// still starts on its own line.
inline std::string cfg(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

// Tests rely on these values: the festivalLotteryExt records stand as 20, 5, 10 while the screen
// must list 5, 10, 20, and record 10 holds both money and an item.
inline std::string eventTables() {
  return cfg({
      "<boss>",
      "[id:int,level:int,armyNum,armyExp,score1:int,score2:int,score3:int,score4:int,score5:int,"
      "joinScore:int,doubleHurtTimes:int,doubleHurtCost:int,clearCDCost,autoFightCost:int]",
      "{1;30;100000;2;500;400;300;200;100;10;3;40;[10,20,30];25}",
      "{2;40;0;1;9;8;7;6;5;1;1;60;[]}",
      "<famous>",
      "[id:int,name:String,icon:int,star:int,exp:int,money:int,itemNum:int,army:int,"
      "actionPoint:int,maxTimes:int,maxBuyTimes:int,freeRefreshTimes:int,refreshCost:int,"
      "buyCost:int]",
      "{1;Lu;7;7;100;200;3;101;5;5;2;2;30;50}",
      "{2;Zhao;8;3;90;150;2;102;5;0;0;0;0;0}",
      "<lottery>",
      "[id:int,goldCost:int]",
      "{1;20}",
      "<festivalLottery>",
      "[id:int,iron:int,food:int,money:int,item,actionPt:int,costs]",
      "{0;100;200;300;[6061];10;[5,10,15]}",
      "<festivalLotteryExt>",
      "[id:int,money:int,item:int,equip:int,general:int,generalNum:int]",
      "{20;100;0;0;0;0}",
      "{5;0;6061;0;0;0}",
      "{10;50;6062;0;0;0}",
      "<shopRefresh>",
      "[id:int,item,priceType,price,num,refreshCost:int]",
      "{1;[6061,10001,6062];[1,0,1];[30,500,40];[2,1];80}",
      "<initValue>",
      "[id:int,generalNum:int]",
      "{0;10}",
      "<item>",
      "[id:int,name:String,icon:int,quality:int]",
      "{6061;Traffic50;3020;2}",
      "{6062;Traffic100;3021;3}",
  });
}

struct UseEventTables {
  quorvel::utils::DataTable tables{eventTables()};
  // Declared after tables because it takes their address: built later, released first.
  quorvel::model::TableSource::Use use{&tables, nullptr};
};

}  // namespace events_test
