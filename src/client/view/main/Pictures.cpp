/*
 * Builds picture names from numeric ids and applies theme formats by name. The ids are padded with
 * zeros to a fixed width, so figure 7 gives "commonHead_007".
 */
#include "client/view/main/Pictures.h"

#include "client/Constants.h"
#include "client/utils/StringFomart.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Label.h"

namespace quorvel::view::main {

std::string kingHeadName(int kingdom) {
  switch (kingdom) {
    case Constants::KINGDOM_WEI:
      return "commonHead_010";
    case Constants::KINGDOM_SHU:
      return "commonHead_001";
    case Constants::KINGDOM_WU:
      return "commonHead_019";
    default:
      return "commonHead_000";
  }
}

std::string generalHeadName(int figure) {
  return "commonHead_" + utils::StringFomart::intToString(figure, 3);
}

std::string generalSmallHeadName(int figure) {
  return "uiHead_" + utils::StringFomart::intToString(figure, 3);
}

// The two special ids are tested before the padding, which is meant for ordinary ids: 12 gives
// "Icon_item_0012_112x112".
std::string itemIconName(int icon) {
  if (icon == Constants::ItemIcon_Gold) return "Icon_gold_56x56";
  if (icon == Constants::ItemIcon_Null) return {};
  return "Icon_item_" + utils::StringFomart::intToString(icon, 4) + "_112x112";
}

// An unknown name leaves the label in the format it had and writes a trace line, so a missing
// theme entry shows up in the log.
void setNamedFormat(platform::ui::Label& label, const std::string& name) {
  if (auto format = platform::display::TextFormatRegistry::shared().find(name))
    label.setFormat(*format);
  else
    platform::runtime::trace("no text format \"" + name + "\"");
}

}  // namespace quorvel::view::main
