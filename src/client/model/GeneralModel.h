#pragma once
// One general, or a bare model given a template id to serve as the display
// record of that template (the table "general"). Until the generals are
// built only the template's side is here.
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class GeneralModel : public Model {
 public:
  static constexpr Key<int> Tid{"tid"};

  explicit GeneralModel(std::string name = {});

  int tid() const { return get(Tid); }
  void setTid(int v) { set(Tid, v); }

  // From the template record: "ERROR", 1, 1 without one.
  std::string generalName() const;
  int figure() const;
  int quality() const;
  // "commonHead_" and the figure in three digits.
  std::string iconName() const;

 private:
  const Value* templateRecord() const;
};

}  // namespace quorvel::model
