#include "client/controller/ChatController.h"

#include "client/Constants.h"
#include "client/Game.h"
#include "client/controller/ChatLink.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/net/XNet.h"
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
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

struct ChannelStyle {
  const char* labelKey;  // null: no label
  const char* color;
};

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

ChatController::ChatController(std::string name)
    : Controller(std::move(name)), mCurrentChannel(Constants::ChatChannel_World) {}

ChatController::~ChatController() = default;

void ChatController::initEventWatcher() {
  watch<xp::data::Chat>([this](const xp::data::Chat&, const xp::ProtoEvent& e) {
    onChat(std::static_pointer_cast<const xp::data::Chat>(e.messagePtr()));
  });
}

// ---- links ----------------------------------------------------------------

bool ChatController::send(const google::protobuf::Message& message) {
  if (mLinks.send) return mLinks.send(message);
  auto* game = Game::instance();
  if (game && game->session()) return game->session()->send(message);
  trace("chat: no session; " + message.GetDescriptor()->full_name() + " not sent");
  return false;
}

int64_t ChatController::serverTime() const {
  if (mLinks.system) return mLinks.system->serverTime();
  auto* game = Game::instance();
  if (game && game->modelManager())
    if (auto system = game->modelManager()->systemModel()) return system->serverTime();
  return platform::runtime::Runtime::current().clock().epochMs();
}

view::ViewManager* ChatController::views() const {
  if (mLinks.views) return mLinks.views;
  auto* game = Game::instance();
  return game ? game->viewManager() : nullptr;
}

const std::string& ChatController::text(const char* key) const {
  const utils::TextTable* texts = mLinks.texts;
  if (!texts)
    if (auto* game = Game::instance()) texts = game->textTable();
  if (texts) return texts->getText(key);
  static const std::string missing = utils::TextTable::ERR_TEXT_KEY;
  return missing;
}

void ChatController::blinkChatButton() {
  if (mLinks.blinkChatButton) {
    mLinks.blinkChatButton();
    return;
  }
  auto* manager = views();
  if (!manager) return;
  auto onStage = manager->getInStageView("MainLeftMenu");
  if (!onStage) return;
  if (auto menu = std::dynamic_pointer_cast<view::MainLeftMenuView>(onStage))
    menu->setChatBtnBlink(true);
  else
    trace("chat: the screen on stage as MainLeftMenu is not the left menu; no blink");
}

int64_t ChatController::privateTarget(const std::string& name) const {
  auto it = mPrivateTargets.find(name);
  return it == mPrivateTargets.end() ? 0 : it->second;
}

// ---- lines ----------------------------------------------------------------

std::string ChatController::formatLine(const xp::data::Chat& message) {
  const ChannelStyle style = channelStyle(message.channel());
  const std::string label = style.labelKey ? text(style.labelKey) : std::string();
  if (message.has_receivername() && message.has_receiver())
    mPrivateTargets[message.receivername()] = message.receiver();

  const std::string speakerName = escapeHtml(oneLine(message.speakername()));
  const std::string speakerText =
      message.has_speaker() ? utils::StringFomart::formatString(label, speakerName) : std::string();
  std::string prefix;
  if (!message.speakername().empty() && !speakerText.empty()) {
    const std::string link = ChatLink::make(message.speaker(), message.speakername());
    prefix = "<a href='event:" + escapeHtml(link) + "'>" + speakerText + "</a>" + text("Colon");
  } else if (!label.empty()) {
    prefix = label + text("Colon");
  }
  const std::string body =
      escapeHtml(utils::SensitiveWordFilter::replaceSensitiveWord(oneLine(message.content())));
  return std::string("<font color='") + style.color + "'>" + prefix + body + "</font>";
}

void ChatController::addNewLine(std::shared_ptr<const xp::data::Chat> message) {
  Entry entry{formatLine(*message), std::move(message)};
  auto screen = liaoTianView();
  if (mHistory.size() >= MAX_MSG_NUM) {
    mHistory.pop_front();
    if (screen) screen->removeFirstLine();
  }
  mHistory.push_back(entry);
  if (screen) screen->appendText(entry.line);
}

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
  addNewLine(message);
  if (!liaoTianView()) blinkChatButton();
}

// ---- sending --------------------------------------------------------------

bool ChatController::sendWorldMsg(const std::string& content) {
  return sendChatMsgTo(Constants::ChatChannel_World, {}, 0, content);
}

bool ChatController::sendChatMsgTo(int channel, const std::string& receiverName, int64_t receiverId,
                                   const std::string& content) {
  const int64_t now = serverTime();
  if (now - mLastSendTime < SEND_INTERVAL_LIMIT) {
    sendTipMsg(text("ChatSpeekFastTip"));
    return false;
  }
  mLastSendTime = now;
  xp::data::Chat chat;
  chat.set_channel(channel);
  if (channel == Constants::ChatChannel_Private) {
    if (receiverId != 0) {
      chat.set_receiver(receiverId);
      if (!receiverName.empty()) mPrivateTargets[receiverName] = receiverId;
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
  auto* manager = views();
  if (!manager) {
    trace("chat: no screen manager; the chat screen does not open");
    return;
  }
  auto built = mViewScope.guard([this](view::View& v) {
    auto* screen = dynamic_cast<view::LiaoTianView*>(&v);
    if (!screen) return;
    screen->onBtnFaSong = mViewScope.guard([this] { onBtnFaSong(); });
    screen->onChannelChange = mViewScope.guard([this](int index) { onChannelChange(index); });
    screen->onTextLinkClick =
        mViewScope.guard([this](const std::string& link) { onTextLinkClick(link); });
  });
  auto shown = mViewScope.guard([this](view::View& v) {
    auto screen = std::dynamic_pointer_cast<view::LiaoTianView>(v.shared_from_this());
    if (!screen) return;
    mLiaoTianView = screen;
    screen->setInputTextPrompt(text("ChatInputPrompt"));
    screen->setInputPrivateNamePrompt(text("ChatPrivateInputPrompt"));
    screen->setUnionChannelEnabled(false);
    screen->clearText();
    mCurrentChannel = Constants::ChatChannel_World;
    showChannel(mCurrentChannel);
  });
  auto closed = mViewScope.guard([this](view::View&) { mLiaoTianView.reset(); });
  manager->openView("LiaoTian", shown, built, closed);
}

void ChatController::showChannel(int channel) {
  auto screen = liaoTianView();
  if (!screen) return;
  if (channel == Constants::ChatChannel_Private) {
    screen->showPrivateNameInput(true);
  } else {
    screen->showPrivateNameInput(false);
    mPrivateTargetId = 0;
  }
  screen->clearText();
  const bool everything =
      channel == Constants::ChatChannel_World || channel == Constants::ChatChannel_All;
  for (const Entry& entry : mHistory) {
    const int c = entry.message->channel();
    if (everything || c == channel || c == Constants::ChatChannel_Tip)
      screen->appendText(formatLine(*entry.message));
  }
}

void ChatController::onChannelChange(int index) {
  const int channel = channelOfTab(index);
  if (channel == 0 || channel == mCurrentChannel) return;
  mCurrentChannel = channel;
  showChannel(channel);
}

void ChatController::onBtnFaSong() {
  auto screen = liaoTianView();
  if (!screen) return;
  const std::string typed = screen->sendText();
  const size_t length = platform::display::utf16Length(typed);
  if (length == 0 || length > MAX_MSG_LEN) return;
  if (typed == mLastSentText) {
    sendTipMsg(text("ChatDuplicateTip"));
    return;
  }
  std::string receiverName;
  int64_t receiverId = 0;
  if (mCurrentChannel == Constants::ChatChannel_Private) {
    receiverName = screen->inputPrivateName();
    receiverId = mPrivateTargetId;
  }
  const std::string masked = utils::SensitiveWordFilter::replaceSensitiveWord(typed);
  if (!sendChatMsgTo(mCurrentChannel, receiverName, receiverId, masked)) return;
  mLastSentText = typed;
  // The send may have run code that closed the screen.
  if (auto still = liaoTianView()) still->clearSendText();
}

void ChatController::onTextLinkClick(const std::string& link) {
  const ChatLink target = ChatLink::parse(link);
  if (target.speaker == 0 || target.name.empty()) return;
  auto screen = liaoTianView();
  if (!screen) return;
  mPrivateTargetId = target.speaker;
  mCurrentChannel = Constants::ChatChannel_Private;
  showChannel(mCurrentChannel);
  screen->setInputPrivateName(target.name);
}

}  // namespace quorvel::controller
