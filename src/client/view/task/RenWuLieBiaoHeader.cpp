/*
 * Builds the title panel of a task group and switches its picture between two textures. If the
 * part cannot be built, an empty sprite takes its place, so the row still has an object to add and
 * setMainTask merely finds no title in it.
 */
#include "client/view/task/RenWuLieBiaoHeader.h"

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::view::task {

RenWuLieBiaoHeader::RenWuLieBiaoHeader() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) {
    platform::runtime::trace(std::string("task list header: no part ") + PartName + " in " +
                             LayoutName);
    mRoot = std::make_shared<platform::display::Sprite>();
  }
  // Placed by its row, not where the layout keeps it.
  mRoot->x = 0;
  mRoot->y = 0;
  mRoot->touchable = false;
  // Needs mRoot to be set, since the title is looked up inside it.
  setMainTask(true);
}

void RenWuLieBiaoHeader::setMainTask(bool main) {
  mMain = main;
  // Recorded before the title is looked up, so titleTexture tells the wanted name even when there
  // is no picture to change.
  mTexture = main ? MainTexture : BranchTexture;
  auto title =
      std::dynamic_pointer_cast<platform::ui::ImageLoader>(mRoot->getChildByName("Img_TitleText"));
  if (!title) return;
  title->setSourceName(mTexture);
  if (View::host()) title->setSource(View::host()->getTexture(mTexture));
}

}  // namespace quorvel::view::task
