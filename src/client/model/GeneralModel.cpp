#include "client/model/GeneralModel.h"

#include "client/model/TableSource.h"
#include "client/utils/StringFomart.h"

namespace quorvel::model {

GeneralModel::GeneralModel(std::string name) : Model(std::move(name)) {}

const Model::Value* GeneralModel::templateRecord() const {
  return TableSource::record("general", Value(int64_t{tid()}));
}

std::string GeneralModel::generalName() const {
  const Value* r = templateRecord();
  return r ? r->get("name").asText() : std::string("ERROR");
}

int GeneralModel::figure() const {
  const Value* r = templateRecord();
  return r ? static_cast<int>(r->get("figure").asInt()) : 1;
}

int GeneralModel::quality() const {
  const Value* r = templateRecord();
  return r ? static_cast<int>(r->get("quality").asInt()) : 1;
}

std::string GeneralModel::iconName() const {
  return "commonHead_" + utils::StringFomart::intToString(figure(), 3);
}

}  // namespace quorvel::model
