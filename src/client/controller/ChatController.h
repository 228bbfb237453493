#pragma once
// Chat: the world channel and private lines to one named lord, sent and
// received as xp.data.Chat; a history of the last 50 lines over every
// channel, each kept as its rich-text line and the message it came from;
// local tip and system lines that are never sent; and the chat screen
// "LiaoTian" it opens and feeds. The history, the last sent text, the time
// of the last send and the private targets belong to the session: a restart
// starts them over.
//
// Every line is markup that this controller writes: speakers' names and
// texts are escaped, and the name in a speaker's link is percent-encoded
// (ChatLink), so no player can fake a line, a speaker or a link. A received
// message's content and names are cut to what the screen shows before the
// line is made, so the cut never falls inside the line's own markup.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "client/Constants.h"
#include "client/controller/Controller.h"
#include "client/xp/Messages.h"

namespace quorvel::view {
class LiaoTianView;
}

namespace quorvel::controller {

class ChatController : public Controller {
 public:
  static constexpr size_t MAX_MSG_LEN = 140;
  // What a received line shows, in the units of MAX_MSG_LEN: longer content
  // is cut there with an ellipsis, as is a speaker's or a receiver's name
  // longer than MAX_NAME_LEN. Twice what a player may write, so that every
  // line a player could send shows whole; a longer one comes from no player
  // and would only cost the screen its layout.
  static constexpr size_t MAX_SHOWN_MSG_LEN = 2 * MAX_MSG_LEN;
  static constexpr size_t MAX_NAME_LEN = 32;
  static constexpr size_t MAX_MSG_NUM = 50;
  static constexpr int64_t SEND_INTERVAL_LIMIT = 5000;

  struct Entry {
    std::string line;
    std::shared_ptr<const xp::data::Chat> message;
  };

  explicit ChatController(std::string name = "Chat");
  ~ChatController() override;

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

  const std::deque<Entry>& history() const { return mState->history; }
  int currentChannel() const { return mState->currentChannel; }
  int64_t privateTargetId() const { return mState->privateTargetId; }
  // The lord id last known for a name, 0 when none.
  int64_t privateTarget(const std::string& name) const;
  // The screen's callbacks (public for the automation and the tests).
  void onBtnFaSong();
  void onChannelChange(int index);
  void onTextLinkClick(const std::string& link);

 protected:
  void initEventWatcher() override;

 private:
  struct Session {
    std::deque<Entry> history;
    int currentChannel = Constants::ChatChannel_World;
    std::string lastSentText;
    int64_t lastSendTime = 0;
    int64_t privateTargetId = 0;
    std::map<std::string, int64_t> privateTargets;
  };

  void onChat(const std::shared_ptr<const xp::data::Chat>& message);
  void addNewLine(std::shared_ptr<const xp::data::Chat> message);
  void addLocalLine(int channel, const std::string& text);
  void blinkChatButton();
  void replay(view::LiaoTianView& screen, int channel);
  int64_t serverTime() const;
  const std::string& text(const char* key) const;
  // The chat screen while it is on the stage, else null.
  view::LiaoTianView* onStage() const;

  PerSession<Session> mState{this};
};

}  // namespace quorvel::controller
