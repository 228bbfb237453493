/*
 * Keeps one bounded history of chat messages and shows it by channel. Received messages are cut to
 * length and added through addNewLine, which also takes the local system and tip lines; a closed
 * screen makes the chat button blink instead. Opening the screen or changing the tab replays the
 * history. Typed text passes through onBtnFaSong to sendChatMsgTo, which limits the pace and finds
 * a private message's receiver. The session's state holds the current channel, the private target
 * and the names whose ids are known.
 */
#include "client/controller/ChatController.h"

#include "client/Constants.h"
#include "client/controller/ChatLink.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/utils/SensitiveWordFilter.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TextTable.h"
#include "client/view/ViewManager.h"
#include "client/view/chat/LiaoTianView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "platform/display/text/HtmlText.h"
#include "platform/display/text/Utf.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller {
using platform::display::escapeHtml;
using platform::runtime::trace;

namespace {

// The chat screen ends each of its lines with "\r" and drops its first line
// up to the first "\r", and its text field also breaks at "\n": a line end
// inside a player's name or text would split one history line into several
// and put the screen out of step with the history. Each "\r\n", "\r" or
// "\n" becomes one space.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(' ');
    // Skips the second half of a pair, so "a\r\nb" becomes "a b" with one space, while "\n\r" is
    // two ends and gives two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

struct ChannelStyle {
  const char* labelKey;  // null: no label
  const char* color;
};

// The label is a text key, not the text itself. An unknown channel still gets a colour but a null
// key, which formatLine must test before looking it up.
ChannelStyle channelStyle(int channel) {
  switch (channel) {
    case Constants::ChatChannel_System:
      return {"ChatChannelSystem", "#ffcc66"};
    case Constants::ChatChannel_World:
      return {"ChatChannelWorld", "#ffffff"};
    case Constants::ChatChannel_Union:
      return {"ChatChannelUnion", "#99ffff"};
    case Constants::ChatChannel_Private:
      return {"ChatChannelPrivate", "#f900e7"};
    case Constants::ChatChannel_Tip:
      return {"ChatChannelTip", "#ff0000"};
    default:
      return {nullptr, "#ffffff"};
  }
}

// The message as the screen shows it: content and names cut to their bounds
// with an ellipsis (traced, without the text), or the message itself when
// nothing is too long.
std::shared_ptr<const xp::data::Chat> cutToScreen(std::shared_ptr<const xp::data::Chat> message) {
  using platform::display::ellipsizeUtf16;
  using platform::display::exceedsUtf16;
  const bool content = exceedsUtf16(message->content(), ChatController::MAX_SHOWN_MSG_LEN);
  const bool speaker = exceedsUtf16(message->speakername(), ChatController::MAX_NAME_LEN);
  const bool receiver = exceedsUtf16(message->receivername(), ChatController::MAX_NAME_LEN);
  // The usual case returns the same shared message without a copy.
  if (!content && !speaker && !receiver) return message;
  std::string what;
  // The message is const and may be shared with other holders, so the cuts are made on a copy.
  auto cut = std::make_shared<xp::data::Chat>(*message);
  const auto note = [&](const char* field, size_t bytes, size_t bound) {
    if (!what.empty()) what += ", ";
    // The trace gives the old size in bytes but the bound in characters, so the two numbers can't
    // be compared directly.
    what += std::string(field) + " of " + std::to_string(bytes) + " bytes to " +
            std::to_string(bound) + " characters";
  };
  if (content) {
    note("content", message->content().size(), ChatController::MAX_SHOWN_MSG_LEN);
    cut->set_content(ellipsizeUtf16(message->content(), ChatController::MAX_SHOWN_MSG_LEN));
  }
  if (speaker) {
    note("speaker's name", message->speakername().size(), ChatController::MAX_NAME_LEN);
    cut->set_speakername(ellipsizeUtf16(message->speakername(), ChatController::MAX_NAME_LEN));
  }
  if (receiver) {
    note("receiver's name", message->receivername().size(), ChatController::MAX_NAME_LEN);
    cut->set_receivername(ellipsizeUtf16(message->receivername(), ChatController::MAX_NAME_LEN));
  }
  trace("chat: a message longer than the screen shows is cut: " + what);
  return cut;
}

// An answer of 0 stands for a tab without a channel; onChannelChange ignores it.
int channelOfTab(int index) {
  switch (index) {
    case 0:
      return Constants::ChatChannel_World;
    case 1:
      return Constants::ChatChannel_Private;
    case 2:
      return Constants::ChatChannel_Union;
    default:
      return 0;
  }
}

}  // namespace

ChatController::ChatController(std::string name) : Controller(std::move(name)) {}

ChatController::~ChatController() = default;

void ChatController::initEventWatcher() {
  watch<xp::data::Chat>([this](const xp::data::Chat&, const xp::ProtoEvent& e) {
    // The cast shares ownership with the event's message, so the history can keep it after the
    // event is gone, without copying.
    onChat(std::static_pointer_cast<const xp::data::Chat>(e.messagePtr()));
  });
}

// ---- what it works with ----------------------------------------------------

int64_t ChatController::serverTime() const {
  // The server's time is preferred; the device's clock serves when there are no models or no
  // system model.
  if (ctx().modelsPtr)
    if (auto system = ctx().models().systemModel()) return system->serverTime();
  return ctx().runtime().clock().epochMs();
}

const std::string& ChatController::text(const char* key) const {
  if (ctx().textsPtr) return ctx().texts().getText(key);
  // Static because the method returns a reference, which must stay valid after the call.
  static const std::string missing = utils::TextTable::ERR_TEXT_KEY;
  return missing;
}

view::LiaoTianView* ChatController::onStage() const { return inStage<view::LiaoTianView>(); }

void ChatController::blinkChatButton() {
  if (auto* menu = inStage<view::MainLeftMenuView>()) menu->setChatBtnBlink(true);
}

// An answer of 0 means the name is not known; no lookup adds an entry to the map.
int64_t ChatController::privateTarget(const std::string& name) const {
  auto it = mState->privateTargets.find(name);
  return it == mState->privateTargets.end() ? 0 : it->second;
}

// ---- lines ----------------------------------------------------------------

std::string ChatController::formatLine(const xp::data::Chat& message) {
  const ChannelStyle style = channelStyle(message.channel());
  const std::string label = style.labelKey ? text(style.labelKey) : std::string();
  // Formatting also learns: a message that carries both the receiver's name and id lets a later
  // private message to that name be sent by id.
  if (message.has_receivername() && message.has_receiver())
    mState->privateTargets[message.receivername()] = message.receiver();

  // Escaped after the line ends are gone, so a name can neither break the line nor bring in tags
  // of its own.
  const std::string speakerName = escapeHtml(oneLine(message.speakername()));
  // The channel's label doubles as a format into which the speaker's name is put; a message
  // without a speaker leaves this empty.
  const std::string speakerText =
      message.has_speaker() ? utils::StringFomart::formatString(label, speakerName) : std::string();
  std::string prefix;
  if (!message.speakername().empty() && !speakerText.empty()) {
    // Built from the name as received, so that a click gives back the real name, and escaped as a
    // whole because it stands inside a quoted attribute.
    const std::string link = ChatLink::make(message.speaker(), message.speakername());
    prefix = "<a href='event:" + escapeHtml(link) + "'>" + speakerText + "</a>" + text("Colon");
  } else if (!label.empty()) {
    prefix = label + text("Colon");
  }
  // The word filter runs before escaping and so sees the words as typed; run afterwards, it would
  // be matching against entities such as &amp;.
  const std::string body =
      escapeHtml(utils::SensitiveWordFilter::replaceSensitiveWord(oneLine(message.content())));
  return std::string("<font color='") + style.color + "'>" + prefix + body + "</font>";
}

void ChatController::addNewLine(std::shared_ptr<const xp::data::Chat> message) {
  // Braces evaluate their parts from left to right, so the line is formatted before the message is
  // moved away. With parentheses that order would not be assured.
  Entry entry{formatLine(*message), std::move(message)};
  auto* screen = onStage();
  // Room is made before adding, so the history never grows past MAX_MSG_NUM: when full, the oldest
  // entry goes.
  if (mState->history.size() >= MAX_MSG_NUM) {
    mState->history.pop_front();
    if (screen) screen->removeFirstLine();
  }
  mState->history.push_back(entry);
  if (screen) screen->appendText(entry.line);
}

// Builds a message that is never sent, so that local lines share the history and formatting of
// received ones.
void ChatController::addLocalLine(int channel, const std::string& content) {
  auto message = std::make_shared<xp::data::Chat>();
  message->set_channel(channel);
  message->set_content(content);
  addNewLine(std::move(message));
}

void ChatController::sendSystemMsg(const std::string& content) {
  addLocalLine(Constants::ChatChannel_System, content);
}

void ChatController::sendTipMsg(const std::string& content) {
  addLocalLine(Constants::ChatChannel_Tip, content);
}

void ChatController::onChat(const std::shared_ptr<const xp::data::Chat>& message) {
  if (!message) return;
  if (!message->has_content()) {
    trace("chat: a message without content is dropped");
    return;
  }
  // The cut version enters the history, so replays show the same shortened text.
  addNewLine(cutToScreen(message));
  // A player who has the screen open sees the line itself and needs no blinking.
  if (!onStage()) blinkChatButton();
}

// ---- sending --------------------------------------------------------------

bool ChatController::sendWorldMsg(const std::string& content) {
  return sendChatMsgTo(Constants::ChatChannel_World, {}, 0, content);
}

// Returns true when the message was handed to send. A refusal returns false after a tip line, and
// the caller keeps the typed text.
bool ChatController::sendChatMsgTo(int channel, const std::string& receiverName, int64_t receiverId,
                                   const std::string& content) {
  const int64_t now = serverTime();
  // With a limit of 3000, a send at 10000 would block one at 12999 and let one at 13000 through.
  if (now - mState->lastSendTime < SEND_INTERVAL_LIMIT) {
    sendTipMsg(text("ChatSpeekFastTip"));
    return false;
  }
  mState->lastSendTime = now;
  xp::data::Chat chat;
  chat.set_channel(channel);
  if (channel == Constants::ChatChannel_Private) {
    // The receiver is found in a fixed order: a given id, then an id already known for the name,
    // then the bare name for the server to resolve. A given id is also stored for its name.
    if (receiverId != 0) {
      chat.set_receiver(receiverId);
      if (!receiverName.empty()) mState->privateTargets[receiverName] = receiverId;
    } else if (receiverName.empty()) {
      sendTipMsg(text("ChatPrivateNoTargetTip"));
      return false;
    } else if (const int64_t known = privateTarget(receiverName); known != 0) {
      chat.set_receiver(known);
    } else {
      chat.set_receivername(receiverName);
    }
  }
  chat.set_content(content);
  send(chat);
  return true;
}

// ---- the screen -----------------------------------------------------------

void ChatController::showLiaoTianView() {
  openView<view::LiaoTianView>(
      {.shown =
           [this](view::LiaoTianView& v) {
             v.setInputTextPrompt(text("ChatInputPrompt"));
             v.setInputPrivateNamePrompt(text("ChatPrivateInputPrompt"));
             v.setUnionChannelEnabled(false);
             v.clearText();
             // Each opening starts on the world channel, and the state must agree with what is
             // replayed, or onChannelChange would misjudge a click on a tab.
             mState->currentChannel = Constants::ChatChannel_World;
             replay(v, mState->currentChannel);
           },
       .built =
           [this](view::LiaoTianView& v) {
             connect(v.onBtnFaSong, [this] { onBtnFaSong(); });
             connect(v.onChannelChange, [this](int index) { onChannelChange(index); });
             connect(v.onTextLinkClick, [this](const std::string& link) { onTextLinkClick(link); });
           }});
}

void ChatController::showChannel(int channel) {
  if (auto* screen = onStage()) replay(*screen, channel);
}

// Rebuilds the screen from the history for one channel. Any channel but the private one hides the
// name field and forgets the target id, so a later private message can't go to a receiver picked
// before.
void ChatController::replay(view::LiaoTianView& screen, int channel) {
  if (channel == Constants::ChatChannel_Private) {
    screen.showPrivateNameInput(true);
  } else {
    screen.showPrivateNameInput(false);
    mState->privateTargetId = 0;
  }
  screen.clearText();
  // The world channel works as the full view, and every other channel also shows tips, so that a
  // refusal is seen where it happened.
  const bool everything =
      channel == Constants::ChatChannel_World || channel == Constants::ChatChannel_All;
  for (const Entry& entry : mState->history) {
    const int c = entry.message->channel();
    if (everything || c == channel || c == Constants::ChatChannel_Tip)
      screen.appendText(formatLine(*entry.message));
  }
}

void ChatController::onChannelChange(int index) {
  const int channel = channelOfTab(index);
  // A click on the current tab is ignored, which spares a replay and keeps a private target.
  if (channel == 0 || channel == mState->currentChannel) return;
  mState->currentChannel = channel;
  showChannel(channel);
}

void ChatController::onBtnFaSong() {
  auto* screen = onStage();
  if (!screen) return;
  const std::string typed = screen->sendText();
  // Counted in UTF-16 units, not bytes: a common Chinese character counts 1 and most emoji count
  // 2.
  const size_t length = platform::display::utf16Length(typed);
  if (length == 0 || length > MAX_MSG_LEN) return;
  // Compares the text as typed, before masking, with the last one that was sent.
  if (typed == mState->lastSentText) {
    sendTipMsg(text("ChatDuplicateTip"));
    return;
  }
  std::string receiverName;
  int64_t receiverId = 0;
  if (mState->currentChannel == Constants::ChatChannel_Private) {
    receiverName = screen->inputPrivateName();
    // The id picked by a name link goes along with the name field's content; sendChatMsgTo gives
    // the id precedence.
    receiverId = mState->privateTargetId;
  }
  const std::string masked = utils::SensitiveWordFilter::replaceSensitiveWord(typed);
  if (!sendChatMsgTo(mState->currentChannel, receiverName, receiverId, masked)) return;
  // Noted only after a successful send, so a message refused for haste can be tried again
  // unchanged.
  mState->lastSentText = typed;
  // The send may have run code that closed the screen.
  if (auto* still = onStage()) still->clearSendText();
}

void ChatController::onTextLinkClick(const std::string& link) {
  const ChatLink target = ChatLink::parse(link);
  // A link that doesn't yield both an id and a name is ignored.
  if (target.speaker == 0 || target.name.empty()) return;
  auto* screen = onStage();
  if (!screen) return;
  // Set before the replay, which keeps the target on the private channel and clears it on the
  // others.
  mState->privateTargetId = target.speaker;
  mState->currentChannel = Constants::ChatChannel_Private;
  showChannel(mState->currentChannel);
  // Filled in after showChannel has brought up the name field.
  screen->setInputPrivateName(target.name);
}

}  // namespace quorvel::controller
