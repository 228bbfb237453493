#pragma once
// The base of every model: a named key-value store that keeps no empty value,
// with groups of child models kept sorted by name. Every write dispatches
// "change" with a record of the update plus "model" and "name"; a child's
// "change" is passed on by its parent with the same record; removing a child
// dispatches "removed" with the child. Event data is a utils::Value.
//
// Two-stage construction: a constructor cannot reach the concrete class, so
// models are made with create<T>(...) (or by the model manager), which
// constructs and then runs the concrete reset.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/model/ListCollection.h"
#include "client/utils/Value.h"
#include "platform/display/EventDispatcher.h"

namespace quorvel::model {

// One named field of a model and the type its readers get: each field is
// named once, as a constant of its model (`static constexpr Key<int> Level{"level"};`),
// and its getter, its setter and whatever copies a message into the model
// go through that constant, so a misspelt field does not build. "model" and
// "name" are taken by the change record and do not build either.
template <typename T>
struct Key {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, int64_t> ||
                    std::is_same_v<T, double> || std::is_same_v<T, std::string>,
                "a model field reads as bool, int, int64_t, double or std::string");
  using Type = T;
  consteval Key(const char* n) : name(n) {
    if (name.empty() || name == "model" || name == "name")
      throw "the change record uses this name; give the field another";
  }
  std::string_view name;
};

class Model : public platform::display::EventDispatcher,
              public std::enable_shared_from_this<Model> {
 public:
  using Value = utils::Value;
  using Items = std::vector<std::shared_ptr<Model>>;

  static constexpr const char* CHANGE = "change";
  static constexpr const char* REMOVED = "removed";

  explicit Model(std::string name);
  ~Model() override;

  template <typename T, typename... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto model = make<T>(std::forward<Args>(args)...);
    model->reset();
    return model;
  }
  // Constructs only (the first stage); the caller runs reset.
  template <typename T, typename... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto model = std::make_shared<T>(std::forward<Args>(args)...);
    model->mSortsByName = keepsBaseSortFunction<T>();
    return model;
  }

  // Forgets every value and child; dispatches nothing.
  virtual void reset();
  virtual void dispose();

  const std::string& name() const { return mName; }

  // The value or child stored under the key; empty when there is none.
  const Value& getValue(std::string_view key) const;
  // Stores a value that is not empty, deletes the key otherwise; then
  // dispatches "change" with {model, name, key: value} on every call.
  void setValue(const std::string& key, Value value);
  // A wire 64-bit integer is never empty: zero is stored as 0.
  void setValue(const std::string& key, utils::WireInt64 value);
  // Stores or deletes every key of the update, then dispatches one "change"
  // with the whole update (cleared keys included) plus "model" and "name".
  void setValues(Value::Record updatedData);

  // Typed access by key. An absent key reads 0, false or no text; an int
  // field holding a number outside 32 bits reads it saturated; an int64_t
  // field is exact; a bool field is the stored value's truth.
  template <typename T>
  T get(Key<T> key) const {
    return read<T>(getValue(key.name));
  }
  template <typename T>
  bool has(Key<T> key) const {
    return !getValue(key.name).isNull();
  }
  // setValue under the key's name: a zero, false or empty text removes it.
  template <typename T>
  void set(Key<T> key, std::type_identity_t<T> value) {
    setValue(std::string(key.name), Value(std::move(value)));
  }
  // Puts a value under the key's name into an update for setValues: one of
  // the field's type (or one that converts to it, as a wire integer does),
  // or a Value (an empty one deletes the key).
  template <typename T, typename V>
  requires std::is_same_v<std::decay_t<V>, Value> || std::is_convertible_v<V, T>
  static void put(Value::Record& update, Key<T> key, V&& value) {
    // Fields put in the order of their names go in at the end, unsearched.
    if (update.empty() || update.rbegin()->first < key.name)
      update.emplace_hint(update.end(), key.name, Value(std::forward<V>(value)));
    else
      update.insert_or_assign(std::string(key.name), Value(std::forward<V>(value)));
  }

  // How a stored value reads as each field type.
  template <typename T>
  static T read(const Value& v) {
    if constexpr (std::is_same_v<T, bool>)
      return v.truthy();
    else if constexpr (std::is_same_v<T, int>)
      return saturatedInt32(v);
    else if constexpr (std::is_same_v<T, int64_t>)
      return v.asInt();
    else if constexpr (std::is_same_v<T, double>)
      return v.asNumber();
    else
      return v.asText();
  }
  // A stored number outside 32 bits saturates instead of wrapping; NaN and
  // what is no number read 0.
  static int saturatedInt32(const Value& v);

  // Throws "Duplicate sub model name!" when the name is already a key.
  void addSubModel(const std::string& type, std::shared_ptr<Model> model);
  void removeSubModel(const std::string& type, const std::string& name);
  void clearSubModels(const std::string& type);
  std::shared_ptr<Model> getSubModel(std::string_view name) const;
  // The group's own sorted list; the shared empty list for a missing group.
  // Adding only appends; the group is put in order when it is next read
  // (here, through its list collection, or by a removal), so filling a
  // group of n children costs n log n however they arrive.
  const Items& getSubModels(const std::string& type) const;
  // Null for a missing group.
  std::shared_ptr<ListCollection> getSubModelsListCollection(const std::string& type) const;

  static const Items sEmptyArray;

 protected:
  virtual void onAddSubModel(const std::shared_ptr<Model>& subModel);
  virtual void onRemoveSubModel(const std::shared_ptr<Model>& subModel);
  virtual void onSubModelChanges(platform::display::Event& event);
  // Dispatches "change" with the record, first to the parents (as their
  // onSubModelChanges), then to this model's own listeners; nothing is made
  // when no one would hear it.
  void announce(Value record);
  bool heard() const { return !mParents.empty() || hasEventListener(CHANGE); }
  // 1, -1 or 0 as a's name is greater, smaller or equal, comparing UTF-16
  // code units.
  virtual int sortFunction(const Model& a, const Model& b) const;

  std::string mName;
  Value::Record mData;
  // Read a group through getSubModels: the list itself may hold children
  // not yet in order.
  std::map<std::string, std::shared_ptr<Items>, std::less<>> mSubModels;
  std::map<std::string, std::shared_ptr<ListCollection>, std::less<>> mSubModelsListCollection;

 private:
  // What a group's list holds beyond its children in order: at the front,
  // `head` slots of children that a clear in progress has let go (empty
  // pointers); at the back, `tail` children appended since it was last
  // ordered.
  struct Pending {
    size_t head = 0;
    size_t tail = 0;
  };
  using Groups = std::map<std::string, std::shared_ptr<Items>, std::less<>>;

  // Whether T orders its groups with the base sortFunction, which compares
  // names alone: its groups are then sorted over copies of the names, not
  // through a call per comparison that reads both children. An override
  // that this class cannot name counts as one.
  template <typename T>
  static constexpr bool keepsBaseSortFunction() {
    if constexpr (requires { &T::sortFunction; })
      return std::is_same_v<decltype(&T::sortFunction),
                            int (Model::*)(const Model&, const Model&) const>;
    else
      return false;
  }

  void forget();
  // Erases the let-go slots and sorts the appended children into place.
  void settle(Items& items, Pending& pending) const;
  void settleGroup(const std::string& type) const;
  void settleByName(Items& items, size_t sorted) const;
  // Settles the group, unhooks its collection and removes both.
  void dropGroup(Groups::iterator group);
  // removeSubModel; at the front of the group, as a clear goes, it erases
  // nothing until the group is next read.
  void removeChild(const std::string& type, const std::string& name, bool fromFront);
  bool holdsChildAt(std::string_view key) const;
  bool refuseChildKey(std::string_view key) const;
  void listenTo(const std::shared_ptr<Model>& child);
  void stopListening(Model* child);
  bool isMe(const std::weak_ptr<Model>& link) const;
  Value selfValue();

  // The models that took this one as a child, told of each of its changes.
  // A parent links itself when it adds the child and unlinks itself when it
  // removes it; a reset forgets children without detaching from them, and a
  // parent that has gone is skipped.
  std::vector<std::weak_ptr<Model>> mParents;
  // One entry per group; a node's address stays put, so each group's
  // collection hook holds it.
  mutable std::map<std::string, Pending, std::less<>> mPending;
  bool mSortsByName = false;  // set by make<T>
};

// Compares two UTF-8 texts by their UTF-16 code units: -1, 0 or 1.
int compareCodeUnits(std::string_view a, std::string_view b);

}  // namespace quorvel::model
