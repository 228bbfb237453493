/*
 * Keeps the awaited building ids in a set and runs the action once the set is empty and close()
 * has been called, in whichever order these happen.
 */
#include "client/controller/building/PlacementCount.h"

namespace quorvel::controller::building {

std::function<void()> PlacementCount::track(int id) {
  mWaiting.insert(id);
  return [self = shared_from_this(), id] { self->placed(id); };
}

void PlacementCount::placed(int id) {
  mWaiting.erase(id);
  check();
}

void PlacementCount::close() {
  mClosed = true;
  check();
}

void PlacementCount::check() {
  if (!mClosed || mRan || !mWaiting.empty()) return;
  // Set before the call, so an action that calls placed() or close() again can't start a second
  // run.
  mRan = true;
  if (mDone) mDone();
}

}  // namespace quorvel::controller::building
