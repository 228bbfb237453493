// The cfg tables from a damaged or modified "cfg" file: the table parser must
// never crash or hang, and every record it keeps is found again by its key.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/DataTable.h"

using quorvel::utils::AssetsLoader;
using quorvel::utils::DataTable;
using quorvel::utils::Value;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto store = std::make_shared<AssetsLoader>();
  qvfuzz::loadAsFile(store->assets(), "cfg.txt", data, size);
  // The start-up store as the client's init reads it.
  DataTable tables("cfg", *store);
  if (store->getByteArray("cfg")) std::abort();  // read once, then let go
  for (const char* name :
       {"effectAudio", "systemMessage", "city", "initValue", "cashGift", "sample", ""}) {
    const DataTable::Table* table = tables.getTable(name);
    if (!table) continue;
    for (const auto& [key, record] : *table) {
      if (tables.getRecord(name, Value(key)) != &record) std::abort();
      (void)record.toString();
    }
  }
  return 0;
}
