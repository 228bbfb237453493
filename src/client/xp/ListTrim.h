#pragma once
// Reading a received payload with its lists cut to what the game holds
// (ListBounds.h). The cut is made in the payload's bytes, before anything is
// decoded: a pass over the wire fields, led by the class's descriptor, copies
// the fields through and leaves out the entries of each list past its bound
// (packed runs of numbers and the lists of nested messages too), and the
// message is read from what it kept. A list of a hundred thousand entries
// then costs a skip over its bytes, not their decoding.
#include <cstddef>
#include <cstdint>
#include <string>

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace quorvel::xp {

// Reads the whole buffer into the message, which should be new, as
// readMessage does, each list cut to its bound. Returns what was cut, for one
// trace line ("targets: 100000 entries, 3 kept", a field's lists in all the
// nested messages summed, fields joined by "; "), empty when nothing was.
// Throws DecodeError on malformed bytes, as readMessage does; the message is
// then only partly filled and must be discarded.
std::string readWithinBounds(const uint8_t* data, size_t size, google::protobuf::Message& msg);

}  // namespace quorvel::xp
