/*
 * Ties the button, name label and three star images of one stage panel together and lets callers
 * change what they show. The constructor looks each control up by name at any depth; one that is
 * not found is traced and replaced by a new control outside the panel, so the setters need no null
 * checks. A tap leaves through onBtnGuanqia with the index given at construction.
 */
#include "client/view/campaign/ZhanYiGroup.h"

#include "platform/runtime/Trace.h"

namespace quorvel::view::campaign {

namespace {

// Depth first in child order: a child is tested before its own descendants, and the first one with
// both the name and the type wins. A null container gives null.
template <typename C>
std::shared_ptr<C> find(const std::shared_ptr<platform::display::Container>& in,
                        const std::string& name) {
  if (!in) return nullptr;
  for (const auto& child : in->children()) {
    if (auto c = std::dynamic_pointer_cast<C>(child); c && child->name == name) return c;
    if (auto container = std::dynamic_pointer_cast<platform::display::Container>(child))
      if (auto deeper = find<C>(container, name)) return deeper;
  }
  return nullptr;
}

template <typename C>
std::shared_ptr<C> partOrStandIn(const std::shared_ptr<platform::display::Container>& in,
                                 const std::string& name, int index) {
  if (auto c = find<C>(in, name)) return c;
  platform::runtime::trace("stage " + std::to_string(index + 1) + ": no " + name);
  return std::make_shared<C>();
}

}  // namespace

const ZhanYiGroup::Look* ZhanYiGroup::look(int btnType) {
  static const Look looks[] = {
      {"Btn_mission1_gold", 26, 27, 141, 127},   {"Btn_mission1_silver", 26, 27, 141, 127},
      {"Btn_mission1_copper", 26, 27, 141, 127}, {"Btn_mission2_gold", 25, 34, 141, 127},
      {"Btn_mission2_silver", 25, 34, 141, 127}, {"Btn_mission2_copper", 25, 34, 141, 127},
      {"Btn_mission3_gold", 35, 35, 94, 120},    {"Btn_mission3_silver", 35, 35, 94, 120},
      {"Btn_mission3_copper", 35, 35, 94, 120},  {"Btn_mission4", 36, 3, 83, 155},
  };
  // Types count from 1 and the table from 0: type 4 reads looks[3], "Btn_mission2_gold".
  return btnType >= 1 && btnType <= 10 ? &looks[btnType - 1] : nullptr;
}

ZhanYiGroup::ZhanYiGroup(int index, std::shared_ptr<platform::ui::Panel> panel)
    : mIndex(index), mPanel(std::move(panel)) {
  mButton = partOrStandIn<platform::ui::Button>(mPanel, "Btn_Guanqia", index);
  mName = partOrStandIn<platform::ui::Label>(mPanel, "Label_GuanqiaName", index);
  for (int k = 0; k < 3; ++k)
    mStars[k] =
        partOrStandIn<platform::ui::ImageLoader>(mPanel, "Img_Star" + std::to_string(k + 1), index);
  // onBtnGuanqia is read at the tap, so it may be set after construction.
  mButton->onTriggered = [this](platform::ui::Button&) {
    if (onBtnGuanqia) onBtnGuanqia(mIndex);
  };
}

void ZhanYiGroup::setZhanYiName(const std::string& name) { mName->setText(name); }

void ZhanYiGroup::setStar(int star) {
  // A star of 2 lights the first two images; 0 or less lights none, 3 or more all three.
  for (int k = 0; k < 3; ++k)
    mStars[k]->setSourceName(star >= k + 1 ? "Icon_star" : "Icon_star_disable");
}

void ZhanYiGroup::setBtnType(int type) {
  const Look* l = look(type);
  // An unknown type returns before mType changes, so btnType() still names the look on screen.
  if (!l) return;
  mType = type;
  auto skin = std::make_shared<platform::ui::ImageLoader>();
  skin->setSourceName(l->skin);
  skin->setSize(l->width, l->height);
  mButton->setSkin("up", skin);
  mButton->x = l->x;
  mButton->y = l->y;
}

void ZhanYiGroup::setEnabled(bool enabled) {
  mButton->setEnabled(enabled);
  // A closed stage shows faded: its skin has no disabled look of its own.
  mButton->alpha = enabled ? 1 : 0.45;
}

}  // namespace quorvel::view::campaign
