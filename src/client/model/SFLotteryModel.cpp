#include "client/model/SFLotteryModel.h"

namespace quorvel::model {

SFLotteryModel::SFLotteryModel(std::string name) : Model(std::move(name)) {}

}  // namespace quorvel::model
