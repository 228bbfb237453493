/*
 * Access by name goes through a chain of tables. getTweenProperty and setTweenProperty ask the
 * object's own table for a row with find, then run that row's getter or setter on the object. find
 * and hasTweenProperty share lookUp for the search, and find adds the trace for a miss.
 */
#include "platform/display/Tweenable.h"

#include "platform/runtime/Trace.h"

namespace platform::display {

TweenProperties::TweenProperties(std::string className, const TweenProperties* base,
                                 std::initializer_list<TweenProperty> rows)
    : mClassName(std::move(className)), mBase(base), mRows(rows) {}

const TweenProperty* TweenProperties::lookUp(std::string_view name) const {
  // Own rows come before the base's, so a subclass row hides a base row of the same name.
  for (const TweenProperties* t = this; t; t = t->mBase)
    for (const auto& row : t->mRows)
      if (row.name == name) return &row;
  return nullptr;
}

const TweenProperty* TweenProperties::find(std::string_view name) const {
  if (const TweenProperty* row = lookUp(name)) return row;
  // insert succeeds just the first time a name is missed, so a tween asking every frame leaves one
  // trace.
  if (mReported.insert(std::string(name)).second)
    platform::runtime::trace("tween: " + mClassName + " has no property \"" + std::string(name) +
                             "\", ignored");
  return nullptr;
}

bool Tweenable::getTweenProperty(std::string_view name, double& value) const {
  const TweenProperty* row = tweenProperties().find(name);
  if (!row) return false;
  value = row->get(*this);
  return true;
}

bool Tweenable::setTweenProperty(std::string_view name, double value) {
  const TweenProperty* row = tweenProperties().find(name);
  if (!row) return false;
  row->set(*this, value);
  return true;
}

bool Tweenable::hasTweenProperty(std::string_view name) const {
  return tweenProperties().lookUp(name) != nullptr;
}

}  // namespace platform::display
