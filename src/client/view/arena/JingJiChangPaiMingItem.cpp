/*
 * Builds a top-ten row from one part of a layout and writes rank, name and power into it. The
 * constructor gets the part from the view host and binds its named controls to the members; the
 * setters skip a control that is null.
 */
#include "client/view/arena/JingJiChangPaiMingItem.h"

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"

namespace quorvel::view::arena {

const ViewBindingsOf<JingJiChangPaiMingItem>& JingJiChangPaiMingItem::bindings() {
  using I = JingJiChangPaiMingItem;
  static const ViewBindingsOf<I> table{
      {"Img_Jiang", &I::mImg_Jiang},
      {"Lab_No", &I::mLab_No},
      {"Lab_PaiMing", &I::mLab_PaiMing},
      {"Lab_ZhanLi", &I::mLab_ZhanLi},
  };
  return table;
}

JingJiChangPaiMingItem::JingJiChangPaiMingItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("top-ten row: no layout ") + LayoutName);
  // An empty sprite stands in when there is no host or no layout, so displayObject() is not null
  // and bind has a root to work on.
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  mRoot->visible = true;
  bindings().bind(*this, *mRoot, PartName);
  mRoot->touchable = false;
  if (mImg_Jiang) mImg_Jiang->setSourceName("");
}

void JingJiChangPaiMingItem::setRank(int rank) {
  if (mLab_No) mLab_No->setText("No." + std::to_string(rank));
  // Rank 2 gives "Icon_JiangPai_2"; rank 4, or the 0 of an empty row, gives an empty name, which
  // replaces the medal of an earlier rank.
  if (mImg_Jiang)
    mImg_Jiang->setSourceName(rank >= 1 && rank <= 3 ? "Icon_JiangPai_" + std::to_string(rank)
                                                     : std::string());
}
void JingJiChangPaiMingItem::setKingName(const std::string& name) {
  if (mLab_PaiMing) mLab_PaiMing->setText(name);
}
void JingJiChangPaiMingItem::setPower(int power) {
  if (mLab_ZhanLi) mLab_ZhanLi->setText(std::to_string(power));
}

}  // namespace quorvel::view::arena
