#pragma once
// What the asset targets share. An input reaches its parser the way a packaged
// file does: written under the file name the client knows into a private
// temporary folder, then read by the asset store (which picks the reading by
// the extension and parses XML with its own options). The parsers that run on
// frames get a loop with a started display framework on a manual clock.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/AssetStore.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace qvfuzz {

// The process's folder for input files, made once and removed at exit (it
// outlives the statics, which go before the exit handler runs).
inline const std::string& inputFolder() {
  static const std::string* folder = [] {
    platform::runtime::setTraceToStderr(false);
    auto* made =
        new std::string((std::filesystem::temp_directory_path() / "qvfuzz.XXXXXX").string());
    if (!mkdtemp(made->data())) std::abort();
    std::atexit([] { std::filesystem::remove_all(inputFolder()); });
    return made;
  }();
  return *folder;
}

// Loads the bytes into the store as the packaged file fileName ("cfg.txt",
// "tween.xml"). Call it with no loop running: the store then reads at once.
inline void loadAsFile(platform::display::AssetStore& store, const std::string& fileName,
                       const uint8_t* data, size_t size) {
  const std::string path = inputFolder() + "/" + fileName;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  store.enqueue(path);
  store.loadQueue(nullptr);
}

// A loop on a manual clock with the display framework started, as the motion
// tests have it. One per input, so nothing carries over between inputs.
struct Loop {
  Loop() { framework.start(); }
  void advance(int64_t ms, int64_t stepMs = 16) { runtime.advance(ms, stepMs); }

  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  platform::display::DisplayFramework framework{runtime, nullptr};
};

}  // namespace qvfuzz
