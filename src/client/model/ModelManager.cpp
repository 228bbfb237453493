#include "client/model/ModelManager.h"

#include "client/Constants.h"

namespace quorvel::model {

ModelManager::ModelManager() : ModelManager(quorvel::Constants::ModelTypes()) {}

ModelManager::ModelManager(ModelRegistry registry) : mRegistry(std::move(registry)) {}

std::shared_ptr<Model> ModelManager::getModel(const std::string& name) {
  auto it = mModels.find(name);
  if (it != mModels.end()) return it->second;
  return create(name);
}

std::shared_ptr<Model> ModelManager::create(const std::string& name) {
  auto factory = mRegistry.find(name);
  if (factory == mRegistry.end() || !factory->second)
    throw std::invalid_argument("No model class registered for key: " + name);
  std::shared_ptr<Model> model = factory->second();
  if (!model) throw std::runtime_error("The factory of model " + name + " made nothing");
  // Stored before its reset, so a reset that asks for its own key gets this
  // object instead of recursing; a reset that fails leaves nothing behind.
  mModels[name] = model;
  try {
    model->reset();
  } catch (...) {
    mModels.erase(name);
    throw;
  }
  return model;
}

void ModelManager::resetAll() {
  for (const auto& [name, factory] : mRegistry) {
    auto it = mModels.find(name);
    if (it != mModels.end()) {
      it->second->reset();
    } else {
      create(name);
    }
  }
}

}  // namespace quorvel::model
