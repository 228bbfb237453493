#include "client/view/system/BangZhuView.h"

#include "client/Constants.h"
#include "client/Game.h"
#include "client/utils/TextTable.h"
#include "client/view/system/ScrollingText.h"
#include "platform/ui/Label.h"

namespace quorvel::view {

BangZhuView::BangZhuView() : View("BangZhu") {
  mLayer = Constants::LayerUI2;
  setModal(true);
}

const ViewBindingsOf<BangZhuView>& BangZhuView::bindings() {
  static const ViewBindingsOf<BangZhuView> table{
      {"Tex_BangZhu", &BangZhuView::mTex_BangZhu},
  };
  return table;
}

void BangZhuView::initSubControls() {
  bindings().bind(*this, *control(), name);
  mTex_BangZhu = ScrollingText::replace(mTex_BangZhu);
  auto* game = Game::instance();
  if (game && game->textTable()) setContent(game->textTable()->getText("HelpContent"));
}

void BangZhuView::disposeSubControls() { bindings().clear(*this); }

void BangZhuView::setContent(const std::string& text) {
  if (mTex_BangZhu) mTex_BangZhu->setText(text);
}

std::string BangZhuView::content() const { return mTex_BangZhu ? mTex_BangZhu->text() : ""; }

}  // namespace quorvel::view
