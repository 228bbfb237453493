#include "client/model/FestivalLotteryModel.h"

namespace quorvel::model {

FestivalLotteryModel::FestivalLotteryModel(std::string name) : Model(std::move(name)) {}

}  // namespace quorvel::model
