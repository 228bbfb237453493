#pragma once
// The city: made once and kept for the run (never disposed when a battle
// replaces it), 2122 by 1194 points. Its tile map "mainmap" on layer 1 is
// drawn for the part in view; each building is one tappable picture (three
// for the wall) on layer 2, hit only where its mask is lit; its plate is on
// layer 3 and, above a resource building whose harvest is due, its harvest
// button on layer 4. It knows nothing of levels or stocks: the controllers
// say what stands and what the plates show, and taps become the events
// "uiBuildingTriggered" and "uiResTriggered" with the building id.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "client/scenes/Scene.h"
#include "platform/display/FrameScheduler.h"
#include "platform/runtime/Scope.h"

namespace quorvel::utils::tmx {
class TMXTileMap;
}
namespace quorvel::view::components {
class PixelHitButton;
}
namespace platform::ui {
class Button;
}

namespace quorvel::scenes {

class BuildingTitle;

class MainMapScene : public Scene {
 public:
  static constexpr double Width = 2122, Height = 1194;

  // One picture of a building, from "buildinginfo".
  struct BuildingInfo {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0, nx = 0, ny = 0;
  };

  MainMapScene(int id, SceneManager* manager);
  ~MainMapScene() override;

  int id() const override;
  // Reads "buildinginfo" (throws "Can not find the building info configs!"
  // without it), builds the map, centres the city, starts the normal music
  // and completes 0.5 s later; once built, completes at once.
  void createScene(Callback done) override;
  void updateViewPort(const platform::display::Rect& viewPort) override;

  // Reads the placement document; public for tests.
  void readBuildingInfo(const pugi::xml_document& document);
  // The picture's entry; null when there is none.
  const BuildingInfo* getBuildingInfo(int id, size_t index = 0) const;
  // Places the building's plate and pictures. onPlaced runs once per picture
  // newly faded in; false when the building had its pictures already (then
  // onPlaced never runs).
  bool createBuilding(int id, std::function<void()> onPlaced = nullptr, bool creatingEffect = true);
  void moveToBuilding(int id, std::function<void()> done = nullptr);
  // The wall's second picture, else the first; null while it has none.
  platform::ui::Button* getBuildingButton(int id) const;
  void setBuildingNameAndLevel(int id, const std::string& name, int level);
  void setBuildingUpgradeCD(int id, int64_t leftMs, int64_t totalMs);
  void setBuildingWorking(int id, bool on);
  BuildingTitle* title(int id) const;

  void createResButton(int id);
  void hideResButton(int id, bool dispose = false);
  bool isResButtonVisible(int id) const;
  void setResButtonEnabled(int id, bool enabled);
  bool isResButtonEnabled(int id) const;
  void releaseBuildings();
  // Takes every building off the map with its plate and harvest button: the
  // city of a lord before a restart.
  void clearCity();

  // An effect over the map: at (x, y), or centred there.
  void playEffect(const std::string& name, double scale, double x, double y, bool centred);
  // The gain of a harvest over its building.
  void popGain(int id, double amount, int resType);

  // A tap on a building's picture (ignored while dragging).
  void onBuildingTriggered(int id);
  void onResTriggered(int id);

  const std::shared_ptr<utils::tmx::TMXTileMap>& tileMap() const { return mTileMap; }
  void dispose() override;

 private:
  struct Picture {
    std::shared_ptr<view::components::PixelHitButton> button;
    std::shared_ptr<platform::display::DisplayObject> pressedSkin;
    platform::runtime::Subscription tap;
  };
  struct ResButton {
    std::shared_ptr<platform::display::Sprite> holder;
    std::shared_ptr<platform::ui::Button> button;
    bool enabled = true;
    bool fading = false;
    platform::runtime::Subscription tap, loop;
  };
  void makePicture(int id, size_t entry, std::function<void()> onPlaced);
  void attach(int id, Picture& picture);
  void loopResButton(int id);
  platform::display::FrameScheduler* scheduler() const;

  std::shared_ptr<utils::tmx::TMXTileMap> mTileMap;
  std::map<int, std::vector<BuildingInfo>> mInfo;
  std::map<int, std::vector<Picture>> mPictures;
  std::map<int, std::shared_ptr<BuildingTitle>> mTitles;
  std::map<int, ResButton> mResButtons;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::scenes
