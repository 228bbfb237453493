#pragma once
// The task tests' tables and texts, handed to the models for the test's time.
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "client/utils/TextTable.h"

namespace task_test {

using namespace quorvel;

// Lines in the cfg format (CR LF line ends).
inline std::string cfg(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

inline std::string taskTables() {
  return cfg({
      "<task>",
      "[id:int,type:int,name:String,desc:String,finishCond,finishCondParams,award,awradParams,"
      "dialog,guideType,guideTarget,guideParams,autoClick:int]",
      // plain tasks of each kind; 9 and 10 sort as text
      "{1;1;Enter;Come in;[1];[0];[1];[100];[];[];[];[];0}",
      "{9;2;Nine;;[1];[0];[];[];[];[];[];[];0}",
      "{10;2;Ten;;[1];[0];[];[];[];[];[];[];0}",
      "{11;3;Daily;;[25];[0];[];[];[];[];[];[];0}",
      "{12;7;Odd kind;;[1];[0];[];[];[];[];[];[];0}",
      // a battle task whose parameters are one short
      "{20;1;Short battle;;[5,5,6];[30001,30002];[];[];[];[];[];[];0}",
      "{21;1;Battle;;[1,5];[0,30001];[];[];[];[];[];[];0}",
      // guides: three lines then a fake screen's button, a building, 143, 209, 88
      "{100;1;Guide;;[2];[0];[];[];[1,2,3];[2,1];[300,6];[0,0];0}",
      "{101;2;Arrows;;[2];[0];[];[];[];[1,2,3,4,7];[300,300,300,300,300];[];0}",
      "{102;2;Auto;;[2];[0];[];[];[];[2,2];[300,300];[];1}",
      "{103;2;Gear;;[2];[0];[];[];[];[2,2];[209,300];[];0}",
      "{104;2;Formation;;[2];[0];[];[];[];[1];[143];[];0}",
      "{105;2;Missing;;[2];[0];[];[];[];[2];[404];[];0}",
      "{106;2;Absent member;;[2];[0];[];[];[];[2];[301];[];0}",
      "{107;2;Short targets;;[2];[0];[];[];[];[2,2];[300];[];0}",
      "{108;1;Line;;[2];[0];[];[];[4];[2];[300];[];1}",
      "{109;2;Plain;;[2];[0];[];[];[1];[];[];[];0}",
      "<taskText>",
      "[id:int,text:String]",
      "{1;One/rstill one}",
      "{2;Two}",
      "{3;Three}",
      "{4;Only}",
      "<guideTarget>",
      "[id:int,view:String,target:String]",
      "{6;;}",
      "{143;Screen;Btn_Ok}",
      "{209;Screen;Btn_Ok}",
      "{300;Screen;Btn_Ok}",
      "{301;Screen;Btn_Nowhere}",
      "<item>",
      "[id:int,name:String,icon:int,quality:int]",
      "{6001;Token;3017;2}",
      "<general>",
      "[tid:int,name:String,figure:int,quality:int]",
      "{10001;Guan;12;4}",
      "<army>",
      "[tid:int,name:String]",
      "{1;Spear}",
      "{2;Blade}",
      "<barracks>",
      "[level:int,armys]",
      "{1;[1,2,3]}",
  });
}

inline const utils::TextTable& taskTexts() {
  static utils::TextTable table = [] {
    pugi::xml_document doc;
    doc.load_string(
        "<texts><text key=\"ResName_Money\" value=\"Money\"/><text key=\"ResName_Iron\" "
        "value=\"Iron\"/><text key=\"ResName_Food\" value=\"Food\"/><text key=\"ResName_Gold\" "
        "value=\"Gold\"/><text key=\"ExpName\" value=\"Exp\"/><text key=\"AttrName_Reputation\" "
        "value=\"Repu\"/><text key=\"ReputationName\" value=\"Repu\"/><text key=\"EmptyTaskName\" "
        "value=\"No task\"/></texts>");
    return utils::TextTable(doc);
  }();
  return table;
}

// Makes the models read the task tables while it lives.
struct TaskTables {
  utils::DataTable tables{taskTables()};
  model::TableSource::Use use{&tables, &taskTexts()};
};

}  // namespace task_test
