/*
 * Solves for the rotation, scale and position that give an object the same stage-wide matrix under
 * a new parent. The refusals all come before the first write, so a false return leaves the object
 * unchanged.
 */
#include "platform/display/Reparent.h"

#include <cmath>

namespace platform::display {

bool reparentKeepingPlace(const DisplayObjectPtr& object, Container& newParent, int index) {
  if (!object || object.get() == &newParent) return false;
  if (auto* c = object->asContainer(); c && c->contains(&newParent)) return false;
  const Matrix parent = newParent.transformationMatrixTo(nullptr);
  if (parent.a * parent.d - parent.b * parent.c == 0) return false;
  const Matrix m = parent.inverted() * object->transformationMatrixTo(nullptr);

  const double sx = std::hypot(m.a, m.b);
  if (sx == 0) return false;
  object->rotation = std::atan2(m.b, m.a);
  object->scaleX = sx;
  // The determinant over sx carries the flip: a=2, b=0, c=0, d=-3 gives sx 2 and scaleY -6/2 = -3.
  object->scaleY = (m.a * m.d - m.b * m.c) / sx;  // negative when mirrored
  // The pivot is kept: position the pivot point where it is now.
  const Matrix placed = object->transformationMatrix();
  // placed already has the new rotation and scale, so this must follow those writes.
  object->x += m.tx - placed.tx;
  object->y += m.ty - placed.ty;

  if (index < 0 || index > newParent.numChildren())
    newParent.addChild(object);
  else
    newParent.addChildAt(object, index);
  return true;
}

}  // namespace platform::display
