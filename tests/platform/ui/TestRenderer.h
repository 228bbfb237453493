#pragma once
// A list row for tests: a 150 x 20 quad that counts what the list does to it.
#include <memory>

#include "platform/display/Quad.h"
#include "platform/ui/ItemRenderer.h"

namespace uitest {

class TestRenderer : public platform::ui::ItemRenderer {
 public:
  TestRenderer() { addChild(std::make_shared<platform::display::Quad>(150, 20)); }
  int value() const {
    const int* v = dataAs<int>();
    return v ? *v : -1;
  }
  int sets = 0, clears = 0, onStage = 0;

 protected:
  void onDataSet() override { ++sets; }
  void onDataCleared() override { ++clears; }
  void onAddedToStage() override { ++onStage; }
  void onRemovedFromStage() override { --onStage; }
};

}  // namespace uitest
