#pragma once
// What the display's GL would rasterise with, told without making a GL
// context: making one loads the GL driver, and where that is Mesa's CPU
// rasteriser it costs a third of a second and some 60 MB before the first
// frame, only to be dropped for the software renderer.
#include <string>
#include <vector>

namespace platform::render {

struct DisplayGl {
  // GL here can only rasterise on the CPU.
  bool cpuOnly = false;
  // Why, for the trace; empty when nothing is known.
  std::string why;
};

// On X: a display offering none of the extensions through which a GPU
// driver renders directly (DRI3 and DRI2 for Mesa's, NV-GLX for NVIDIA's)
// leaves GL nothing but Mesa's CPU rasteriser; so does Mesa's
// LIBGL_ALWAYS_SOFTWARE. libGL is not loaded to learn it.
DisplayGl probeDisplayGl();

// The judgement itself, from the X extensions the display offers (those of
// kDirectRendering asked for) and Mesa's switch in the environment (null
// when unset).
inline constexpr const char* kDirectRendering[] = {"DRI3", "DRI2", "NV-GLX"};
DisplayGl judgeDisplayGl(const std::vector<std::string>& offered, const char* alwaysSoftware);

}  // namespace platform::render
