#pragma once
// Waits for every building of one drawing to be placed on the map, then runs
// its action once. The scene calls a building's completion once per picture
// it fades in (three for the wall, none for one already on the map), so each
// building counts once, at its first call, and one that is already placed
// counts at once.
#include <functional>
#include <memory>
#include <set>

namespace quorvel::controller::building {

class PlacementCount : public std::enable_shared_from_this<PlacementCount> {
 public:
  explicit PlacementCount(std::function<void()> done) : mDone(std::move(done)) {}

  // The completion to hand the scene for this building.
  std::function<void()> track(int id);
  // The building needs no wait (already on the map).
  void placed(int id);
  // Every building is tracked; the action may run from now on.
  void close();

 private:
  void check();
  std::function<void()> mDone;
  std::set<int> mWaiting;
  bool mClosed = false, mRan = false;
};

}  // namespace quorvel::controller::building
