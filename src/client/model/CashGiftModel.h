#pragma once
// The gifts for recharging: which of the tiers of accumulated recharged gold
// the server has recorded as reached (and when), and which are claimed; the
// tiers' thresholds from "cashGift", read once.
#include <cstdint>
#include <string>
#include <vector>

#include "client/model/Model.h"

namespace quorvel::model {

class CashGiftModel : public Model {
 public:
  static constexpr int Tiers = 4;
  static constexpr Key<int> Flags{"flags"};
  static constexpr Key<int> Time1{"time1"};
  static constexpr Key<int> Time2{"time2"};
  static constexpr Key<int> Time3{"time3"};
  static constexpr Key<int> Time4{"time4"};

  explicit CashGiftModel(std::string name = "CashGift") : Model(std::move(name)) {}

  // The thresholds in ascending order (read on first use, kept for the run).
  const std::vector<int>& cashGoldLevels() const;
  int reachTime(int index) const;
  // The gift's item template: the first gift when forced or reached (or the
  // lord still) within the window, else the second; 0 outside the tiers.
  int getGift(int index, int64_t lordAgeSeconds, bool force0 = false) const;
  int64_t getGiftTimeLimit(int index) const;
  bool isGiftActive(int index) const;
  bool isGiftdelivered(int index) const;

  // The bar, 0 to 100: 25 per tier reached and the share of the next one
  // (at least 1 once a tier is reached); only the tiers the table has count.
  static double progress(double accGold, const std::vector<int>& levels);

 private:
  const utils::Value* record(int index) const;
  mutable std::vector<int> mLevels;
  mutable bool mRead = false;
};

}  // namespace quorvel::model
