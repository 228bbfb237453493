#include "client/model/ModelManager.h"

#include "client/Constants.h"

namespace quorvel::model {

ModelManager::ModelManager() : ModelManager(quorvel::Constants::ModelTypes()) {}

// No model is made yet: each comes on its first use.
ModelManager::ModelManager(ModelRegistry registry) : mModels("model", std::move(registry)) {}

}  // namespace quorvel::model
