/*
 * Reads a screen's layout from its XML file on first use, keeps the parsed tree, and builds
 * controls from it on request. The fixture puts this host in place of the plain one, so views
 * opened in a test ask it for their layouts.
 */
#pragma once
// The screen test host on the sample pack's own layouts (assets/ui), so that
// a screen test holds the real layout against the screen's binding table.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "client/view/ViewTestSupport.h"

namespace view_test {

class PackLayoutHost : public TestHost {
 public:
  std::shared_ptr<platform::display::Container> buildLayout(const std::string& layoutName,
                                                            const std::string& viewName) override {
    const quorvel::utils::LayoutNode* layout = find(layoutName);
    // A layout that cannot be loaded gives null and is not counted in builds.
    if (!layout) return nullptr;
    ++builds;
    return quorvel::utils::LayoutGlue::build(*layout, viewName);
  }
  void convertLayout(const std::string& layoutName) override {
    conversions.push_back(layoutName);
    // Here a missing layout throws, while the build methods answer null. The name is recorded
    // first, so a failed request shows in conversions too.
    if (!find(layoutName)) throw std::runtime_error("no pack layout " + layoutName);
  }
  std::shared_ptr<platform::display::Container> buildLayoutPart(
      const std::string& layoutName, const std::string& partName) override {
    const quorvel::utils::LayoutNode* layout = find(layoutName);
    return layout ? quorvel::utils::LayoutGlue::buildPart(*layout, partName, layoutName) : nullptr;
  }
  std::vector<std::string> layoutTextureNames(const std::string& layoutName) override {
    const quorvel::utils::LayoutNode* layout = find(layoutName);
    return layout ? quorvel::utils::LayoutGlue::textureNames(*layout) : std::vector<std::string>{};
  }

 private:
  // Returns a pointer into the cache. It stays valid as more layouts are added, because a std::map
  // does not move its elements. A file that fails to load is not remembered and is tried again
  // next time.
  const quorvel::utils::LayoutNode* find(const std::string& layoutName) {
    auto it = mPack.find(layoutName);
    if (it == mPack.end()) {
      pugi::xml_document doc;
      const std::string path = std::string(QV_SOURCE_DIR "/assets/ui/") + layoutName + ".xml";
      if (!doc.load_file(path.c_str())) return nullptr;
      it = mPack.emplace(layoutName, quorvel::utils::XMLUtil::xmlToObject(doc.document_element()))
               .first;
    }
    return &it->second;
  }
  std::map<std::string, quorvel::utils::LayoutNode> mPack;
};

// A view fixture whose screens build from the pack.
class PackViewFixture : public ViewFixture {
 protected:
  PackViewFixture() {
    // The layers are taken over before the switch, so views built from the pack land on the same
    // layer objects that the fixture's own host holds.
    pack.layers = host.layers;
    quorvel::view::View::setHost(&pack);
  }
  PackLayoutHost pack;
};

}  // namespace view_test
