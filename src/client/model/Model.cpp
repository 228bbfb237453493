#include "client/model/Model.h"

#include <algorithm>
#include <stdexcept>

#include "client/utils/Util.h"
#include "platform/runtime/Trace.h"

namespace quorvel::model {

const Model::Items Model::sEmptyArray;

namespace {
// The next code point of UTF-8 text; a malformed byte stands for itself.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  uint32_t c = byte(i);
  size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (len == 1 || i + len > s.size()) {
    ++i;
    return c;
  }
  uint32_t cp = c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return c;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

// Appends the UTF-16 code units of the code point.
void unitsOf(uint32_t cp, uint32_t out[2], int& n) {
  if (cp >= 0x10000) {
    out[0] = 0xD800 + ((cp - 0x10000) >> 10);
    out[1] = 0xDC00 + ((cp - 0x10000) & 0x3FF);
    n = 2;
  } else {
    out[0] = cp;
    n = 1;
  }
}
}  // namespace

int compareCodeUnits(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  uint32_t ua[2], ub[2];
  int na = 0, nb = 0, ia = 0, ib = 0;
  while (true) {
    if (ia == na) {
      if (i >= a.size()) {
        na = 0;
      } else {
        unitsOf(nextCodePoint(a, i), ua, na);
      }
      ia = 0;
    }
    if (ib == nb) {
      if (j >= b.size()) {
        nb = 0;
      } else {
        unitsOf(nextCodePoint(b, j), ub, nb);
      }
      ib = 0;
    }
    if (na == 0 || nb == 0) return na == nb ? 0 : (na == 0 ? -1 : 1);
    if (ua[ia] != ub[ib]) return ua[ia] < ub[ib] ? -1 : 1;
    ++ia;
    ++ib;
  }
}

Model::Model(std::string name) : mName(std::move(name)) {}

Model::~Model() = default;

void Model::forget() {
  mData.clear();
  mSubModels.clear();
  mSubModelsListCollection.clear();
}

void Model::reset() { forget(); }

void Model::dispose() { forget(); }

Model::Value Model::selfValue() { return Value(weak_from_this().lock()); }

const Model::Value& Model::getValue(std::string_view key) const {
  auto it = mData.find(key);
  return it == mData.end() ? Value::empty() : it->second;
}

bool Model::holdsChildAt(std::string_view key) const {
  auto it = mData.find(key);
  if (it == mData.end() || !it->second.isModel()) return false;
  const Model* m = it->second.asModel().get();
  for (const auto& [type, items] : mSubModels)
    for (const auto& child : *items)
      if (child.get() == m) return true;
  return false;
}

bool Model::refuseChildKey(std::string_view key) const {
  if (!holdsChildAt(key)) return false;
  // Writing over a child's name would leave it in its group but not in the
  // store; children are changed through addSubModel and removeSubModel.
  platform::runtime::trace("Model " + mName + ": \"" + std::string(key) +
                           "\" names a sub model; the value is not stored");
  return true;
}

void Model::setValue(const std::string& key, Value value) {
  if (refuseChildKey(key)) {
    // Nothing stored; the change is still announced as every write is.
  } else if (value.truthy()) {
    mData[key] = value;
  } else if (auto it = mData.find(key); it != mData.end()) {
    mData.erase(it);
  }
  Value::Record record;
  record["model"] = selfValue();
  record["name"] = Value(mName);
  record[key] = std::move(value);
  dispatchEventWith(CHANGE, false, Value(std::move(record)));
}

void Model::setValue(const std::string& key, utils::WireInt64 value) {
  if (!refuseChildKey(key)) mData[key] = Value(value.value);
  Value::Record record;
  record["model"] = selfValue();
  record["name"] = Value(mName);
  record[key] = Value(value.value);
  dispatchEventWith(CHANGE, false, Value(std::move(record)));
}

void Model::setValues(Value::Record updatedData) {
  for (const auto& [key, value] : updatedData) {
    if (refuseChildKey(key)) {
      continue;
    } else if (value.truthy()) {
      mData[key] = value;
    } else if (auto it = mData.find(key); it != mData.end()) {
      mData.erase(it);
    }
  }
  updatedData["model"] = selfValue();
  updatedData["name"] = Value(mName);
  dispatchEventWith(CHANGE, false, Value(std::move(updatedData)));
}

void Model::addSubModel(const std::string& type, std::shared_ptr<Model> model) {
  if (!model) throw std::invalid_argument("addSubModel: no model given for group " + type);
  if (mData.count(model->name()) > 0) throw std::runtime_error("Duplicate sub model name!");
  auto group = mSubModels.find(type);
  if (group == mSubModels.end()) {
    auto items = std::make_shared<Items>();
    group = mSubModels.emplace(type, items).first;
    mSubModelsListCollection[type] = std::make_shared<ListCollection>(items);
  }
  Items& items = *group->second;
  items.push_back(model);
  std::stable_sort(items.begin(), items.end(),
                   [this](const std::shared_ptr<Model>& a, const std::shared_ptr<Model>& b) {
                     return sortFunction(*a, *b) < 0;
                   });
  mData[model->name()] = Value(model);
  listenTo(model);
  onAddSubModel(model);
}

void Model::removeSubModel(const std::string& type, const std::string& name) {
  auto entry = mData.find(name);
  if (entry == mData.end() || entry->second.isEmpty()) return;
  std::shared_ptr<Model> child = entry->second.asModel();
  auto group = mSubModels.find(type);
  bool inGroup =
      child && group != mSubModels.end() &&
      std::find(group->second->begin(), group->second->end(), child) != group->second->end();
  if (!inGroup) {
    // Deleting the key alone would leave the child in another group (or
    // drop a plain value): the store would no longer agree with its groups.
    platform::runtime::trace("Model " + mName + ": removeSubModel: \"" + name +
                             "\" is no child of group \"" + type + "\"");
    return;
  }
  utils::Util::removeArrayElement(
      *group->second, [&](const std::shared_ptr<Model>& m) { return m && m->name() == name; });
  if (group->second->empty()) {
    mSubModels.erase(group);
    mSubModelsListCollection.erase(type);
  }
  mData.erase(entry);
  stopListening(child.get());
  onRemoveSubModel(child);
  dispatchEventWith(REMOVED, false, Value(child));
  child->dispose();
}

void Model::clearSubModels(const std::string& type) {
  auto group = mSubModels.find(type);
  if (group == mSubModels.end()) return;
  std::vector<std::string> names;
  for (const auto& child : *group->second) names.push_back(child->name());
  for (const auto& name : names) removeSubModel(type, name);
  mSubModels.erase(type);
  mSubModelsListCollection.erase(type);
}

std::shared_ptr<Model> Model::getSubModel(std::string_view name) const {
  return getValue(name).asModel();
}

const Model::Items& Model::getSubModels(const std::string& type) const {
  auto group = mSubModels.find(type);
  return group == mSubModels.end() ? sEmptyArray : *group->second;
}

std::shared_ptr<ListCollection> Model::getSubModelsListCollection(const std::string& type) const {
  auto it = mSubModelsListCollection.find(type);
  return it == mSubModelsListCollection.end() ? nullptr : it->second;
}

void Model::onAddSubModel(const std::shared_ptr<Model>&) {}

void Model::onRemoveSubModel(const std::shared_ptr<Model>&) {}

void Model::onSubModelChanges(platform::display::Event& event) {
  dispatchEventWith(CHANGE, false, event.data());
}

int Model::sortFunction(const Model& a, const Model& b) const {
  return compareCodeUnits(a.name(), b.name());
}

void Model::listenTo(const std::shared_ptr<Model>& child) {
  auto known = mChildListeners.find(child.get());
  if (known != mChildListeners.end()) {
    // Still attached from before a reset (a child that died at this address
    // took its listener with it).
    if (known->second.active()) return;
    mChildListeners.erase(known);
  }
  // The child does not keep its parent alive; a listener on a parent that
  // has gone does nothing.
  std::weak_ptr<Model> weakSelf = weak_from_this();
  Model* self = this;
  bool owned = !weakSelf.expired();
  auto id = child->addEventListener(CHANGE, [weakSelf, self, owned](platform::display::Event& e) {
    if (owned) {
      if (auto parent = weakSelf.lock()) parent->onSubModelChanges(e);
    } else {
      self->onSubModelChanges(e);  // not shared-owned: its destructor detaches
    }
  });
  mChildListeners[child.get()] = std::move(id);
}

void Model::stopListening(const Model* child) {
  auto it = mChildListeners.find(child);
  if (it == mChildListeners.end()) return;
  mChildListeners.erase(it);  // its subscription removes the listener
}

}  // namespace quorvel::model
