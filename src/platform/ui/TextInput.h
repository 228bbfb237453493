#pragma once
// One line of text the player types. Typed text comes from SDL's text
// events: SDL_TEXTEDITING shows the input method's composition after the
// text without committing it, SDL_TEXTINPUT commits (once; the composition
// is dropped). Backspace deletes a character, Return dispatches EVENT_ENTER.
//
// Restrictions apply to whatever is committed or set: maxChars counts UTF-16
// code units (a character beyond the Basic Multilingual Plane counts 2, and
// is never cut in half); restrict names the characters allowed ("0-9" for
// digits; ranges and single characters, empty for any). A password shows
// one mask character per character. The prompt shows while the text is
// empty. A disabled input takes no focus and no typing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/text/TextField.h"
#include "platform/ui/Control.h"

union SDL_Event;

namespace platform::ui {

inline constexpr const char* EVENT_ENTER = "enter";
inline constexpr const char* EVENT_FOCUS_IN = "focusIn";
inline constexpr const char* EVENT_FOCUS_OUT = "focusOut";

class TextInput : public Control {
 public:
  TextInput();
  ~TextInput() override;

  // Sets the text as it is given, through the restrictions; dispatches
  // EVENT_CHANGE when it changes.
  void setText(const std::string& text);
  const std::string& text() const { return mText; }
  // The input method's text not yet committed.
  const std::string& composition() const { return mComposition; }

  size_t maxChars() const { return mMaxChars; }
  void setMaxChars(size_t units);  // 0: no limit
  const std::string& restrict() const { return mRestrictText; }
  void setRestrict(const std::string& pattern);
  bool displayAsPassword() const { return mPassword; }
  void setDisplayAsPassword(bool on);
  std::string passwordMask = "*";
  void setPrompt(const std::string& prompt);
  const std::string& prompt() const { return mPrompt; }
  void setFormat(const display::TextFormat& format);
  const display::TextFormat& format() const { return mFormat; }
  void setPromptFormat(const display::TextFormat& format);

  bool isEnabled() const { return mEnabled; }
  void setEnabled(bool enabled);
  // Not editable: shows its text as usual but takes no typing (setText still works).
  bool isEditable = true;

  // Focus: one input at a time holds it; SDL's text input runs while one does.
  void setFocus();
  void clearFocus();
  bool hasFocus() const;
  static TextInput* focused();
  // Routes an SDL keyboard or text event to the focused input; false when
  // none took it. The game root hands DisplayFramework::textEventHook to this.
  static bool dispatchSdlEvent(const SDL_Event& event);
  // The same steps without SDL, for the automation and for tests.
  void commitText(const std::string& utf8);
  void setComposition(const std::string& utf8);
  void deleteBackward();
  void enter();

  void setSize(double w, double h);
  // Space between the input's top edge and its line of text.
  void setPaddingTop(double padding);
  // The inner margin left and right of the text.
  void setPaddingSides(double padding);
  double paddingTop() const { return mPaddingTop; }
  void setBackgroundSkin(DisplayObjectPtr skin);
  // What the field shows now: the text (masked), the composition, or the prompt.
  const std::string& shownText() const { return mField->text(); }
  bool showsPrompt() const { return mShowsPrompt; }

  display::Rect localBounds() const override;
  DisplayObject* hitTest(display::Point local) override;
  void dispose() override;

 private:
  bool allowed(char32_t cp) const;
  std::string filter(const std::string& utf8) const;
  void show();

  std::shared_ptr<display::TextField> mField;
  DisplayObjectPtr mBackground;
  std::string mText, mComposition, mPrompt, mRestrictText;
  std::vector<std::pair<char32_t, char32_t>> mRanges;
  display::TextFormat mFormat, mPromptFormat;
  bool mPromptFormatSet = false;
  size_t mMaxChars = 0;
  bool mPassword = false, mEnabled = true, mShowsPrompt = false;
  double mWidth = 0, mHeight = 0, mPaddingTop = 0, mPaddingSides = 0;
  runtime::Subscription mTouchListener;
};

}  // namespace platform::ui
