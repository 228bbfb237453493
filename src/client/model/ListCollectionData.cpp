/*
 * Translates the collection's events into list change notices, each with a kind and an index.
 * CHANGE gets no listener: it follows events already passed on and would announce the same edit
 * twice.
 */
#include "client/model/ListCollectionData.h"

#include "client/utils/Value.h"

namespace quorvel::model {

using platform::ui::ListChangeKind;

ListCollectionData::ListCollectionData(std::shared_ptr<ListCollection> collection)
    : mCollection(collection ? std::move(collection) : std::make_shared<ListCollection>(nullptr)) {
  auto pass = [this](const char* type, ListChangeKind kind) {
    mScope += mCollection->addEventListener(type, [this, kind](platform::display::Event& e) {
      const auto* index = e.dataAs<utils::Value>();
      // UPDATE_ALL carries no data, so its index is given as 0.
      notify({kind, index ? static_cast<size_t>(index->asInt()) : 0});
    });
  };
  pass(ListCollection::ADD_ITEM, ListChangeKind::Add);
  pass(ListCollection::REMOVE_ITEM, ListChangeKind::Remove);
  pass(ListCollection::REPLACE_ITEM, ListChangeKind::Replace);
  pass(ListCollection::UPDATE_ITEM, ListChangeKind::Update);
  pass(ListCollection::UPDATE_ALL, ListChangeKind::UpdateAll);
}

std::any ListCollectionData::itemAt(size_t index) const {
  // Outside the list the any is empty; a null item inside it comes back as an any holding a null
  // pointer.
  if (index >= mCollection->length()) return {};
  return mCollection->getItemAt(index);
}

}  // namespace quorvel::model
