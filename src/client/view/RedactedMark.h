#pragma once
// The mark on a text input whose text is one of what the trace's redaction
// list keeps out of every line (client/xp/MessageContract.h: a key, a
// token, a session id, an account credential, a gift code, a phone
// number): the screen that asks for such a text marks its input once
// (`markRedacted(*mTextinput_HaoMa);` in initSubControls), and whatever
// types into inputs on the player's behalf, the --script runner first of
// all, never writes out what it typed into a redacted one. A password
// input is redacted without a mark: a password is an account credential
// whoever shows the input.
#include "platform/display/DisplayObject.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

// The control's extra data key of the mark; any value marks it.
inline constexpr const char* RedactedKey = "redacted";

inline void markRedacted(platform::ui::TextInput& input) { input.extraData[RedactedKey] = true; }

// The one rule of what is never written out: a text input marked redacted
// or shown as a password. False for anything else.
inline bool isRedacted(const platform::display::DisplayObject& object) {
  const auto* input = dynamic_cast<const platform::ui::TextInput*>(&object);
  return input && (input->displayAsPassword() || input->hasExtra(RedactedKey));
}

}  // namespace quorvel::view
