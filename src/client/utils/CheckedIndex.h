#pragma once
// Indexes that the server sends (a bag cell, a stage, a slot, a position in
// a list it pushed) are checked against what they index before use. Outside
// it, one trace line names what was indexed and the index, and the caller
// gets nothing, so it skips the action instead of reading past the end.
//
// Works on anything with size() and operator[]: std::vector, a protobuf
// repeated field, a Value list, a table column's list, a row of cells.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quorvel::utils {

// Where the sender's count starts: the wire counts some lists from 1 (bag
// cells, campaign stages) and others from 0.
enum class IndexBase { Zero = 0, One = 1 };

namespace detail {
void traceIndexOutside(std::string_view what, const std::string& index, IndexBase base,
                       size_t count);
}  // namespace detail

// The 0-based position of `index` among `count` elements, or nothing (one
// trace line) when it is outside them.
template <typename I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) std::optional<size_t> checkedIndex(
    I index, IndexBase base, size_t count, std::string_view what) {
  const auto first = static_cast<int>(base);
  // In the caller's own type first: no cast of the index can wrap it into
  // the range.
  if (std::cmp_greater_equal(index, first) && std::cmp_less(index - first, count))
    return static_cast<size_t>(index - first);
  detail::traceIndexOutside(what, std::to_string(index), base, count);
  return std::nullopt;
}

// The element of the list at the server's index, or null (one trace line)
// when the index is outside the list. The pointer is the list's own
// element: valid while the list is not changed.
template <typename List, typename I>
requires(std::is_integral_v<I> &&
         !std::is_same_v<I, bool>) auto checkedElement(List& list, I index, IndexBase base,
                                                       std::string_view what)
    -> std::remove_reference_t<decltype(list[0])>* {
  const std::optional<size_t> at =
      checkedIndex(index, base, static_cast<size_t>(list.size()), what);
  if (!at) return nullptr;
  return &list[static_cast<decltype(list.size())>(*at)];
}
// Not of a temporary list: the pointer would outlive it.
template <typename List, typename I>
void checkedElement(const List&& list, I index, IndexBase base, std::string_view what) = delete;

}  // namespace quorvel::utils
