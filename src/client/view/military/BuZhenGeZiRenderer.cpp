#include "client/view/military/BuZhenGeZiRenderer.h"

#include <utility>

#include "client/model/ArmyModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

BuZhenGeZiRenderer::BuZhenGeZiRenderer(std::array<std::string, 4> armyTypeNames, int capacity)
    : mArmyTypeNames(std::move(armyTypeNames)), mCapacity(capacity) {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("formation row: no layout ") + LayoutName);
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  addChild(mRoot);
}

template <typename C>
std::shared_ptr<C> BuZhenGeZiRenderer::find(const char* name) const {
  // The row's controls sit one panel deep at most.
  if (auto direct = std::dynamic_pointer_cast<C>(mRoot->getChildByName(name))) return direct;
  if (auto frame = std::dynamic_pointer_cast<platform::display::Container>(
          mRoot->getChildByName("Panel_GeZi")))
    return std::dynamic_pointer_cast<C>(frame->getChildByName(name));
  return nullptr;
}

std::string BuZhenGeZiRenderer::generalName() const {
  auto label = find<platform::ui::Label>("Lab_BuZhenMing");
  return label ? label->text() : std::string();
}

void BuZhenGeZiRenderer::onDataSet() {
  const auto* item = dataAs<model::ListCollection::Item>();
  auto general = item ? std::dynamic_pointer_cast<model::GeneralModel>(*item) : nullptr;
  if (!general) return;
  if (auto head = find<platform::ui::ImageLoader>("Img_BuZhen"))
    head->setSourceName(general->smallIconName());
  if (auto name = find<platform::ui::Label>("Lab_BuZhenMing"))
    name->setText(general->generalName());
  if (auto level = find<platform::ui::Label>("Lab_BuZhenDengJi1"))
    level->setText(levelText(general->level()));
  if (auto stars = find<platform::ui::Panel>("Panel_XingXing"))
    components::Helper::setQualityStars(*stars, general->quality(), "Ico_BaoGuoXing");
  const int type = general->armyType();
  if (auto icon = find<platform::ui::ImageLoader>("Img_Army")) {
    icon->visible = type >= 1 && type <= 3;
    if (icon->visible) icon->setSourceName(model::ArmyModel::getArmyTypeIcon(type));
  }
  if (auto typeName = find<platform::ui::Label>("Lab_BingZhong2");
      typeName && type >= 1 && type <= 3)
    typeName->setText(mArmyTypeNames[static_cast<size_t>(type)]);
  if (auto soldiers = find<platform::ui::Label>("Lab_BingLi2"))
    soldiers->setText(std::to_string(mCapacity));
  const bool soul = general->stren() > 0;
  if (auto hun = find<platform::ui::Label>("Lab_Hun")) {
    hun->visible = soul;
    hun->setText(std::to_string(general->stren()));
  }
  if (auto mark = find<platform::ui::ImageLoader>("Img_Hun")) mark->visible = soul;
  if (auto skill = find<platform::ui::ImageLoader>("Img_BuZhenJiNeng")) {
    const std::string icon = general->skillIconName();
    skill->visible = !icon.empty();
    if (!icon.empty()) skill->setSourceName(icon);
  }
  onSelectionChanged();
}

void BuZhenGeZiRenderer::onSelectionChanged() {
  if (auto frame = find<platform::ui::Panel>("Panel_GeZi")) frame->alpha = selected() ? 1.0 : 0.75;
}

}  // namespace quorvel::view::military
