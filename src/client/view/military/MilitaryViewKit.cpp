/*
 * Formats the level texts, head image names and label formats that the general screens share, so
 * each is spelled in one place.
 */
#include "client/view/military/MilitaryViewKit.h"

#include "client/utils/StringFomart.h"
#include "platform/display/text/TextFormatRegistry.h"

namespace quorvel::view::military {

void setTextFormat(platform::ui::Label& label, const char* formatName) {
  if (auto f = platform::display::TextFormatRegistry::shared().find(formatName))
    label.setFormat(*f);
}

void showGeneralHead(platform::ui::ImageLoader& image, int figure) {
  // Padding keeps the name at one length: figure 7 gives commonHead_007.
  image.setSourceName("commonHead_" + utils::StringFomart::intToString(figure, 3));
}

std::string levelText(int level) { return "lv." + std::to_string(level); }

}  // namespace quorvel::view::military
