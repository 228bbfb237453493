/*
 * Shows one general in a list row and changes the row's frame with the selection. The constructor
 * builds the controls from a layout part; onDataSet later writes the general's values into
 * whichever of the expected controls the part has. Both onDataSet and onSelectionChanged end in
 * showFrame, which does its work only when the frame's name changes. mSkill links data to touch:
 * onDataSet stores the skill, onSkillIconTouch reports it, and 0 makes the icon let touches
 * through.
 */
#include "client/view/military/BuZhenGeZiRenderer.h"

#include <algorithm>
#include <utility>

#include "client/model/ArmyModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/components/Helper.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Scale9Image.h"

namespace quorvel::view::military {

// The names are indexed by army type, 1 to 3, so entry 0 isn't read here. Names and capacity stay
// fixed for the life of the row.
BuZhenGeZiRenderer::BuZhenGeZiRenderer(std::array<std::string, 4> armyTypeNames, int capacity,
                                       std::function<void(int skill)> onSkill)
    : mArmyTypeNames(std::move(armyTypeNames)), mCapacity(capacity), mOnSkill(std::move(onSkill)) {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("formation row: no layout ") + LayoutName);
  // An empty sprite keeps mRoot non-null: find() then comes up empty and the row stays blank
  // instead of failing.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  addChild(mRoot);
  if (auto icon = skillIcon()) {
    icon->touchable = true;
    mSkillTouch =
        icon->addEventListener(platform::display::EVENT_TOUCH,
                               [this](platform::display::Event& e) { onSkillIconTouch(e); });
  }
  // mFrameSkin is still empty here, so the normal frame differs from it and does get drawn.
  showFrame(false);
}

platform::display::DisplayObjectPtr BuZhenGeZiRenderer::skillIcon() const {
  return find<platform::ui::ImageLoader>("Img_BuZhenJiNeng");
}

void BuZhenGeZiRenderer::onSkillIconTouch(platform::display::Event& event) {
  // Without a skill the event isn't stopped, so a touch on the icon can still choose the row.
  if (mSkill == 0) return;
  // The whole touch stays on the icon: neither the row nor the list's
  // scrolling sees it, so the row is not chosen.
  event.stopPropagation();
  auto& touches = static_cast<platform::display::TouchEvent&>(event);
  auto icon = skillIcon();
  const auto* ended =
      icon ? touches.getTouch(icon.get(), platform::display::TouchPhase::Ended) : nullptr;
  // A finger that slides off the icon before lifting asks for nothing, though its touch was
  // already kept from the row.
  if (!ended || !icon->getBounds(nullptr).contains(ended->globalX, ended->globalY)) return;
  if (mOnSkill) mOnSkill(mSkill);
}

template <typename C>
std::shared_ptr<C> BuZhenGeZiRenderer::find(const char* name) const {
  // The row's controls sit one panel deep at most.
  if (auto direct = std::dynamic_pointer_cast<C>(mRoot->getChildByName(name))) return direct;
  // Also tried when a direct child has the name but is of another type.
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
  // Null data, or an item that is no general, leaves the row as it was.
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
    // Set both ways, because a row given another general must lose the icon of the one before or
    // get its own back.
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
  const std::string icon = general->skillIconName();
  // A skill without a picture counts as none, so the hidden icon has nothing to report.
  mSkill = icon.empty() ? 0 : static_cast<int>(general->skill());
  if (auto skill = find<platform::ui::ImageLoader>("Img_BuZhenJiNeng")) {
    skill->visible = !icon.empty();
    if (!icon.empty()) skill->setSourceName(icon);
  }
  // The frame depends on the selection, not on the general, so it is brought up to date through
  // the same path as a selection change.
  onSelectionChanged();
}

void BuZhenGeZiRenderer::onSelectionChanged() { showFrame(selected()); }

void BuZhenGeZiRenderer::showFrame(bool selected) {
  const std::string name = selected ? FrameSelected : FrameNormal;
  if (name == mFrameSkin) return;
  // Noted before the lookup, so a missing texture is traced once per change of frame and not on
  // each call.
  mFrameSkin = name;
  auto frame = find<platform::ui::Panel>("Panel_GeZi");
  ViewHost* host = View::host();
  auto texture = host ? host->getTexture(name) : nullptr;
  if (!frame || !texture) {
    if (frame) platform::runtime::trace("formation row: no texture " + name);
    return;
  }
  // A frame drawn round the whole row: its border keeps its width.
  const double inset = std::min(texture->width(), texture->height()) / 8;
  // The inset is an eighth of the shorter side: a texture of 112 by 112 gets borders of 14 and a
  // middle of 84 by 84, and only that middle stretches both ways.
  auto skin = std::make_shared<platform::ui::Scale9Image>(
      texture, platform::display::Rect{inset, inset, texture->width() - 2 * inset,
                                       texture->height() - 2 * inset});
  skin->setSize(frame->width(), frame->height());
  frame->setBackgroundSkin(skin);
}

}  // namespace quorvel::view::military
