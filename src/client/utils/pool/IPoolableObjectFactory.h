#pragma once
// What a pool of one kind of object needs from its factory: new objects
// with the kind's default arguments or with given ones, re-initialising a
// pooled object, and the type a released object must have. Objects travel
// as std::any holding a std::shared_ptr of the kind's class; arguments as a
// list of std::any.
#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace quorvel::utils::pool {

using PoolArgs = std::vector<std::any>;

class IPoolableObjectFactory {
 public:
  virtual ~IPoolableObjectFactory() = default;
  virtual std::any createByDefaultArgs() = 0;
  virtual std::any create(const PoolArgs& args) = 0;
  virtual void reset(std::any& object, const PoolArgs& args) = 0;
  // The type (a std::shared_ptr of the class) of the objects made.
  virtual const std::type_info& clazz() const = 0;
};

// One argument as T; numbers convert between the integer and real types.
// A missing argument or one of another type throws std::invalid_argument
// with the given text.
template <typename T>
T poolArg(const PoolArgs& args, size_t index, const char* error) {
  if (index >= args.size()) throw std::invalid_argument(error);
  const std::any& a = args[index];
  if (const T* v = std::any_cast<T>(&a)) return *v;
  if constexpr (std::is_arithmetic_v<T>) {
    if (const int* v = std::any_cast<int>(&a)) return static_cast<T>(*v);
    if (const unsigned* v = std::any_cast<unsigned>(&a)) return static_cast<T>(*v);
    if (const int64_t* v = std::any_cast<int64_t>(&a)) return static_cast<T>(*v);
    if (const double* v = std::any_cast<double>(&a)) return static_cast<T>(*v);
    if (const float* v = std::any_cast<float>(&a)) return static_cast<T>(*v);
  }
  if constexpr (std::is_same_v<T, std::string>) {
    if (const char* const* v = std::any_cast<const char*>(&a)) return *v ? *v : "";
  }
  throw std::invalid_argument(error);
}

// The pooled object as std::shared_ptr<T>; throws with the text when it is not one.
template <typename T>
std::shared_ptr<T> pooledObject(std::any& object, const char* error) {
  auto* p = std::any_cast<std::shared_ptr<T>>(&object);
  if (!p || !*p) throw std::invalid_argument(error);
  return *p;
}

}  // namespace quorvel::utils::pool
