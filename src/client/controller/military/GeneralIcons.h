#pragma once
// The texture names a screen of generals takes before it opens, by the
// preload flags (Constants::PreResFlag_*): for each general in list order its
// big, small and round heads, its worn armour, weapon and ornament, its
// skill; then the bag's equipment and skill books; the head of an empty
// entry last. A name may come more than once: each is counted once.
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::model {
class MilitaryModel;
class ItemSystemModel;
}  // namespace quorvel::model

namespace quorvel::controller::military {

// The lord's generals; items may be null (no bag: no worn or bag icons).
std::vector<std::string> generalIconNames(const model::MilitaryModel& military,
                                          const model::ItemSystemModel* items, uint32_t flag);
// The candidates of the recruiting office, empty slots included.
std::vector<std::string> candidateIconNames(const model::MilitaryModel& military, uint32_t flag);

}  // namespace quorvel::controller::military
