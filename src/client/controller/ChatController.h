#pragma once
// Chat: the world channel and private lines to one named lord, sent and
// received as xp.data.Chat; a history of the last 50 lines over every
// channel, each kept as its rich-text line and the message it came from;
// local tip and system lines that are never sent; and the chat screen
// "LiaoTian" it opens and feeds. The history, the last sent text, the time
// of the last send and the private targets live for the whole run, through
// restarts.
//
// Every line is markup that this controller writes: speakers' names and
// texts are escaped, and the name in a speaker's link is percent-encoded
// (ChatLink), so no player can fake a line, a speaker or a link.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/controller/Controller.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Scope.h"

namespace quorvel::model {
class SystemModel;
}
namespace quorvel::utils {
class TextTable;
}
namespace quorvel::view {
class LiaoTianView;
class ViewManager;
}  // namespace quorvel::view

namespace quorvel::controller {

class ChatController : public Controller {
 public:
  static constexpr size_t MAX_MSG_LEN = 140;
  static constexpr size_t MAX_MSG_NUM = 50;
  static constexpr int64_t SEND_INTERVAL_LIMIT = 5000;

  // What is left empty comes from the game root.
  struct Links {
    std::function<bool(const google::protobuf::Message&)> send;
    // Whose server time the 5 s limit is measured in.
    std::shared_ptr<model::SystemModel> system;
    view::ViewManager* views = nullptr;
    const utils::TextTable* texts = nullptr;
    // Makes the main screen's chat button blink; by default the left menu's
    // when it is on stage.
    std::function<void()> blinkChatButton;
  };

  struct Entry {
    std::string line;
    std::shared_ptr<const xp::data::Chat> message;
  };

  explicit ChatController(std::string name = "Chat");
  ~ChatController() override;

  void setLinks(Links links) { mLinks = std::move(links); }

  void showLiaoTianView();
  // Applies the 5 s limit and the private-target rules; sends the text as
  // given. False when nothing was sent.
  bool sendChatMsgTo(int channel, const std::string& receiverName, int64_t receiverId,
                     const std::string& text);
  bool sendWorldMsg(const std::string& text);
  // Local lines of the system and the tip channel; nothing is sent.
  void sendSystemMsg(const std::string& text);
  void sendTipMsg(const std::string& text);
  // Replays the history's lines of the channel on the open screen.
  void showChannel(int channel);

  // The rich-text line of a message; remembers a receiver's name and id.
  std::string formatLine(const xp::data::Chat& message);

  const std::deque<Entry>& history() const { return mHistory; }
  int currentChannel() const { return mCurrentChannel; }
  int64_t privateTargetId() const { return mPrivateTargetId; }
  // The lord id last known for a name, 0 when none.
  int64_t privateTarget(const std::string& name) const;
  // The open chat screen, null while it is closed.
  std::shared_ptr<view::LiaoTianView> liaoTianView() const { return mLiaoTianView.lock(); }

  // The screen's callbacks (public for the automation and the tests).
  void onBtnFaSong();
  void onChannelChange(int index);
  void onTextLinkClick(const std::string& link);

 protected:
  void initEventWatcher() override;

 private:
  void onChat(const std::shared_ptr<const xp::data::Chat>& message);
  void addNewLine(std::shared_ptr<const xp::data::Chat> message);
  void addLocalLine(int channel, const std::string& text);
  void blinkChatButton();
  bool send(const google::protobuf::Message& message);
  int64_t serverTime() const;
  view::ViewManager* views() const;
  const std::string& text(const char* key) const;

  Links mLinks;
  std::deque<Entry> mHistory;
  int mCurrentChannel;
  std::string mLastSentText;
  int64_t mLastSendTime = 0;
  int64_t mPrivateTargetId = 0;
  std::map<std::string, int64_t> mPrivateTargets;
  std::weak_ptr<view::LiaoTianView> mLiaoTianView;
  // The screen's callbacks: not renewed by reset, so a screen open across a
  // restart still reports its closing.
  platform::runtime::Scope mViewScope;
};

}  // namespace quorvel::controller
