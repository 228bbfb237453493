#pragma once
// Wire bytes written as hex ("08 8A 84 94 03") for readable expectations, and
// a small schema built at run time with the field kinds that the game's
// classes do not have yet (repeated numbers, floats, repeated messages).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

namespace quorvel::xp::testing {

std::string fromHex(std::string_view hex);
std::string toHex(const std::string& bytes);

// package xptest:
//   message Inner  { required int32 type = 1 [default = 7]; optional int32 a = 2;
//                    required string name = 3; }
//   message Sample { required int32 type = 1 [default = 9]; optional int32 count = 2;
//                    optional float ratio = 3; optional Inner inner = 4;
//                    repeated int32 ints = 5; repeated int64 longs = 6;
//                    repeated float floats = 7; repeated string texts = 8;
//                    repeated Inner inners = 9; }
//   message Node   { required int32 type = 1 [default = 11]; optional Node child = 2; }
std::unique_ptr<google::protobuf::Message> newFixture(const std::string& name);
// A fixture message filled from its text form ("ints: 1 ints: 2").
std::unique_ptr<google::protobuf::Message> fixture(const std::string& name,
                                                   const std::string& text);

}  // namespace quorvel::xp::testing
