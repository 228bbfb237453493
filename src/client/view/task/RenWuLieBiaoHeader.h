#pragma once
// A group header of the task list: the panel "Panel_Title" of the layout
// "RenWuLieBiao", whose picture names the main or the branch tasks.
#include <memory>

#include "platform/display/Container.h"

namespace quorvel::view::task {

class RenWuLieBiaoHeader {
 public:
  static constexpr const char* LayoutName = "RenWuLieBiao";
  static constexpr const char* PartName = "Panel_Title";
  static constexpr const char* MainTexture = "Text_24pt_ZhuXianRenWu";
  static constexpr const char* BranchTexture = "Text_24pt_ZhiXianRenWu";

  RenWuLieBiaoHeader();
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  bool isMainTask() const { return mMain; }
  void setMainTask(bool main);
  // The texture the title shows now.
  const std::string& titleTexture() const { return mTexture; }

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  bool mMain = false;
  std::string mTexture;
};

}  // namespace quorvel::view::task
