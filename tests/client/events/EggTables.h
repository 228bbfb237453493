#pragma once
// The egg smashing's tables in the cfg format: three prices, three red-point
// milestones (keys out of order) and the ranking's bands.
#include <string>

#include "EventTables.h"

namespace events_test {

inline std::string eggTables(bool withPrices = true) {
  std::string out = cfg({
      "<redPtAccAward>",
      "[id:int,item:int]",
      "{300;6062}",
      "{100;6061}",
      "{600;6061}",
      "<redPtRank>",
      "[id:int,score:int]",
      "{1;500}",
      "{3;200}",
      "{10;100}",
  });
  if (withPrices) out += cfg({"<sfLottery>", "[id:int,costs]", "{0;[10,20,50]}"});
  return out;
}

}  // namespace events_test
