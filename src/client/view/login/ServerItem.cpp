#include "client/view/login/ServerItem.h"

#include "client/utils/LayoutGlue.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Label.h"
#include "platform/ui/Radio.h"

namespace quorvel::view::login {

namespace {
constexpr double kRecheckDelay = 0.01;

// Green for the first type or status, red for the others, at the layout's size.
void showColoured(platform::ui::Label* label, const std::string& value, bool first) {
  if (!label) return;
  if (auto f = platform::display::TextFormatRegistry::shared().find(first ? "绿-24" : "红-24")) {
    platform::display::TextFormat format = label->format();
    format.color = f->color;
    label->setFormat(format);
  }
  label->setText(value);
}
}  // namespace

const ViewBindingsOf<ServerItem>& ServerItem::bindings() {
  static const ViewBindingsOf<ServerItem> table{
      {"Btn_FuWuQiXuanZe1", &ServerItem::mBtn_FuWuQiXuanZe1},
      {"Lab_XinFuTuiJian", &ServerItem::mLab_XinFuTuiJian},
      {"Lab_FuWuQiZhuangTai", &ServerItem::mLab_FuWuQiZhuangTai},
  };
  return table;
}

ServerItem::ServerItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("server tile: no layout ") + LayoutName);
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  // The part stands hidden in the screen's own tree; a tile shows.
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  // The whole tile is the row's target: the list selects it.
  if (mBtn_FuWuQiXuanZe1) mBtn_FuWuQiXuanZe1->touchable = false;
  if (mLab_XinFuTuiJian) mLab_XinFuTuiJian->touchable = false;
  // A radio button redrawn by its list while off the stage can show a stale
  // state; the selection is set again each time the tile comes back.
  mScope += mRoot->addEventListener(platform::display::EVENT_ADDED_TO_STAGE, [this](auto&) {
    auto* display = platform::display::DisplayFramework::current();
    if (!display) return;
    mScope += display->scheduler().delayCall(kRecheckDelay, [this] {
      if (mBtn_FuWuQiXuanZe1) {
        mBtn_FuWuQiXuanZe1->setSelected(mIsSelected);
        mBtn_FuWuQiXuanZe1->invalidate();
      }
    });
  });
}

void ServerItem::setServerName(const std::string& name) {
  if (mBtn_FuWuQiXuanZe1) mBtn_FuWuQiXuanZe1->setLabel(name);
}

void ServerItem::setServerType(const std::string& type, bool first) {
  showColoured(mLab_XinFuTuiJian.get(), type, first);
}

void ServerItem::setServerStatus(const std::string& status, bool first) {
  showColoured(mLab_FuWuQiZhuangTai.get(), status, first);
}

void ServerItem::setCheck(bool selected) {
  mIsSelected = selected;
  if (mBtn_FuWuQiXuanZe1) mBtn_FuWuQiXuanZe1->setSelected(selected);
}

}  // namespace quorvel::view::login
