#pragma once
// What a restart asks of the screens: close every screen on stage at once,
// whatever it is, and when the last has closed open the login screen. The
// screen manager implements it.
namespace quorvel::view {

class RestartViews {
 public:
  virtual ~RestartViews() = default;
  virtual void forceCloseAllThenShowLogin() = 0;
};

}  // namespace quorvel::view
