/*
 * Defines only the constructor; the accessors are inline in the class.
 */
#include "client/model/TrainRoomModel.h"

#include <utility>

namespace quorvel::model {

TrainRoomModel::TrainRoomModel(std::string name) : Model(std::move(name)) {}

}  // namespace quorvel::model
