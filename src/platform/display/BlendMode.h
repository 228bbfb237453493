/*
 * Lists the blend choices; Auto comes first, so BlendMode{} is Auto.
 */
#pragma once

namespace platform::display {

enum class BlendMode { Auto, Normal, None, Add, Multiply, Screen };

}  // namespace platform::display
