#pragma once
// Anything whose numeric properties a tween can move by name. Each class
// lists its properties once, in a table of name, getter and setter; a
// subclass's table names its own rows and extends its base's. A name that
// no table of the object knows is traced once per table and ignored.
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

class Tweenable;

struct TweenProperty {
  std::string name;
  std::function<double(const Tweenable&)> get;
  std::function<void(Tweenable&, double)> set;
};

class TweenProperties {
 public:
  // className names the table in traces; base (may be null) is searched
  // after this table's own rows.
  TweenProperties(std::string className, const TweenProperties* base,
                  std::initializer_list<TweenProperty> rows);

  // The row of that name, here or in a base; null (traced once) when none.
  const TweenProperty* find(std::string_view name) const;
  // The same look-up, quiet: for asking whether an object has a property.
  const TweenProperty* lookUp(std::string_view name) const;
  const std::string& className() const { return mClassName; }

  // A row over a field of T.
  template <typename T>
  static TweenProperty field(std::string name, double T::*member) {
    return {std::move(name),
            [member](const Tweenable& o) { return static_cast<const T&>(o).*member; },
            [member](Tweenable& o, double v) { static_cast<T&>(o).*member = v; }};
  }
  // A row over a getter and a setter of T (member functions or functions
  // taking the object).
  template <typename T, typename Get, typename Set>
  static TweenProperty accessor(std::string name, Get get, Set set) {
    return {std::move(name),
            [get](const Tweenable& o) { return std::invoke(get, static_cast<const T&>(o)); },
            [set](Tweenable& o, double v) { std::invoke(set, static_cast<T&>(o), v); }};
  }

 private:
  std::string mClassName;
  const TweenProperties* mBase;
  std::vector<TweenProperty> mRows;
  mutable std::set<std::string, std::less<>> mReported;
};

class Tweenable {
 public:
  virtual ~Tweenable() = default;
  // False when the object has no such property (traced once per class).
  bool getTweenProperty(std::string_view name, double& value) const;
  bool setTweenProperty(std::string_view name, double value);
  // Quiet: no trace for a name the object lacks.
  bool hasTweenProperty(std::string_view name) const;
  // The table of the object's class.
  virtual const TweenProperties& tweenProperties() const = 0;
};

}  // namespace platform::display
