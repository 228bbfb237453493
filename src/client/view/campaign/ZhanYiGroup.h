#pragma once
// One stage of the stage screen, inside its panel "Panel_GuanqiaN": the
// stage button with the skin and frame of its type, the name and up to
// three stars. Its button reports the stage's index.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::campaign {

class ZhanYiGroup {
 public:
  struct Look {
    const char* skin;
    double x, y, width, height;
  };
  // The look of button types 1 to 10; null for any other type.
  static const Look* look(int btnType);

  ZhanYiGroup(int index, std::shared_ptr<platform::ui::Panel> panel);
  int index() const { return mIndex; }
  const std::shared_ptr<platform::ui::Button>& button() const { return mButton; }
  std::function<void(int)> onBtnGuanqia;

  void setZhanYiName(const std::string& name);
  void setStar(int star);
  // Any other type than 1 to 10 keeps the skin and frame shown.
  void setBtnType(int type);
  int btnType() const { return mType; }
  void setEnabled(bool enabled);

 private:
  int mIndex;
  int mType = 0;
  std::shared_ptr<platform::ui::Panel> mPanel;
  std::shared_ptr<platform::ui::Button> mButton;
  std::shared_ptr<platform::ui::Label> mName;
  std::shared_ptr<platform::ui::ImageLoader> mStars[3];
};

}  // namespace quorvel::view::campaign
