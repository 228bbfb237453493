#pragma once
// The server's announcements: an xp.data.SystemMessage names a template of
// the table "systemMessage" and carries named parameters; the filled text
// goes to the places the template names, the main screen's message list (2)
// and the marquee "XiTongGongGao" (3, only while it is open). It keeps no
// state of its own.
//
// The template is the pack's markup; every parameter value is escaped and
// all places are filled in one pass, so a value can neither add markup nor
// fill another place. A text value longer than MaxValueChars is cut there
// with an ellipsis before it is escaped (traced, without the text): the
// pack's templates hold a few names, places and items, so a filled message
// stays within what the marquee crosses in a few seconds and what the list
// shows. The marquee shows the markup; the message list, which shows plain
// text, gets the text that the markup shows.
#include <optional>
#include <string>

#include "client/controller/Controller.h"
#include "client/xp/Messages.h"

namespace quorvel::utils {
class DataTable;
}

namespace quorvel::controller {

class SystemMessageController : public Controller {
 public:
  static constexpr int Position_MainMessage = 2;
  static constexpr int Position_Marquee = 3;
  // UTF-16 code units of a text value as it is put into a template: twice
  // the longest name a player or the pack gives.
  static constexpr size_t MaxValueChars = 64;

  explicit SystemMessageController(std::string name = "SystemMessage");
  ~SystemMessageController() override;

  // The filled text, or none when the message is dropped (name and value
  // lists of unequal length, or no template of its id).
  std::optional<std::string> formatMessage(const xp::data::SystemMessage& message) const;
  // The text a piece of markup shows, for places that show plain text.
  static std::string shownText(const std::string& markup);

 protected:
  void initEventWatcher() override;

 private:
  void onSystemMessage(const xp::data::SystemMessage& message);
  const utils::DataTable* data() const;
  void showMainMessage(const std::string& text);
};

}  // namespace quorvel::controller
