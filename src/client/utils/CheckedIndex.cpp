/*
 * Words the trace line for an index that checkedIndex has already refused.
 */
#include "client/utils/CheckedIndex.h"

#include "platform/runtime/Trace.h"

namespace quorvel::utils::detail {

void traceIndexOutside(std::string_view what, const std::string& index, IndexBase base,
                       size_t count) {
  // Index 2 in a one-cell "bag" counted from 1 gives: bag has no element 2 (1 element, counted
  // from 1).
  std::string line = "index outside: ";
  line.append(what)
      .append(" has no element ")
      .append(index)
      .append(" (")
      .append(std::to_string(count))
      .append(count == 1 ? " element" : " elements")
      .append(base == IndexBase::One ? ", counted from 1)" : ", counted from 0)");
  platform::runtime::trace(line);
}

}  // namespace quorvel::utils::detail
