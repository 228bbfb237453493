#pragma once
// A transition that moves one display object for a while (a fade, a zoom).
// The object keeps the one that runs on it, so what the transition holds on
// the object (a touch block, a moved pivot) goes with the object and is
// given back when another transition takes over.
namespace platform::display {

class DisplayObject;

class ObjectTransition {
 public:
  virtual ~ObjectTransition() = default;
  // Stops the transition where it is and gives back what it holds on the
  // object; its completion never comes.
  virtual void cut(DisplayObject& object) = 0;
};

}  // namespace platform::display
