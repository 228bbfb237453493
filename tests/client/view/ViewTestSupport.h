#pragma once
// A stage on the manual clock with the game's nine layers, a screen host that
// builds the test layouts from tests/fixtures/ui, and a small screen bound to
// the fixture "test_view".
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "client/objects/StageFixture.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/XMLUtil.h"
#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace view_test {

class TestHost : public quorvel::view::ViewHost {
 public:
  std::vector<std::shared_ptr<platform::display::Sprite>> layers;
  std::vector<std::string> sounds;
  int builds = 0;

  std::shared_ptr<platform::display::Container> layer(int index) override {
    if (index < 0 || index >= static_cast<int>(layers.size()))
      throw std::out_of_range("Out of game layer indies: " + std::to_string(index));
    return layers[index];
  }
  std::shared_ptr<platform::display::Container> buildLayout(const std::string& layoutName,
                                                            const std::string& viewName) override {
    const quorvel::utils::LayoutNode* layout = layoutOf(layoutName);
    if (!layout) return nullptr;
    ++builds;
    return quorvel::utils::LayoutGlue::build(*layout, viewName);
  }
  // Layouts are read from the fixture folder; one that is missing there throws.
  std::vector<std::string> conversions;
  void convertLayout(const std::string& layoutName) override {
    conversions.push_back(layoutName);
    if (!layoutOf(layoutName)) throw std::runtime_error("no fixture layout " + layoutName);
  }
  void playSound(const std::string& name) override { sounds.push_back(name); }
  std::vector<bool> floatingButtonAsks;  // true after a showing, false after a closing
  void updateFloatingButton(bool afterShowing) override {
    floatingButtonAsks.push_back(afterShowing);
  }
  // Textures by layout: listed from the fixture's own map; loads are held
  // until release() when holdLoads is set.
  std::map<std::string, std::vector<std::string>> layoutTextures;
  std::map<std::string, int> references;
  int textureLookups = 0;
  bool holdLoads = false;
  std::vector<std::function<void()>> heldLoads;
  std::vector<std::string> layoutTextureNames(const std::string& layoutName) override {
    ++textureLookups;
    auto it = layoutTextures.find(layoutName);
    return it == layoutTextures.end() ? std::vector<std::string>{} : it->second;
  }
  // Every request to take or give back textures, in order.
  std::vector<std::vector<std::string>> loadRequests, releaseRequests;
  void loadTextures(const std::vector<std::string>& names, std::function<void()> done) override {
    loadRequests.push_back(names);
    for (const auto& n : names) ++references[n];
    if (holdLoads)
      heldLoads.push_back(std::move(done));
    else
      done();
  }
  void releaseTextures(const std::vector<std::string>& names) override {
    releaseRequests.push_back(names);
    for (const auto& n : names) --references[n];
  }
  void finishLoads() {
    auto held = std::move(heldLoads);
    heldLoads.clear();
    for (auto& f : held) f();
  }

 private:
  const quorvel::utils::LayoutNode* layoutOf(const std::string& layoutName) {
    auto it = mLayouts.find(layoutName);
    if (it == mLayouts.end()) {
      pugi::xml_document doc;
      const std::string path =
          std::string(QV_SOURCE_DIR "/tests/fixtures/ui/") + layoutName + ".xml";
      if (!doc.load_file(path.c_str())) return nullptr;
      it =
          mLayouts.emplace(layoutName, quorvel::utils::XMLUtil::xmlToObject(doc.document_element()))
              .first;
    }
    return &it->second;
  }
  std::map<std::string, quorvel::utils::LayoutNode> mLayouts;
};

// A screen on the fixture layout, declaring its named controls.
class TestView : public quorvel::view::View {
 public:
  explicit TestView(std::string key = "test_view", std::string layout = {})
      : View(std::move(key), std::move(layout)) {}

  std::function<void()> onBtnOk;

  quorvel::view::Bound<platform::ui::Button> mBtn_Ok{this, "Btn_Ok", &TestView::onBtnOk};
  quorvel::view::Bound<platform::ui::Label> mLab_Title{this, "Lab_Title"};
  quorvel::view::Bound<platform::ui::Panel> mPanel_Inner{this, "Panel_Inner"};
  quorvel::view::Bound<platform::ui::Label> mLab_Count{this, "Lab_Count"};

  using View::mAutoReleaseControlWhenClose;
  using View::mBatchCloseFlags;
  using View::mDoNotHideMapLayer;
  using View::mLayer;
  bool ignoresFloatingButton = false;
  bool ignoreHideZarnBtnRequest() const override { return ignoresFloatingButton; }
  using View::mTransitionIn;
  using View::mTransitionOut;
  using View::scope;
  std::vector<std::string> hooks;

 protected:
  void onViewShow() override { hooks.push_back("show"); }
  void onViewHide() override { hooks.push_back("hide"); }
};

class ViewFixture : public motion_test::StageFixture {
 protected:
  ViewFixture() {
    quorvel::utils::LayoutGlue::installWithTheme(
        [](const std::string&) { return std::shared_ptr<platform::display::Texture>(); });
    for (int i = 0; i < 9; ++i) {
      auto layer = std::make_shared<platform::display::Sprite>();
      stage().addChild(layer);
      host.layers.push_back(layer);
    }
    quorvel::view::View::setHost(&host);
  }
  ~ViewFixture() override {
    quorvel::view::View::setHost(nullptr);
    quorvel::utils::LayoutGlue::install(nullptr);
  }
  // The times (ms from now) are seconds of the scheduler; steps of 10 ms.
  void wait(int64_t ms) { advance(ms); }

  TestHost host;
};

}  // namespace view_test
