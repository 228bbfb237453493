#pragma once
// What every wire message does beyond stock proto2:
// - writing: `type` first and then the fields in ascending number; a required
//   number is always written with its current value (so a new message carries
//   its type id and zeros); a required text, bytes, 64-bit integer or message
//   without a value fails the write and nothing is written; repeated numbers
//   go one tag per value, never packed; unknown fields follow the known ones.
// - reading: a field that is not repeated arriving twice rejects the message;
//   a known field is read as its declared type whatever the tag's wire type;
//   packed and unpacked runs of numbers both read; unknown fields are kept;
//   missing required fields are no error; nesting, unknown fields, the
//   elements of each repeated field and the bytes of each text or bytes
//   value are bounded (below).
// - the text form for the trace, which never shows key material or
//   credentials, whichever way the message travels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "client/xp/DecodeError.h"

namespace quorvel::xp {

// Nested messages deeper than this are refused when reading.
constexpr int kMaxNestingDepth = 64;

// What one received message, nested ones included, may keep of fields that
// its classes do not know: a count and the bytes of their values. Real
// messages carry a handful; beyond either the message is a decode error, so a
// small frame that inflates to millions of empty unknown fields costs the
// reader no more than this.
constexpr size_t kMaxUnknownFields = 4096;
constexpr size_t kMaxUnknownFieldBytes = 1024 * 1024;

// Elements one repeated field of one received message may hold. The longest
// real lists (a bag, a ranking, a month of records) hold hundreds; beyond the
// bound the message is a decode error, so a frame of one-byte elements cannot
// make the client keep millions of them.
constexpr size_t kMaxRepeatedElements = 65536;

// Bytes one text or bytes value of a received message may hold (each element
// of a repeated one on its own). The longest the client has a use for are a
// chat line, a name or a system message's parameter (hundreds of bytes); keys,
// challenges and tokens are tens. No field of the schema carries bulk data.
// Beyond the bound the message is a decode error, found from the value's
// length before any of its bytes is copied, so a user id of 15 MiB costs the
// reader nothing and goes no further (into the session's state, its echo in
// the login, the trace).
constexpr size_t kMaxFieldBytes = 64 * 1024;

// Appends the encoding of the message to `out` (no length prefix). False, with
// `out` untouched, when a required value is missing anywhere in the message.
bool writeMessage(const google::protobuf::Message& msg, std::string& out);

// The dotted path of the first required text, bytes, 64-bit integer or message
// that has no value ("Response.identify", "Result.user.name"), or empty when
// the message can be written.
std::string missingRequiredField(const google::protobuf::Message& msg);

// Reads the whole buffer into the message, which should be new. Throws
// DecodeError on malformed bytes or a field set twice; the message is then
// only partly filled and must be discarded.
void readMessage(const uint8_t* data, size_t size, google::protobuf::Message& msg);

// The text of one message in the trace stops near this many bytes, with a
// note of what was left out.
constexpr size_t kMaxTraceTextBytes = 4096;

// The message's fields as one line of text, values of key material and
// credentials replaced by "<redacted>"; at most about kMaxTraceTextBytes,
// and built in time bounded by that, whatever the message holds.
std::string traceText(const google::protobuf::Message& msg);

// Whether the trace leaves this field's value out (keys, challenges and
// responses, tokens, session ids, account credentials, gift codes, phone
// numbers).
bool isRedacted(const google::protobuf::FieldDescriptor* field);
// The same list by full field name ("xp.xNet.KeyExchange.key").
bool isRedacted(std::string_view fullFieldName);

// 64-bit wire integers from and to plain numbers. From a number: the low 32
// bits are the number modulo 2^32 and the high 32 bits floor(number / 2^32),
// so a negative number gives its two's complement; a value that is not finite
// gives 0. To a number: exact while the magnitude stays below 2^53.
int64_t int64FromNumber(double number);
double int64ToNumber(int64_t value);

}  // namespace quorvel::xp
