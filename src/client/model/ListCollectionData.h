#pragma once
// A ListCollection seen as the list data that list controls show. Items are
// the collection's own (ListCollection::Item in the std::any); every signal
// of the collection is passed on with its index.
#include <memory>

#include "client/model/ListCollection.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/ListData.h"

namespace quorvel::model {

class ListCollectionData : public platform::ui::ListData {
 public:
  explicit ListCollectionData(std::shared_ptr<ListCollection> collection);

  size_t length() const override { return mCollection->length(); }
  std::any itemAt(size_t index) const override;
  const std::shared_ptr<ListCollection>& collection() const { return mCollection; }

 private:
  std::shared_ptr<ListCollection> mCollection;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::model
