/*
 * Turns touches into presses and taps, and each new state into a skin, an icon and a laid-out
 * label. onTouch follows one finger by mTouchId and reports through setState; a release over the
 * button goes on to trigger. The setters store their value and call refresh, directly or through
 * setState, and refresh picks the display objects for the current state and selection, puts them
 * in the tree and places everything again. While layoutSuspended is set, refresh returns at once,
 * and invalidate later shows all that was stored.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cctype>

#include "platform/display/Touch.h"

namespace platform::ui {

using display::Event;
using display::Rect;
using display::TouchEvent;
using display::TouchPhase;

const char* stateName(ButtonState state) {
  switch (state) {
    case ButtonState::Up:
      return "up";
    case ButtonState::Down:
      return "down";
    case ButtonState::Hover:
      return "hover";
    case ButtonState::Disabled:
      return "disabled";
  }
  return "up";
}

namespace {
std::string selectedKey(ButtonState state) {
  std::string s = stateName(state);
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return "selected" + s;
}
}  // namespace

Button::Button() {
  mTouchListener = addEventListener(display::EVENT_TOUCH, [this](Event& e) { onTouch(e); });
  mCancelListener = addEventListener(EVENT_TOUCH_CANCEL, [this](Event& e) {
    // An event without an id cancels whatever press is on; one with an id cancels only that
    // finger's press, so another finger's cancel leaves the button down.
    const int64_t* id = e.dataAs<int64_t>();
    if (!id || *id == mTouchId) touchCancelled();
  });
}

Button::~Button() = default;

void Button::setSkin(const std::string& key, DisplayObjectPtr skin) {
  if (skin)
    mSkins[key] = std::move(skin);
  else
    mSkins.erase(key);
  refresh();
}

DisplayObjectPtr Button::skin(const std::string& key) const {
  auto it = mSkins.find(key);
  return it == mSkins.end() ? nullptr : it->second;
}

void Button::setStateToSkinFunction(StateSkinFunction fn) {
  mSkinFn = std::move(fn);
  refresh();
}

void Button::setIcon(const std::string& key, DisplayObjectPtr icon) {
  if (icon)
    mIcons[key] = std::move(icon);
  else
    mIcons.erase(key);
  refresh();
}

void Button::setStateToIconFunction(StateSkinFunction fn) {
  mIconFn = std::move(fn);
  refresh();
}

void Button::setLabel(const std::string& text) {
  mLabelText = text;
  if (!mLabel && !text.empty()) {
    mLabel = std::make_shared<display::TextField>();
    mLabel->touchable = false;
    addChild(mLabel);
  }
  refresh();
}

void Button::setLabelFormat(const display::TextFormat& format) {
  mLabelFormat = format;
  refresh();
}

void Button::setEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  // onTouch ignores events while the button is disabled, so the end of this press would go unseen
  // and a stale id would block later presses. mEnabled has to change before setState, which turns
  // any state into Disabled while it is false.
  if (!enabled) mTouchId = -1;
  setState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

void Button::setSelected(bool selected) {
  if (mSelected == selected) return;
  mSelected = selected;
  refresh();
  dispatchEventWith(EVENT_CHANGE);
}

void Button::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  refresh();
}

void Button::touchCancelled() {
  if (mTouchId < 0) return;
  mTouchId = -1;
  setState(mEnabled ? ButtonState::Up : ButtonState::Disabled);
}

void Button::trigger() {
  if (isToggle) setSelected(!mSelected);
  if (onTriggered) onTriggered(*this);
  dispatchEventWith(EVENT_TRIGGERED);
}

void Button::onTouch(Event& e) {
  auto* te = dynamic_cast<TouchEvent*>(&e);
  if (!te || !mEnabled || disposed()) return;
  const display::Touch* t = te->getTouch(this);
  if (!t) return;
  if (t->phase == TouchPhase::Began) {
    if (mTouchId >= 0) return;  // one finger at a time
    mTouchId = t->id;
    setState(ButtonState::Down);
    return;
  }
  if (t->id != mTouchId) return;
  const display::Point p = t->getLocation(*this);
  const bool over = localBounds().contains(p.x, p.y);
  if (t->phase == TouchPhase::Moved) {
    setState(over ? ButtonState::Down : ButtonState::Up);
    return;
  }
  // The press is over before trigger runs, so its callbacks see isPressed false and the Up state.
  mTouchId = -1;
  setState(ButtonState::Up);
  if (over) trigger();
}

void Button::setState(ButtonState state) {
  if (!mEnabled) state = ButtonState::Disabled;
  if (mState == state) return;
  mState = state;
  refresh();
}

// The function goes first, and a null from it falls through to the table. A selected button in
// Hover tries selectedHover, selectedUp, hover, then up; an unselected one tries hover, then up.
DisplayObjectPtr Button::pick(const std::map<std::string, DisplayObjectPtr>& table,
                              const StateSkinFunction& fn) const {
  if (fn) {
    if (auto made = fn(mState, mSelected)) return made;
  }
  auto find = [&](const std::string& key) -> DisplayObjectPtr {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
  };
  if (mSelected) {
    if (auto s = find(selectedKey(mState))) return s;
    if (auto s = find("selectedUp")) return s;
  }
  if (auto s = find(stateName(mState))) return s;
  return find("up");
}

// Swaps what one slot shows. An object that stays the same keeps its place in the child order, and
// the old one is removed only if it is still this button's child, since it may have been moved
// elsewhere.
void Button::show(DisplayObjectPtr& shown, DisplayObjectPtr next, int index) {
  if (shown == next) return;
  if (shown && shown->parent() == this) removeChild(shown);
  shown = std::move(next);
  if (shown) addChildAt(shown, std::min(index, numChildren()));
}

double Button::contentWidth() const {
  if (mWidth > 0) return mWidth;
  if (mShownSkin) return mShownSkin->getBounds(this).width;
  // No skin: as wide as the icon and the label side by side.
  const bool text = mLabel && !mLabelText.empty();
  const double icon = mShownIcon ? mShownIcon->width() : 0;
  return icon + (text ? mLabel->textWidth() + (icon > 0 ? gap : 0) : 0);
}

double Button::contentHeight() const {
  if (mHeight > 0) return mHeight;
  if (mShownSkin) return mShownSkin->getBounds(this).height;
  const bool text = mLabel && !mLabelText.empty();
  return std::max(mShownIcon ? mShownIcon->height() : 0, text ? mLabel->textHeight() : 0);
}

void Button::addUnderlay(DisplayObjectPtr child) {
  if (!child) return;
  addChildAt(child, 0);
  mUnderlays.push_back(child);
}

void Button::refresh() {
  if (disposed() || layoutSuspended) return;
  show(mShownSkin, pick(mSkins, mSkinFn), 0);
  show(mShownIcon, pick(mIcons, mIconFn), mShownSkin ? 1 : 0);
  // Underlays back under the skin; those taken out of the button since are forgotten.
  std::erase_if(mUnderlays, [this](const std::weak_ptr<DisplayObject>& u) {
    auto child = u.lock();
    return !child || child->parent() != this;
  });
  // Each goes to index 0 in turn, so the underlay added last ends up lowest, the same order
  // addUnderlay gives.
  for (const auto& u : mUnderlays) setChildIndex(u.lock(), 0);
  if (mShownSkin) {
    mShownSkin->touchable = false;
    setDisplaySize(*mShownSkin, mWidth, mHeight);
  }
  // The label's text and format first: a button without a skin takes its
  // size from them.
  if (mLabel) {
    display::TextFormat f = mLabelFormat;
    f.align = display::HAlign::Center;
    f.verticalAlign = display::VAlign::Middle;
    if (mLabel->format() != f) mLabel->setFormat(f);
    if (mLabel->text() != mLabelText) mLabel->setText(mLabelText);
  }
  const double w = contentWidth(), h = contentHeight();
  double iconWidth = 0;
  if (mShownIcon) {
    mShownIcon->touchable = false;
    Rect ib = mShownIcon->getBounds(this);
    iconWidth = ib.width;
    const double textWidth = mLabel && !mLabelText.empty() ? mLabel->textWidth() + gap : 0;
    // Moves the icon by the difference between where its bounds are and where they should start,
    // so its own origin does not matter. With w 100, an icon 20 wide, text 50 wide and a gap of 4,
    // the left edge lands at (100 - 20 - 54) / 2 = 13.
    mShownIcon->x += (w - iconWidth - textWidth) / 2 - ib.x;
    mShownIcon->y += (h - ib.height) / 2 - ib.y;
  }
  if (mLabel) {
    // The label field is as wide as the button and centres its text, so moving it by half the icon
    // and gap centres the pair. In the same example, with no label offset, the shift is 12: the
    // icon covers 13 to 33 and the text 37 to 87.
    const double shift = iconWidth > 0 ? (iconWidth + gap) / 2 : 0;
    mLabel->setSize(w, h);
    mLabel->x = labelOffsetX + shift;
    mLabel->y = labelOffsetY;
    mLabel->visible = !mLabelText.empty();
    setChildIndex(mLabel, numChildren() - 1);
  }
}

Rect Button::localBounds() const {
  Rect r{0, 0, contentWidth(), contentHeight()};
  return r.united(Container::localBounds());
}

DisplayObject* Button::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  // The skin and the label are parts of the button: the touch is the button's.
  Rect own{0, 0, contentWidth(), contentHeight()};
  if (own.contains(local.x, local.y) || Container::hitTest(local)) return this;
  return nullptr;
}

void Button::dispose() {
  mTouchListener.reset();
  mCancelListener.reset();
  onTriggered = nullptr;
  mSkinFn = nullptr;
  mIconFn = nullptr;
  // Skins and icons of states not on show hang in no tree, so they are disposed here, before the
  // tables are cleared; those that have a parent are skipped.
  for (auto* table : {&mSkins, &mIcons})
    for (auto& [key, obj] : *table)
      if (obj && !obj->parent()) obj->dispose();
  mSkins.clear();
  mIcons.clear();
  mShownSkin.reset();
  mShownIcon.reset();
  mLabel.reset();
  Control::dispose();
}

}  // namespace platform::ui
