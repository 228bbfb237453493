#pragma once
// One bonus row of the festival wheel, built from "Panel_TiaoMu1" of the
// layout "JieRiChouJiang": the bonus's icon (an item icon or a general's
// head), its name and count, the threshold of accumulated draws, the taken
// mark and the claim button; and its row renderer, which fills it from the
// row's entry and reports a claim with the row's threshold.
#include <functional>
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/ItemRenderer.h"

namespace platform::ui {
class Button;
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::event {

// What one bonus row shows.
struct JieRiChouJiangBonus {
  int times = 0;  // the threshold
  std::string name;
  int icon = 0;  // an item icon id, or a general's portrait number
  bool isGeneral = false;
  int count = 0;
  bool got = false;
  bool enable = false;
};

class JieRiChouJiangItem {
 public:
  static constexpr const char* PartName = "Panel_TiaoMu1";
  static constexpr const char* LayoutName = "JieRiChouJiang";
  JieRiChouJiangItem();
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }

  std::function<void()> onBtnGet;

  void setItem(const std::string& name, int icon, int count, bool got, bool enable);
  void setGeneral(const std::string& name, int figure, int count, bool got, bool enable);
  void setTimes(int times);
  void setIcon(int icon);
  void setGeneralIcon(int figure);
  void setBtnLingQuEnabled(bool enabled);
  void releaseResource();

  std::shared_ptr<platform::ui::Panel> mPanel_IconBG;
  std::shared_ptr<platform::ui::ImageLoader> mImg_WuPin;
  std::shared_ptr<platform::ui::ImageLoader> mImg_YiHuoDe;
  std::shared_ptr<platform::ui::Label> mLabel_TiaoMu3;
  std::shared_ptr<platform::ui::Label> mLabel_WuPinMing;
  std::shared_ptr<platform::ui::Label> mLabel_ShuLiang;
  std::shared_ptr<platform::ui::Button> mBtn_LingQu;
  static const ViewBindingsOf<JieRiChouJiangItem>& bindings();

 private:
  void setTexts(const std::string& name, int count, bool got, bool enable);
  std::shared_ptr<platform::display::Container> mRoot;
  platform::runtime::Scope mListeners;
};

class JieRiChouJiangItemRenderer : public platform::ui::ItemRenderer {
 public:
  // onClaim gets the row's threshold.
  explicit JieRiChouJiangItemRenderer(std::function<void(int times)> onClaim);
  const JieRiChouJiangItem& item() const { return mItem; }

 protected:
  void onDataSet() override;
  void onAddedToStage() override;
  void onRemovedFromStage() override;

 private:
  JieRiChouJiangItem mItem;
  std::function<void(int)> mOnClaim;
};

}  // namespace quorvel::view::event
