#include "client/model/BossModel.h"

namespace quorvel::model {

BossModel::BossModel(std::string name) : Model(std::move(name)) {}

}  // namespace quorvel::model
