// The city as it opens on the sample pack, every building built, every
// harvest due and a queue's countdown running, under the main screen's bars:
// each picture, plate and harvest button lies whole on the stage, none is
// under a bar or a button of the main screen, and no plate or harvest button
// covers another one or another building.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StartedGame.h"
#include "client/controller/BuildingController.h"
#include "client/controller/MainViewsController.h"
#include "client/controller/ResController.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/scenes/BuildingTitle.h"
#include "client/scenes/MainMapScene.h"
#include "client/view/ViewManager.h"
#include "client/xp/Messages.h"
#include "platform/display/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel {
namespace {

using platform::display::DisplayObject;
using platform::display::Rect;

constexpr int64_t kNow = 1'800'000'000'000;

struct Part {
  std::string what;
  int building;  // 0 for a part of the main screen
  Rect rect;     // on the stage
};

std::string where(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + ")-(" +
         std::to_string(int(r.right())) + "," + std::to_string(int(r.bottom())) + ")";
}

bool meet(const Rect& a, const Rect& b) {
  return std::min(a.right(), b.right()) > std::max(a.x, b.x) + 0.5 &&
         std::min(a.bottom(), b.bottom()) > std::max(a.y, b.y) + 0.5;
}

// What a main screen's view draws that the city should not lie under: its
// buttons, its pictures, its texts and the backgrounds of its panels.
void drawnParts(const DisplayObject& o, const std::string& key, std::vector<Part>& out) {
  if (!o.visible || o.alpha <= 0) return;
  const auto add = [&](const DisplayObject& d) {
    const Rect r = d.getBounds(nullptr);
    if (r.width > 0 && r.height > 0) out.push_back({key + " " + d.name, 0, r});
  };
  if (auto* label = dynamic_cast<const platform::ui::Label*>(&o)) {
    if (!label->text().empty()) add(o);
    return;
  }
  if (dynamic_cast<const platform::ui::Button*>(&o) ||
      dynamic_cast<const platform::ui::ImageLoader*>(&o)) {
    add(o);
    return;
  }
  const DisplayObject* skin = nullptr;
  if (auto* panel = dynamic_cast<const platform::ui::Panel*>(&o)) {
    skin = panel->backgroundSkin();
    if (skin && skin->visible) add(*skin);
  }
  if (auto* c = dynamic_cast<const platform::display::Container*>(&o))
    for (const auto& child : c->children())
      if (child && child.get() != skin) drawnParts(*child, key, out);
}

struct CityStartViewTest : testing::StartedGame {
  CityStartViewTest() {
    if (!game || !game->controllerManager()) return;
    game->modelManager()->systemModel()->setServerTime(kNow);
  }
  controller::BuildingController& building() {
    return *game->controllerManager()->buildingController();
  }
};

TEST_F(CityStartViewTest, EveryBuildingPlateAndHarvestButtonShowsWholeAndClearOfTheBars) {
  ::xp::data::Building all;
  for (int id = 1; id <= 20; ++id) {
    all.add_buildings(id);
    all.add_levels(3);
  }
  building().onDataBuilding(all);
  ::xp::data::BuildQueue queue;  // the farm's upgrade: its plate shows the countdown
  queue.add_indies(1);
  queue.add_actives(1);
  queue.add_finishtime(kNow + 600000);
  queue.add_buildids(6);
  building().onDataBuildQueue(queue);
  game->controllerManager()->mainViewController()->showMainViews();
  building().showMainScene();
  advance(2500);
  auto* city = building().mainMapScene();
  ASSERT_TRUE(city);
  for (int id = 3; id <= 11; ++id) {
    ::xp::data::Res due;
    due.set_id(id);
    due.set_lastharvesttime(kNow - 200000);
    game->controllerManager()->resController()->onDataRes(due);
  }
  advance(3000);

  // Each building's pictures, its plate and its harvest button.
  std::vector<Part> parts;
  for (int id = 1; id <= 20; ++id) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(city->getBuildingButton(id));
    ASSERT_TRUE(city->title(id));
    for (size_t e = 0; const auto* info = city->getBuildingInfo(id, e); ++e) {
      const auto at = city->localToGlobal({info->x, info->y});
      parts.push_back({"the picture " + info->name, id, {at.x, at.y, info->width, info->height}});
    }
    parts.push_back({"the plate", id, city->title(id)->getBounds(nullptr)});
    if (id >= 3 && id <= 11) {
      EXPECT_TRUE(city->isResButtonVisible(id));
    }
  }
  const size_t pictures = parts.size();
  for (const auto& harvest : city->layer(4)->children()) {
    const Rect r = harvest->getBounds(nullptr);
    int of = 0;  // the building it stands on: its foot lies on that building's picture
    for (size_t i = 0; i < pictures; ++i)
      if (parts[i].what != "the plate" && parts[i].rect.contains(r.x + r.width / 2, r.bottom() - 1))
        of = parts[i].building;
    parts.push_back({"the harvest button", of, r});
  }
  EXPECT_EQ(parts.size(), pictures + 9);
  const Rect stage{0, 0, double(Constants::GameWidth), double(Constants::GameHeight)};

  std::vector<Part> bars;
  for (const char* key : {"MainHead", "MainSourceBar", "MainLeftMenu", "MainGearMenu",
                          "MainMsgMenu", "MainLiuLiang", "XiTongGongGao"})
    if (auto v = game->viewManager()->getInStageView(key)) {
      drawnParts(*v, key, bars);
    }
  EXPECT_GT(bars.size(), size_t{10});

  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& a = parts[i];
    const std::string name = a.what + " of building " + std::to_string(a.building);
    EXPECT_TRUE(a.rect.x >= 0 && a.rect.y >= 0 && a.rect.right() <= stage.right() &&
                a.rect.bottom() <= stage.bottom())
        << name << " at " << where(a.rect) << " is not whole on the stage";
    for (const Part& bar : bars)
      EXPECT_FALSE(meet(a.rect, bar.rect)) << name << " at " << where(a.rect) << " lies under "
                                           << bar.what << " " << where(bar.rect);
    // A plate and a harvest button stand on their own building's picture.
    for (size_t j = i + 1; j < parts.size(); ++j) {
      if (parts[j].building == a.building) continue;
      EXPECT_FALSE(meet(a.rect, parts[j].rect))
          << name << " at " << where(a.rect) << " and " << parts[j].what << " of building "
          << parts[j].building << " at " << where(parts[j].rect) << " lie on each other";
    }
  }
}

}  // namespace
}  // namespace quorvel
