#include "client/model/Model.h"

#include <algorithm>
#include <climits>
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
  // Over a shared ASCII prefix every byte is one code unit, whatever
  // follows; the decoding below starts where the texts differ or leave it.
  size_t i = 0;
  const size_t common = std::min(a.size(), b.size());
  while (i < common && a[i] == b[i] && static_cast<unsigned char>(a[i]) < 0x80) ++i;
  auto ascii = [](std::string_view s, size_t k) {
    return k >= s.size() || static_cast<unsigned char>(s[k]) < 0x80;
  };
  if (ascii(a, i) && ascii(b, i)) {
    if (i == a.size() || i == b.size()) return a.size() == b.size() ? 0 : (i == a.size() ? -1 : 1);
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
  }
  size_t j = i;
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

const std::string& nameOf(const Model& model) { return model.name(); }

int Model::saturatedInt32(const Value& v) {
  if (v.isReal()) {
    const double d = v.asNumber();
    if (d != d) return 0;
    return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
  }
  return static_cast<int>(std::clamp<int64_t>(v.asInt(), INT_MIN, INT_MAX));
}

Model::~Model() {
  // A list control may hold a group's collection longer than the model (in
  // the base order here: the concrete class is gone).
  for (auto& [type, items] : mSubModels) settleGroup(type);
  for (auto& [type, collection] : mSubModelsListCollection) collection->setBeforeAccess(nullptr);
}

void Model::forget() {
  for (auto& [type, items] : mSubModels) settleGroup(type);
  for (auto& [type, collection] : mSubModelsListCollection) collection->setBeforeAccess(nullptr);
  mData.clear();
  mSubModels.clear();
  mSubModelsListCollection.clear();
  mPending.clear();
}

void Model::settle(Items& items, Pending& pending) const {
  if (pending.head > 0) {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(pending.head));
    pending.head = 0;
  }
  if (pending.tail == 0) return;
  const size_t sorted = items.size() - pending.tail;
  // Stable throughout: among equal names the earlier added comes first, as
  // when the whole list was sorted after each add.
  if (mSortsByName && pending.tail * 16 >= sorted) {
    settleByName(items, sorted);
    pending.tail = 0;
    return;
  }
  auto less = [this](const std::shared_ptr<Model>& a, const std::shared_ptr<Model>& b) {
    return sortFunction(*a, *b) < 0;
  };
  const auto mid = items.begin() + static_cast<std::ptrdiff_t>(sorted);
  std::stable_sort(mid, items.end(), less);
  if (pending.tail * 16 < sorted) {
    // A few: each is placed by a binary search, behind the one before it.
    auto from = items.begin();
    for (size_t k = sorted; k < items.size(); ++k) {
      auto at = items.begin() + static_cast<std::ptrdiff_t>(k);
      from = std::upper_bound(from, at, *at, less);
      std::rotate(from, at, at + 1);
      ++from;
    }
  } else {
    std::inplace_merge(items.begin(), mid, items.end(), less);
  }
  pending.tail = 0;
}

void Model::settleByName(Items& items, size_t sorted) const {
  // The appended children beside copies of their names: sorting them reads
  // this vector only, not the children scattered over the heap.
  struct Named {
    std::string name;
    std::shared_ptr<Model> model;
  };
  std::vector<Named> tail;
  tail.reserve(items.size() - sorted);
  for (size_t k = sorted; k < items.size(); ++k)
    tail.push_back({items[k]->name(), std::move(items[k])});
  std::stable_sort(tail.begin(), tail.end(), [](const Named& a, const Named& b) {
    return compareCodeUnits(a.name, b.name) < 0;
  });
  Items merged;
  merged.reserve(items.size());
  size_t i = 0;
  for (auto& t : tail) {
    // An earlier child goes before a later one of an equal name.
    while (i < sorted && compareCodeUnits(items[i]->name(), t.name) <= 0)
      merged.push_back(std::move(items[i++]));
    merged.push_back(std::move(t.model));
  }
  while (i < sorted) merged.push_back(std::move(items[i++]));
  items = std::move(merged);  // the same list object, which its collection shows
}

void Model::settleGroup(const std::string& type) const {
  auto group = mSubModels.find(type);
  auto pending = mPending.find(type);
  if (group != mSubModels.end() && pending != mPending.end())
    settle(*group->second, pending->second);
}

void Model::dropGroup(Groups::iterator group) {
  const std::string type = group->first;
  settleGroup(type);
  if (auto c = mSubModelsListCollection.find(type); c != mSubModelsListCollection.end()) {
    c->second->setBeforeAccess(nullptr);
    mSubModelsListCollection.erase(c);
  }
  mPending.erase(type);
  mSubModels.erase(group);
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
  if (!heard()) return;
  Value::Record record;
  record["model"] = selfValue();
  record["name"] = Value(mName);
  record[key] = std::move(value);
  announce(Value(std::move(record)));
}

void Model::setValue(const std::string& key, utils::WireInt64 value) {
  if (!refuseChildKey(key)) mData[key] = Value(value.value);
  if (!heard()) return;
  Value::Record record;
  record["model"] = selfValue();
  record["name"] = Value(mName);
  record[key] = Value(value.value);
  announce(Value(std::move(record)));
}

void Model::setValues(Value::Record updatedData) {
  // Unheard (a child not yet joined, say), the record's values move into the
  // store and no change is made to tell.
  const bool heard = this->heard();
  if (!heard && mData.empty() && mSubModels.empty()) {
    // A model just made, written whole: the record becomes its store, less
    // the keys it would delete.
    std::erase_if(updatedData, [](const auto& entry) { return !entry.second.truthy(); });
    mData = std::move(updatedData);
    return;
  }
  for (auto& [key, value] : updatedData) {
    // One look-up a key: a list of many children writes many records.
    auto it = mData.lower_bound(key);
    const bool held = it != mData.end() && it->first == key;
    if (held && it->second.isModel() && refuseChildKey(key)) continue;
    if (value.truthy()) {
      if (held)
        it->second = heard ? value : std::move(value);
      else
        mData.emplace_hint(it, key, heard ? value : std::move(value));
    } else if (held) {
      mData.erase(it);
    }
  }
  if (!heard) return;
  updatedData["model"] = selfValue();
  updatedData["name"] = Value(mName);
  announce(Value(std::move(updatedData)));
}

void Model::addSubModel(const std::string& type, std::shared_ptr<Model> model) {
  if (!model) throw std::invalid_argument("addSubModel: no model given for group " + type);
  // A child tells its parent through a weak link, which only a shared-owned
  // parent has.
  if (weak_from_this().expired())
    throw std::logic_error("addSubModel: model " + mName + " is not shared-owned (use create)");
  // One look-up serves both the check and the store below: nothing else
  // writes mData in between.
  auto slot = mData.lower_bound(model->name());
  if (slot != mData.end() && slot->first == model->name())
    throw std::runtime_error("Duplicate sub model name!");
  auto group = mSubModels.find(type);
  if (group == mSubModels.end()) {
    auto items = std::make_shared<Items>();
    group = mSubModels.emplace(type, items).first;
    Pending* pending = &(mPending[type] = Pending{});
    auto collection = std::make_shared<ListCollection>(items);
    collection->setBeforeAccess([this, pending, list = items.get()] {
      if (pending->head > 0 || pending->tail > 0) settle(*list, *pending);
    });
    mSubModelsListCollection[type] = std::move(collection);
  }
  Items& items = *group->second;
  Pending& pending = mPending[type];
  // In order already when it sorts after the last child in order: children
  // that arrive sorted are never sorted again.
  const bool inOrder = pending.tail == 0 &&
                       (items.size() == pending.head || sortFunction(*items.back(), *model) <= 0);
  items.push_back(model);
  if (!inOrder) ++pending.tail;
  mData.emplace_hint(slot, model->name(), Value(model));
  listenTo(model);
  onAddSubModel(model);
}

void Model::removeSubModel(const std::string& type, const std::string& name) {
  removeChild(type, name, false);
}

void Model::removeChild(const std::string& type, const std::string& name, bool fromFront) {
  auto entry = mData.find(name);
  if (entry == mData.end() || entry->second.isEmpty()) return;
  std::shared_ptr<Model> child = entry->second.asModel();
  auto group = mSubModels.find(type);
  auto pendingAt = mPending.find(type);
  bool removed = false;
  if (child && group != mSubModels.end() && pendingAt != mPending.end()) {
    Items& items = *group->second;
    Pending& pending = pendingAt->second;
    if (fromFront && pending.tail == 0 && pending.head < items.size() &&
        items[pending.head] == child) {
      items[pending.head].reset();
      ++pending.head;
      removed = true;
    } else {
      settle(items, pending);
      auto byName = [&](const std::shared_ptr<Model>& m) { return m && m->name() == name; };
      // Sorted by name: the child is among those its name sorts equal to,
      // unless a name changed after it was added.
      auto first = std::lower_bound(
          items.begin(), items.end(), child,
          [this](const std::shared_ptr<Model>& a, const std::shared_ptr<Model>& b) {
            return sortFunction(*a, *b) < 0;
          });
      auto last = first;
      while (last != items.end() && sortFunction(*child, **last) >= 0) ++last;
      if (std::find(first, last, child) != last) {
        items.erase(std::remove_if(first, last, byName), last);
        removed = true;
      } else if (std::find(items.begin(), items.end(), child) != items.end()) {
        utils::Util::removeArrayElement(items, byName);
        removed = true;
      }
    }
  }
  if (!removed) {
    // Deleting the key alone would leave the child in another group (or
    // drop a plain value): the store would no longer agree with its groups.
    platform::runtime::trace("Model " + mName + ": removeSubModel: \"" + name +
                             "\" is no child of group \"" + type + "\"");
    return;
  }
  if (group->second->size() == pendingAt->second.head) dropGroup(group);
  mData.erase(entry);
  stopListening(child.get());
  onRemoveSubModel(child);
  dispatchEventWith(REMOVED, false, Value(child));
  child->dispose();
}

void Model::clearSubModels(const std::string& type) {
  auto group = mSubModels.find(type);
  if (group == mSubModels.end()) return;
  settleGroup(type);
  std::vector<std::string> names;
  names.reserve(group->second->size());
  for (const auto& child : *group->second) names.push_back(child->name());
  // Each goes from the front in turn, so nothing is erased twice; a listener
  // that reads the group meanwhile sees only the children still in it. One
  // that adds a child keeps it: the group stays for it.
  for (const auto& name : names) removeChild(type, name, true);
}

std::shared_ptr<Model> Model::getSubModel(std::string_view name) const {
  return getValue(name).asModel();
}

const Model::Items& Model::getSubModels(const std::string& type) const {
  auto group = mSubModels.find(type);
  if (group == mSubModels.end()) return sEmptyArray;
  settleGroup(type);
  return *group->second;
}

std::shared_ptr<ListCollection> Model::getSubModelsListCollection(const std::string& type) const {
  auto it = mSubModelsListCollection.find(type);
  return it == mSubModelsListCollection.end() ? nullptr : it->second;
}

void Model::onAddSubModel(const std::shared_ptr<Model>&) {}

void Model::onRemoveSubModel(const std::shared_ptr<Model>&) {}

void Model::onSubModelChanges(platform::display::Event& event) {
  if (const auto* data = event.dataAs<Value>(); data && heard()) announce(*data);
}

void Model::announce(Value record) {
  if (!heard()) return;
  // A parent may let this model go while it hears of the change.
  auto keep = weak_from_this().lock();
  platform::display::Event e(CHANGE, false, std::move(record));
  // By index: a parent that lets go of this model while it hears is not
  // called again.
  for (size_t i = 0; i < mParents.size(); ++i)
    if (auto parent = mParents[i].lock()) parent->onSubModelChanges(e);
  dispatchEvent(e);
}

int Model::sortFunction(const Model& a, const Model& b) const {
  return compareCodeUnits(a.name(), b.name());
}

void Model::listenTo(const std::shared_ptr<Model>& child) {
  auto& parents = child->mParents;
  std::erase_if(parents, [](const std::weak_ptr<Model>& p) { return p.expired(); });
  if (std::none_of(parents.begin(), parents.end(), [this](const auto& p) { return isMe(p); }))
    parents.push_back(weak_from_this());
}

void Model::stopListening(Model* child) {
  std::erase_if(child->mParents, [this](const auto& p) { return isMe(p); });
}

bool Model::isMe(const std::weak_ptr<Model>& link) const {
  const auto self = weak_from_this();
  return !link.owner_before(self) && !self.owner_before(link);
}

}  // namespace quorvel::model
