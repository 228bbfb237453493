#include "client/view/account/XieYiView.h"

#include "client/Game.h"
#include "client/utils/TextTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

namespace {
std::string text(const char* key) {
  auto* game = Game::instance();
  auto* texts = game ? game->textTable() : nullptr;
  return texts ? texts->getText(key) : std::string();
}
}  // namespace

XieYiView::XieYiView() : View("XieYi") {
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
}

const ViewBindingsOf<XieYiView>& XieYiView::bindings() {
  static const ViewBindingsOf<XieYiView> table{
      {"WuJiangQiangHua1", &XieYiView::mWuJiangQiangHua1},
      {"Textarea_XieYi", &XieYiView::mTextarea_XieYi},
  };
  return table;
}

void XieYiView::initSubControls() {
  bindings().bind(*this, *control(), name);
  if (!mWuJiangQiangHua1 || !mTextarea_XieYi) return;
  const auto& area = *mTextarea_XieYi;
  const auto box = area.localBounds();
  mScrollText = std::make_shared<platform::ui::TextArea>();
  mScrollText->name = "ScrollText_XieYi";
  mScrollText->x = area.x;
  mScrollText->y = area.y;
  mScrollText->setSize(box.width, box.height);
  mScrollText->setFormat(area.format());
  mScrollText->setWordWrap(true);
  mScrollText->setPadding(TextPadding);
  mScrollText->setText(text(TextKey));
  const int index = mWuJiangQiangHua1->getChildIndex(mTextarea_XieYi.get());
  mWuJiangQiangHua1->removeChild(mTextarea_XieYi);
  mWuJiangQiangHua1->addChildAt(mScrollText, index);
}

void XieYiView::disposeSubControls() {
  if (mScrollText) {
    mScrollText->removeFromParent(true);
    mScrollText.reset();
  }
  bindings().clear(*this);
}

}  // namespace quorvel::view
