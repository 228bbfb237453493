/*
 * Draws one exchange offer in a list row built from a part of the screen's layout. The constructor
 * builds the cell once; onDataSet then writes the current offer into it, sets the head picture and
 * brings the frame up to date with the selection. Controls are found by name through part, and one
 * that is missing is skipped. The head picture is dropped when the row leaves the stage and set
 * again from the data when it returns.
 */
#include "client/view/shop/JiFenDuiHuanItemRenderer.h"

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/main/Pictures.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::shop {

JiFenDuiHuanItemRenderer::JiFenDuiHuanItemRenderer() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("score exchange row: no layout ") + LayoutName);
  // An empty container stands in when there is no host or no layout part, so part can use mRoot
  // without a null check and the row simply shows nothing.
  if (!mRoot) mRoot = std::make_shared<platform::display::Container>();
  // The cell waits hidden in the screen's layout.
  mRoot->visible = true;
  // Child index 0 puts the head at the back of the frame, so the frame's other children are drawn
  // over it.
  if (auto frame = part<platform::display::Container>("Pan_LiBao1"))
    if (auto head = frame->getChildByName("Img_Tubiao")) frame->setChildIndex(head, 0);
  addChild(mRoot);
}

// Tries the cell's direct children, then those of its "Pan_LiBao1" frame; null when neither holds
// a control of that name and type.
template <typename C>
std::shared_ptr<C> JiFenDuiHuanItemRenderer::part(const char* name) const {
  if (auto direct = std::dynamic_pointer_cast<C>(mRoot->getChildByName(name))) return direct;
  auto frame =
      std::dynamic_pointer_cast<platform::display::Container>(mRoot->getChildByName("Pan_LiBao1"));
  return frame ? std::dynamic_pointer_cast<C>(frame->getChildByName(name)) : nullptr;
}

// Figure 0 or below hides the picture and clears its source, so a reused row does not keep the
// head of an earlier offer.
void JiFenDuiHuanItemRenderer::setHead(int figure) {
  auto head = part<platform::ui::ImageLoader>("Img_Tubiao");
  if (!head) return;
  head->visible = figure > 0;
  if (figure > 0)
    head->setSourceName(main::generalHeadName(figure));
  else
    head->setSource(nullptr);
}

void JiFenDuiHuanItemRenderer::onDataSet() {
  const auto* offer = dataAs<ScoreOffer>();
  // Both conditions count: an offer that is present with tid 0 is shown like a missing one, with
  // an empty name, "0" for both numbers and no head.
  const bool general = offer && offer->present && offer->tid != 0;
  auto text = [this](const char* name, const std::string& value) {
    if (auto l = part<platform::ui::Label>(name)) l->setText(value);
  };
  text("Lab_Name", general ? offer->name : std::string());
  text("Lab_ShuLiang", std::to_string(general ? offer->stren : 0));
  text("Label_XiaoHaoJiFen", std::to_string(general ? offer->price : 0));
  setHead(general ? offer->head : 0);
  onSelectionChanged();
}

void JiFenDuiHuanItemRenderer::onSelectionChanged() {
  auto frame = part<platform::ui::Panel>("Pan_LiBao1");
  // mSelectedShown starts at -1, which matches neither 0 nor 1, so the first call with a frame
  // sets a skin. Later calls with an unchanged selection return here and build no new skin.
  if (!frame || mSelectedShown == static_cast<int>(selected())) return;
  mSelectedShown = selected() ? 1 : 0;
  auto skin = std::make_shared<platform::ui::ImageLoader>();
  skin->setSourceName(selected() ? "panel_iconBox112_select" : "panel_building_box");
  skin->setSize(frame->width(), frame->height());
  frame->setBackgroundSkin(skin);
}

void JiFenDuiHuanItemRenderer::onAddedToStage() {
  // The head let go when the row left the stage comes back with its offer.
  onDataSet();
}

void JiFenDuiHuanItemRenderer::onRemovedFromStage() {
  if (auto head = part<platform::ui::ImageLoader>("Img_Tubiao")) head->setSource(nullptr);
}

// Reads back what the label holds, or an empty string when the layout has no such label.
std::string JiFenDuiHuanItemRenderer::nameShown() const {
  auto l = part<platform::ui::Label>("Lab_Name");
  return l ? l->text() : std::string();
}

std::string JiFenDuiHuanItemRenderer::priceShown() const {
  auto l = part<platform::ui::Label>("Label_XiaoHaoJiFen");
  return l ? l->text() : std::string();
}

}  // namespace quorvel::view::shop
