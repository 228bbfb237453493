#pragma once
// The loop, the display framework and a folder of asset files for the tests
// of the two asset stores, and an image control that records what it shows.
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "client/utils/AssetsManager.h"
#include "client/utils/ImageControl.h"
#include "platform/display/AssetFiles.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"

namespace testassets {

class FakeImageControl : public quorvel::utils::ImageControl {
 public:
  void setSource(std::shared_ptr<platform::display::Texture> t) override {
    shown = std::move(t);
    ++sets;
  }
  std::string dataSlot(const std::string& key) const override {
    auto it = slots.find(key);
    return it == slots.end() ? "" : it->second;
  }
  void setDataSlot(const std::string& key, const std::string& value) override {
    slots[key] = value;
  }

  std::shared_ptr<platform::display::Texture> shown;
  int sets = 0;
  std::map<std::string, std::string> slots;
};

struct LoopFixture {
  std::shared_ptr<platform::runtime::ManualClock> clock =
      std::make_shared<platform::runtime::ManualClock>();
  platform::runtime::Runtime runtime{clock};
  platform::display::DisplayFramework display{runtime, nullptr};
  TempDir dir;
  LoopFixture() { display.start(); }
  void advance(int64_t ms) { runtime.advance(ms); }
};

inline std::unique_ptr<pugi::xml_document> parseXml(const std::string& text) {
  auto doc = std::make_unique<pugi::xml_document>();
  doc->load_string(text.c_str());
  return doc;
}

}  // namespace testassets
