#pragma once
// The inlay screen's list cells, built from the part "BaoGuoGeZiHeCheng" of
// the layouts "XiangQianZhuangBeiHeZi" (equipment, with its owner) and
// "XiangQianBaoShiHeZi" (gem stacks): icon, name, count, stars, main
// attribute; a candidate gem is dimmed.
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::model {
class ItemModel;
}

namespace quorvel::view::item {

class XiangQianGeZi {
 public:
  static constexpr const char* PartName = "BaoGuoGeZiHeCheng";
  explicit XiangQianGeZi(const char* layoutName);
  virtual ~XiangQianGeZi() = default;

  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  void show(const model::ItemModel* item);
  void setGeneralName(const std::string& name);
  void setLock(bool lock);
  void setSelected(bool selected);

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  bool mSelected = false;
};

class XiangQianZhuangBeiGeZi : public XiangQianGeZi {
 public:
  static constexpr const char* LayoutName = "XiangQianZhuangBeiHeZi";
  XiangQianZhuangBeiGeZi() : XiangQianGeZi(LayoutName) {}
};

class XiangQianBaoShiGeZi : public XiangQianGeZi {
 public:
  static constexpr const char* LayoutName = "XiangQianBaoShiHeZi";
  XiangQianBaoShiGeZi() : XiangQianGeZi(LayoutName) {}
};

// The equipment row: its owner's name, or notEquip when nobody wears it.
class XiangQianZhuangBeiGeZiRenderer : public platform::ui::ItemRenderer {
 public:
  explicit XiangQianZhuangBeiGeZiRenderer(std::string notEquip);

 protected:
  void onDataSet() override;
  void onSelectionChanged() override { mCell.setSelected(selected()); }

 private:
  std::string mNotEquip;
  XiangQianZhuangBeiGeZi mCell;
};

// The gem row: dimmed while the stack is a candidate.
class XiangQianBaoShiGeZiRenderer : public platform::ui::ItemRenderer {
 public:
  XiangQianBaoShiGeZiRenderer();
  bool locked() const { return mLocked; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override { mCell.setSelected(selected()); }

 private:
  XiangQianBaoShiGeZi mCell;
  bool mLocked = false;
};

}  // namespace quorvel::view::item
