/*
 * Fills the entry panels of a gift-pack screen and runs its countdown. Panels are reached through
 * entry, and inEntry finds a named control inside one, so the setters and the shown-text getters
 * share one lookup. Indexes 0 to 6 are gift entries; index 7, the value of Entries, is the extra
 * panel that holds the time-left label. The counter exists between initSubControls and
 * disposeSubControls, and setGeneralLeftTime does nothing outside that span.
 */
#include "client/view/shop/ChongZhiShuoMingView.h"

namespace quorvel::view::shop {

ChongZhiShuoMingView::ChongZhiShuoMingView() : View(Key) {}
ChongZhiShuoMingView::~ChongZhiShuoMingView() = default;

const Bound<platform::ui::Panel>* ChongZhiShuoMingView::entry(int index) const {
  const Bound<platform::ui::Panel>* all[] = {&mPan_LiBao1, &mPan_LiBao2, &mPan_LiBao3,
                                             &mPan_LiBao4, &mPan_LiBao5, &mPan_LiBao6,
                                             &mPan_LiBao7, &mPan_LiBao8};
  // The upper bound includes Entries on purpose: the table has eight panels, and index 7 reaches
  // mPan_LiBao8 with the time-left label. Public methods that deal with gift entries check index <
  // Entries themselves, so 7 does not pass as a gift.
  return index >= 0 && index <= Entries ? all[index] : nullptr;
}

// Looks among the panel's direct children first, then inside its "Pan_Kuang" child. A bad index, a
// missing name or a control of another type gives null, so callers test the result before use.
template <typename C>
std::shared_ptr<C> ChongZhiShuoMingView::inEntry(int index, const char* name) const {
  const auto* panel = entry(index);
  if (!panel) return nullptr;
  if (auto direct = std::dynamic_pointer_cast<C>((*panel)->getChildByName(name))) return direct;
  // The icon sits in the entry's frame.
  auto frame = std::dynamic_pointer_cast<platform::display::Container>(
      (*panel)->getChildByName("Pan_Kuang"));
  return frame ? std::dynamic_pointer_cast<C>(frame->getChildByName(name)) : nullptr;
}

void ChongZhiShuoMingView::initSubControls() {
  View::initSubControls();
  for (int i = 0; i < Entries; ++i)
    if (auto icon = getIconImg(i)) icon->setSource(nullptr);
  mCounter = std::make_unique<components::TimeCounter>();
  mCounter->setHideAfterCD(false);
  // The view's textOf is read when the counter asks for a text, so it may be assigned after this
  // point. While it is empty, the key itself is the text.
  mCounter->textOf = [this](const std::string& key) { return textOf ? textOf(key) : key; };
  mCounter->setLabel(inEntry<platform::ui::Label>(Entries, "Lab_ShengYuShiJian"));
}

void ChongZhiShuoMingView::disposeSubControls() {
  for (int i = 0; i < Entries; ++i)
    if (auto icon = getIconImg(i)) icon->setSource(nullptr);
  // The counter is disposed before the base class tears down the controls, because it was given a
  // label that belongs to them.
  if (mCounter) mCounter->dispose();
  mCounter.reset();
  View::disposeSubControls();
}

std::shared_ptr<platform::ui::ImageLoader> ChongZhiShuoMingView::getIconImg(int index) const {
  if (index < 0 || index >= Entries) return nullptr;
  return inEntry<platform::ui::ImageLoader>(index, "Img_LiBaoTuPian");
}

void ChongZhiShuoMingView::setItem(int index, const std::string& itemName, int count) {
  if (index < 0 || index >= Entries) return;
  if (auto name = inEntry<platform::ui::Label>(index, "Lab_NeiRong")) name->setText(itemName);
  if (auto label = inEntry<platform::ui::Label>(index, "Lab_ShuLiang")) {
    label->setText("x" + std::to_string(count));
    // A count of 3 shows "x3"; a count of 0 sets "x0" but hides the label, which countShown then
    // reports as empty.
    label->visible = count > 0;
  }
}

void ChongZhiShuoMingView::setItemIcon(int index, const std::string& textureName) {
  if (auto icon = getIconImg(index)) icon->setSourceName(textureName);
}

void ChongZhiShuoMingView::setGeneralLeftTime(int64_t ms) {
  if (!mCounter) return;
  mCounter->setLeftTime(ms);
  // Zero or a negative time is passed to the counter without starting it.
  if (ms > 0) mCounter->start();
}

std::string ChongZhiShuoMingView::nameShown(int index) const {
  // The check keeps index 7 out, which entry would accept; a negative index is turned away by
  // entry itself.
  auto label = index < Entries ? inEntry<platform::ui::Label>(index, "Lab_NeiRong") : nullptr;
  return label ? label->text() : std::string();
}

std::string ChongZhiShuoMingView::countShown(int index) const {
  auto label = index < Entries ? inEntry<platform::ui::Label>(index, "Lab_ShuLiang") : nullptr;
  return label && label->visible ? label->text() : std::string();
}

std::string ChongZhiShuoMingView::leftTimeShown() const {
  auto label = inEntry<platform::ui::Label>(Entries, "Lab_ShengYuShiJian");
  return label ? label->text() : std::string();
}

}  // namespace quorvel::view::shop
