#pragma once
// A typed event by name, with an optional data object.
#include <any>
#include <string>

namespace platform::display {

class EventDispatcher;

// Dispatched by whatever finishes something: a clip's round, a load.
inline constexpr const char* EVENT_COMPLETE = "complete";

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, std::any data = {})
      : mType(std::move(type)), mBubbles(bubbles), mData(std::move(data)) {}
  virtual ~Event() = default;

  const std::string& type() const { return mType; }
  bool bubbles() const { return mBubbles; }
  const std::any& data() const { return mData; }
  // The data as T, or null when it holds something else.
  template <typename T>
  const T* dataAs() const {
    return std::any_cast<T>(&mData);
  }

  EventDispatcher* target() const { return mTarget; }
  EventDispatcher* currentTarget() const { return mCurrentTarget; }
  void stopPropagation() { mStopped = true; }
  bool propagationStopped() const { return mStopped; }

 private:
  friend class EventDispatcher;
  std::string mType;
  bool mBubbles;
  std::any mData;
  EventDispatcher* mTarget = nullptr;
  EventDispatcher* mCurrentTarget = nullptr;
  bool mStopped = false;
};

}  // namespace platform::display
