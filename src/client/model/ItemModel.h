#pragma once
// One item, or a bare model given a template id to serve as the display
// record of that template. Until the bag is built only the template's side
// is here: its id, its count and its name.
#include <cstdint>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class ItemModel : public Model {
 public:
  static constexpr Key<int> Tid{"tid"};
  static constexpr Key<int> Pile{"pile"};

  explicit ItemModel(std::string name = {});

  int tid() const { return get(Tid); }
  void setTid(int v) { set(Tid, v); }
  int pile() const { return get(Pile); }
  void setPile(int v) { set(Pile, v); }
  std::string itemName() const { return templateName(tid()); }
  // The template's "icon" and "quality"; 0 without a record.
  int icon() const { return templateNumber(tid(), "icon"); }
  int quality() const { return templateNumber(tid(), "quality"); }

  // The "name" of the template's record, looked up by the id's range in the
  // tables "equip", "gem", "skill" or "item"; empty without a record.
  static std::string templateName(int tid);
  static int templateNumber(int tid, const char* field);
  // The table holding the template's record by its id's range; null outside them.
  static const char* templateTable(int tid);
};

}  // namespace quorvel::model
