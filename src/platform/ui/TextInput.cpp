/*
 * Edits a line of text from SDL's events and displays it through an inner text field. One input at
 * a time has the focus, kept in a slot that all inputs share; dispatchSdlEvent passes events to
 * that input and reports whether they were used. Text typed or set goes through filter and the
 * length limit before it reaches mText. show rebuilds the display from the text, the composition
 * or the prompt, and runs before listeners hear of a change to the text.
 */
#include "platform/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/Touch.h"
#include "platform/display/text/Utf.h"
#include "platform/ui/Button.h"

namespace platform::ui {

namespace {
// Weak, so that having the focus does not keep an input alive.
std::weak_ptr<DisplayObject>& focusSlot() {
  static std::weak_ptr<DisplayObject> slot;
  return slot;
}
void startSdlText(bool on) {
  // Without SDL video the switch is skipped, and focus still moves and sends its events.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}
}  // namespace

TextInput::TextInput() {
  mField = std::make_shared<display::TextField>();
  mField->touchable = false;
  addChild(mField);
  mTouchListener = addEventListener(display::EVENT_TOUCH, [this](display::Event& e) {
    auto* te = dynamic_cast<display::TouchEvent*>(&e);
    // Focus comes when the finger lifts, so a drag that a ScrollContainer has taken over does not
    // focus the input.
    if (te && te->getTouch(this, display::TouchPhase::Ended)) setFocus();
  });
  show();
}

TextInput::~TextInput() {
  // Being destroyed, this input can no longer be locked: an expired focus is
  // this one (or one already gone), and nobody types into it any more.
  if (focusSlot().expired()) {
    focusSlot().reset();
    startSdlText(false);
  }
}

void TextInput::setText(const std::string& text) {
  std::string next = filter(text);
  // The limit counts UTF-16 units, so a character beyond U+FFFF uses two; 0 means no limit.
  if (mMaxChars > 0) next = display::truncateUtf16(next, mMaxChars);
  // Compared after filtering and cutting, so setMaxChars and setRestrict, which pass the current
  // text through here, send EVENT_CHANGE only if it loses something.
  if (next == mText) return;
  mText = std::move(next);
  show();
  dispatchEventWith(EVENT_CHANGE);
}

void TextInput::setMaxChars(size_t units) {
  mMaxChars = units;
  setText(mText);
}

void TextInput::setRestrict(const std::string& pattern) {
  mRestrictText = pattern;
  mRanges.clear();
  const std::u32string cps = display::decodeUtf8(pattern);
  for (size_t i = 0; i < cps.size(); ++i) {
    // "a-z_" gives the range a to z and the single "_". A dash at either end of the pattern stands
    // for itself, and "z-a" means the same as "a-z". An empty pattern leaves no ranges, which
    // allowed takes as no restriction.
    if (i + 2 < cps.size() && cps[i + 1] == U'-') {
      mRanges.emplace_back(std::min(cps[i], cps[i + 2]), std::max(cps[i], cps[i + 2]));
      i += 2;
    } else {
      mRanges.emplace_back(cps[i], cps[i]);
    }
  }
  setText(mText);
}

bool TextInput::allowed(char32_t cp) const {
  if (cp < 0x20 || cp == 0x7f) return false;  // control characters never enter a line
  if (mRanges.empty()) return true;
  return std::any_of(mRanges.begin(), mRanges.end(),
                     [cp](const auto& r) { return cp >= r.first && cp <= r.second; });
}

std::string TextInput::filter(const std::string& utf8) const {
  std::string out;
  for (char32_t cp : display::decodeUtf8(utf8))
    if (allowed(cp)) display::appendUtf8(out, cp);
  return out;
}

void TextInput::setDisplayAsPassword(bool on) {
  mPassword = on;
  show();
}

void TextInput::setPrompt(const std::string& prompt) {
  mPrompt = prompt;
  show();
}

void TextInput::setFormat(const display::TextFormat& format) {
  mFormat = format;
  show();
}

void TextInput::setPromptFormat(const display::TextFormat& format) {
  mPromptFormat = format;
  mPromptFormatSet = true;
  show();
}

void TextInput::setEnabled(bool enabled) {
  mEnabled = enabled;
  if (!enabled) clearFocus();
  alpha = enabled ? 1 : 0.5;
}

void TextInput::setFocus() {
  if (!mEnabled || disposed() || hasFocus()) return;
  // The old input gives up the focus first, so its EVENT_FOCUS_OUT comes before this one's
  // EVENT_FOCUS_IN.
  if (TextInput* other = focused()) other->clearFocus();
  // Needs the input to be owned by a shared_ptr; otherwise the slot stays empty and nothing has
  // the focus.
  focusSlot() = weak_from_this();
  startSdlText(true);
  dispatchEventWith(EVENT_FOCUS_IN);
}

void TextInput::clearFocus() {
  if (!hasFocus()) return;
  // Emptied before the event goes out, so listeners find the focus gone and a nested clearFocus
  // returns at once. An unfinished composition is dropped, not committed.
  focusSlot().reset();
  mComposition.clear();
  startSdlText(false);
  show();
  dispatchEventWith(EVENT_FOCUS_OUT);
}

bool TextInput::hasFocus() const { return focused() == this; }

TextInput* TextInput::focused() {
  auto o = focusSlot().lock();
  auto* input = dynamic_cast<TextInput*>(o.get());
  return input && !input->disposed() ? input : nullptr;
}

bool TextInput::dispatchSdlEvent(const SDL_Event& event) {
  TextInput* input = focused();
  if (!input) return false;
  // Keep it alive while its listeners run.
  auto keep = input->shared_from_this();
  switch (event.type) {
    case SDL_TEXTEDITING:
      input->setComposition(event.edit.text);
      return true;
    case SDL_TEXTINPUT:
      input->commitText(event.text.text);
      return true;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        // During a composition, backspace belongs to the input method; the committed text stays as
        // it is, though the key still counts as used.
        if (input->mComposition.empty()) input->deleteBackward();
        return true;
      }
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        input->enter();
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TextInput::commitText(const std::string& utf8) {
  if (!mEnabled || !isEditable) return;
  mComposition.clear();
  std::string add = filter(utf8);
  if (mMaxChars > 0) {
    // With a limit of 10 and 8 units used, a commit of 5 is cut to 2.
    const size_t used = display::utf16Length(mText);
    add = used >= mMaxChars ? std::string() : display::truncateUtf16(add, mMaxChars - used);
  }
  if (add.empty()) {
    // The composition was cleared above, so the display must be refreshed even when nothing is
    // added.
    show();
    return;
  }
  mText += add;
  show();
  dispatchEventWith(EVENT_CHANGE);
}

void TextInput::setComposition(const std::string& utf8) {
  if (!mEnabled || !isEditable) return;
  mComposition = utf8;
  show();
}

void TextInput::deleteBackward() {
  if (!mEnabled || !isEditable || mText.empty()) return;
  // Works on code points, so a character of several UTF-8 bytes goes whole; a separate combining
  // mark goes on its own.
  std::u32string cps = display::decodeUtf8(mText);
  cps.pop_back();
  std::string next;
  for (char32_t cp : cps) display::appendUtf8(next, cp);
  mText = std::move(next);
  show();
  dispatchEventWith(EVENT_CHANGE);
}

void TextInput::enter() {
  if (mEnabled) dispatchEventWith(EVENT_ENTER);
}

void TextInput::setSize(double w, double h) {
  mWidth = std::max(0.0, w);
  mHeight = std::max(0.0, h);
  if (mBackground) setDisplaySize(*mBackground, mWidth, mHeight);
  mField->x = mPaddingSides;
  mField->y = mPaddingTop;
  // Side padding is taken off twice and top padding once: 200 by 40 with 10 at the sides and 4 on
  // top leaves 180 by 36.
  mField->setSize(std::max(0.0, mWidth - 2 * mPaddingSides), std::max(0.0, mHeight - mPaddingTop));
}

void TextInput::setPaddingSides(double padding) {
  mPaddingSides = std::max(0.0, padding);
  // Runs the layout again with the same size, so the field takes up the new padding.
  setSize(mWidth, mHeight);
}

void TextInput::setPaddingTop(double padding) {
  mPaddingTop = std::max(0.0, padding);
  setSize(mWidth, mHeight);
}

void TextInput::setBackgroundSkin(DisplayObjectPtr skin) {
  if (mBackground) removeChild(mBackground);
  mBackground = std::move(skin);
  if (mBackground) {
    mBackground->touchable = false;
    addChildAt(mBackground, 0);
    if (mWidth > 0 || mHeight > 0) setDisplaySize(*mBackground, mWidth, mHeight);
  }
}

void TextInput::show() {
  if (disposed()) return;
  mShowsPrompt = mText.empty() && mComposition.empty();
  std::string shown;
  if (mShowsPrompt) {
    shown = mPrompt;
  } else if (mPassword) {
    // One mask for each code point, not each byte.
    for (size_t n = display::decodeUtf8(mText).size(); n > 0; --n) shown += passwordMask;
    shown += mComposition;
  } else {
    shown = mText + mComposition;
  }
  display::TextFormat f = mShowsPrompt && mPromptFormatSet ? mPromptFormat : mFormat;
  // Overrides whatever vertical alignment the caller's format asks for.
  f.verticalAlign = display::VAlign::Middle;
  // The field is touched only where something differs, so calling show repeatedly costs it no
  // needless updates.
  if (mField->format() != f) mField->setFormat(f);
  if (mField->text() != shown) mField->setText(shown);
}

display::Rect TextInput::localBounds() const {
  display::Rect own{0, 0, mWidth, mHeight};
  return own.united(Container::localBounds());
}

DisplayObject* TextInput::hitTest(display::Point local) {
  if (!visible || !takesTouches() || disposed()) return nullptr;
  return localBounds().contains(local.x, local.y) ? this : nullptr;
}

void TextInput::dispose() {
  // Has to come first: focused passes over a disposed input, so a later clearFocus would return
  // early and leave SDL's text input on.
  clearFocus();
  mTouchListener.reset();
  Control::dispose();
}

}  // namespace platform::ui
