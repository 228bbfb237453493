#pragma once
// A pressable control: a skin per state (up, down, hover, disabled, and the
// same four while selected), from display objects set one by one or from a
// skin function; an icon per state likewise; a label in a text format; an
// enabled flag; and, as a toggle, a selected flag that each tap flips.
//
// A tap is a touch that began on the button and ended over it: it calls
// onTriggered and dispatches EVENT_TRIGGERED (the toggle flips first, and
// dispatches EVENT_CHANGE). A press that a scrolling container cancels
// (touchCancelled) never triggers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/text/TextField.h"
#include "platform/display/text/TextFormat.h"
#include "platform/ui/Control.h"
#include "platform/ui/ControlEvents.h"

namespace platform::ui {

enum class ButtonState { Up, Down, Hover, Disabled };

// "up", "down", "hover", "disabled".
const char* stateName(ButtonState state);

// Makes the skin (or icon) of a state; null shows none. Called on each
// state change, so a function that makes a new object each time should be
// cheap; the theme's functions hand out cached objects.
using StateSkinFunction = std::function<DisplayObjectPtr(ButtonState state, bool selected)>;

class Button : public Control {
 public:
  Button();
  ~Button() override;

  // The typed trigger callback; the "triggered" event fires as well.
  std::function<void(Button&)> onTriggered;

  // Skins by key: the state's name, or "selected" and the state's name with
  // a capital ("selectedUp"). A missing state shows the up skin of the same
  // selection, then the plain up skin.
  void setSkin(const std::string& key, DisplayObjectPtr skin);
  DisplayObjectPtr skin(const std::string& key) const;
  void setStateToSkinFunction(StateSkinFunction fn);
  const StateSkinFunction& stateToSkinFunction() const { return mSkinFn; }
  void setIcon(const std::string& key, DisplayObjectPtr icon);
  void setStateToIconFunction(StateSkinFunction fn);
  // A child that lies under the skin whatever state the button shows (a glow
  // round the button): the skin a state change puts at the bottom goes over it.
  void addUnderlay(DisplayObjectPtr child);
  // What shows now.
  DisplayObject* currentSkin() const { return mShownSkin.get(); }
  DisplayObject* currentIcon() const { return mShownIcon.get(); }

  void setLabel(const std::string& text);
  const std::string& label() const { return mLabelText; }
  // The label is centred in the button whatever the format's alignment says.
  void setLabelFormat(const display::TextFormat& format);
  const display::TextFormat& labelFormat() const { return mLabelFormat; }
  display::TextField* labelField() const { return mLabel.get(); }
  double labelOffsetX = 0, labelOffsetY = 0;
  // Space between the icon and the label when both show.
  double gap = 4;

  bool isEnabled() const { return mEnabled; }
  void setEnabled(bool enabled);

  bool isToggle = false;
  bool isSelected() const { return mSelected; }
  // Dispatches EVENT_CHANGE when the flag changes.
  void setSelected(bool selected);

  ButtonState state() const { return mState; }
  bool isPressed() const { return mTouchId >= 0; }

  // Zero means the size of the up skin.
  void setSize(double w, double h);
  double explicitWidth() const { return mWidth; }
  double explicitHeight() const { return mHeight; }

  void touchCancelled() override;
  void invalidate() override {
    layoutSuspended = false;
    refresh();
  }

  display::Rect localBounds() const override;
  DisplayObject* hitTest(display::Point local) override;
  void dispose() override;

 protected:
  // A tap completed; toggles flip here. Subclasses (radio buttons) refine it.
  virtual void trigger();
  void refresh();

 private:
  void onTouch(display::Event& e);
  void setState(ButtonState state);
  DisplayObjectPtr pick(const std::map<std::string, DisplayObjectPtr>& table,
                        const StateSkinFunction& fn) const;
  void show(DisplayObjectPtr& shown, DisplayObjectPtr next, int index);
  double contentWidth() const;
  double contentHeight() const;

  std::map<std::string, DisplayObjectPtr> mSkins, mIcons;
  StateSkinFunction mSkinFn, mIconFn;
  DisplayObjectPtr mShownSkin, mShownIcon;
  std::vector<std::weak_ptr<DisplayObject>> mUnderlays;
  std::shared_ptr<display::TextField> mLabel;
  std::string mLabelText;
  display::TextFormat mLabelFormat;
  bool mEnabled = true, mSelected = false;
  ButtonState mState = ButtonState::Up;
  int64_t mTouchId = -1;
  double mWidth = 0, mHeight = 0;
  runtime::Subscription mTouchListener, mCancelListener;
};

}  // namespace platform::ui
