#pragma once
// One object per key, made from a table of factories and kept for the whole
// run: the controllers and the top-level models are held this way. Making an
// object finishes its two-stage construction: the factory only constructs,
// then the object's own reset runs (a base constructor cannot reach the
// concrete class's reset).
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace quorvel::utils {

template <typename T>
class Registry {
 public:
  using Factory = std::function<std::shared_ptr<T>()>;
  using Factories = std::map<std::string, Factory>;

  // kind names the objects in errors ("controller", "model").
  Registry(std::string kind, Factories factories, std::function<void(T&)> prepare = nullptr)
      : mKind(std::move(kind)), mFactories(std::move(factories)), mPrepare(std::move(prepare)) {}

  // The object of a key, made when missing. Throws std::invalid_argument for
  // a key without a factory, std::runtime_error when the factory makes
  // nothing; either way nothing is stored.
  std::shared_ptr<T> get(const std::string& key) {
    auto it = mObjects.find(key);
    if (it != mObjects.end()) return it->second;
    return make(key);
  }

  // The object of a key as its concrete class; throws std::logic_error when
  // it is not one.
  template <typename U>
  std::shared_ptr<U> getAs(const std::string& key) {
    auto typed = std::dynamic_pointer_cast<U>(get(key));
    if (!typed)
      throw std::logic_error(capitalised() + " " + key + " is not of the requested class");
    return typed;
  }

  // For every registered key: an existing object is reset, a missing one is
  // made. No object may rely on the order of the keys.
  void resetAll() {
    for (const auto& entry : mFactories) {
      auto it = mObjects.find(entry.first);
      if (it != mObjects.end()) {
        it->second->reset();
      } else {
        make(entry.first);
      }
    }
  }

  bool has(const std::string& key) const { return mObjects.count(key) > 0; }
  // Whether a class is registered for the key (made or not).
  bool registered(const std::string& key) const { return mFactories.count(key) > 0; }
  size_t size() const { return mObjects.size(); }

 private:
  std::shared_ptr<T> make(const std::string& key) {
    auto factory = mFactories.find(key);
    if (factory == mFactories.end() || !factory->second)
      throw std::invalid_argument("No " + mKind + " class registered for key: " + key);
    std::shared_ptr<T> object = factory->second();
    if (!object) throw std::runtime_error("The factory of " + mKind + " " + key + " made nothing");
    // Stored before its reset, so a reset that asks for its own key gets this
    // object instead of recursing; a reset that fails leaves nothing behind.
    if (mPrepare) mPrepare(*object);
    mObjects[key] = object;
    try {
      object->reset();
    } catch (...) {
      mObjects.erase(key);
      throw;
    }
    return object;
  }

  std::string capitalised() const {
    std::string out = mKind;
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
  }

  std::string mKind;
  Factories mFactories;
  // Runs between construction and the first reset (hands over a context).
  std::function<void(T&)> mPrepare;
  std::map<std::string, std::shared_ptr<T>> mObjects;
};

}  // namespace quorvel::utils
