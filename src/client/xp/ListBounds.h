#pragma once
// What the game can hold of each list a server pushes: the bag's cells, the
// three arena opponents, the top ten, the formation's places, the world's
// forty-five cities, and a generous bound for the lists whose size nothing
// fixes. A received payload is cut to these bounds while it is read
// (ListTrim.h), so that a list far past them cannot hold the client up.
#include <cstddef>

namespace google::protobuf {
class FieldDescriptor;
}  // namespace google::protobuf

namespace quorvel::xp {

// The bound of the entries of lists whose size nothing else fixes.
inline constexpr size_t DefaultListBound = 1000;

// The most entries the game takes of the repeated field.
size_t listBound(const google::protobuf::FieldDescriptor& field);

}  // namespace quorvel::xp
