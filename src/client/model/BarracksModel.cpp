/*
 * Hands the name to Model; the accessors are inline in the header.
 */
#include "client/model/BarracksModel.h"

#include <utility>

namespace quorvel::model {

BarracksModel::BarracksModel(std::string name) : Model(std::move(name)) {}

}  // namespace quorvel::model
