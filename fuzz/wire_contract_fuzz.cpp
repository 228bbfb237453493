// The wire contract against protobuf's own parser of the generated classes.
// The first input byte chooses a class, the rest is a payload read both ways.
// Where both accept, the messages agree on every field, value and unknown
// field kept. They may differ only where the contract is stricter on purpose,
// which a walk of the bytes under the schema finds:
//   - a field that is not repeated arriving twice (protobuf keeps the last);
//   - nesting deeper than the contract's bound (protobuf allows 100 levels);
//   - field number 0;
//   - a group among the unknown fields (the schema has none; groups are refused);
//   - a flood of unknown fields beyond the contract's cap, when it has one.
// A known field whose tag carries another wire type than its declared type
// is read as the declared type by the contract (protobuf keeps it unknown),
// so such a payload is only read, never compared. The contract's writer's
// bytes parse back, with protobuf's parser and the contract's, to the same
// message.
// A tag written in more than five bytes or beyond 32 bits, and a length in
// more than five bytes, are refused by both.
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "WireClasses.h"
#include "client/xp/MessageContract.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::io::CodedInputStream;

// What the contract's reading meets, up to where it stops or its view of the
// bytes parts from protobuf's.
struct Walk {
  bool stopped = false;    // the walk ended before the end of the bytes
  bool malformed = false;  // truncated or unreadable: both parsers refuse
  bool lenient = false;    // a known field under another wire type
  bool twice = false;      // a field that is not repeated, again
  bool deep = false;       // nested deeper than the contract allows
  bool fieldZero = false;
  bool group = false;
  bool overlong = false;  // a tag or a length in more than five bytes
  size_t unknown = 0;
  // Any reason for the contract to refuse what protobuf takes.
  bool stricter() const { return twice || deep || fieldZero || group || overlong; }
};

constexpr uint32_t kVarint = 0, kFixed64 = 1, kLengthDelimited = 2, kStartGroup = 3, kEndGroup = 4,
                   kFixed32 = 5;

uint32_t declaredWireType(const FieldDescriptor* f) {
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_FLOAT:
      return kFixed32;
    case FieldDescriptor::CPPTYPE_STRING:
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return kLengthDelimited;
    default:
      return kVarint;
  }
}

void stop(Walk& w, bool& flag) {
  flag = true;
  w.stopped = true;
}

// A length of a length-delimited value, within what is left. False when the
// walk ends here (malformed or overlong, noted in the walk).
bool readLength(CodedInputStream& in, Walk& w, int& n) {
  uint64_t v;
  const int start = in.CurrentPosition();
  if (!in.ReadVarint64(&v) || v > static_cast<uint64_t>(in.BytesUntilLimit())) {
    stop(w, w.malformed);
    return false;
  }
  if (in.CurrentPosition() - start > 5) {
    stop(w, w.overlong);
    return false;
  }
  n = static_cast<int>(v);
  return true;
}

bool skipValue(CodedInputStream& in, uint32_t wireType) {
  uint64_t v64;
  uint32_t v32;
  switch (wireType) {
    case kVarint:
      return in.ReadVarint64(&v64);
    case kFixed64:
      return in.ReadLittleEndian64(&v64);
    case kFixed32:
      return in.ReadLittleEndian32(&v32);
    default:  // lengths go through readLength
      return false;
  }
}

void walk(CodedInputStream& in, const Descriptor* d, int depth, Walk& w) {
  std::set<int> seen;
  while (!w.stopped && in.BytesUntilLimit() > 0) {
    uint64_t longTag;
    const int tagStart = in.CurrentPosition();
    if (!in.ReadVarint64(&longTag)) return stop(w, w.malformed);
    if (longTag > UINT32_MAX || in.CurrentPosition() - tagStart > 5) return stop(w, w.overlong);
    const auto tag = static_cast<uint32_t>(longTag);
    const int number = static_cast<int>(tag >> 3);
    const uint32_t wireType = tag & 7;
    if (number == 0) return stop(w, w.fieldZero);
    const FieldDescriptor* f = d->FindFieldByNumber(number);
    if (!f) {
      ++w.unknown;
      if (wireType == kStartGroup || wireType == kEndGroup) return stop(w, w.group);
      if (wireType == kLengthDelimited) {
        int n;
        if (!readLength(in, w, n)) return;
        in.Skip(n);
      } else if (!skipValue(in, wireType)) {
        return stop(w, w.malformed);
      }
      continue;
    }
    if (!f->is_repeated() && !seen.insert(number).second) return stop(w, w.twice);
    const uint32_t declared = declaredWireType(f);
    const bool packed =
        f->is_repeated() && declared != kLengthDelimited && wireType == kLengthDelimited;
    if (wireType != declared && !packed) return stop(w, w.lenient);
    if (packed) {
      int n;
      if (!readLength(in, w, n)) return;
      auto limit = in.PushLimit(n);
      while (in.BytesUntilLimit() > 0)
        if (!skipValue(in, declared)) return stop(w, w.malformed);
      in.PopLimit(limit);
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (depth + 1 > quorvel::xp::kMaxNestingDepth) return stop(w, w.deep);
      int n;
      if (!readLength(in, w, n)) return;
      auto limit = in.PushLimit(n);
      walk(in, f->message_type(), depth + 1, w);
      in.PopLimit(limit);
    } else if (wireType == kLengthDelimited) {
      int n;
      if (!readLength(in, w, n)) return;
      in.Skip(n);
    } else if (!skipValue(in, wireType)) {
      return stop(w, w.malformed);
    }
  }
}

Walk walkPayload(const uint8_t* data, size_t size, const Descriptor* d) {
  Walk w;
  CodedInputStream in(size ? data : nullptr, static_cast<int>(size));
  in.SetTotalBytesLimit(INT32_MAX);
  in.PushLimit(static_cast<int>(size));
  walk(in, d, 0, w);
  return w;
}

bool same(const Message& a, const Message& b) {
  google::protobuf::util::DefaultFieldComparator comparator;
  comparator.set_treat_nan_as_equal(true);
  google::protobuf::util::MessageDifferencer differencer;
  differencer.set_field_comparator(&comparator);
  return differencer.Compare(a, b);
}

bool contractRead(const uint8_t* data, size_t size, Message& msg, std::string& error) {
  try {
    quorvel::xp::readMessage(data, size, msg);
    return true;
  } catch (const quorvel::xp::DecodeError& e) {
    error = e.what();
    return false;
  }
}

// A refusal for too many unknown fields, once the contract caps them.
bool unknownFlood(const std::string& error, const Walk& w) {
  std::string lower(error);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return w.unknown > 0 && lower.find("unknown") != std::string::npos;
}

// The message as the writer sends it: a required number without a value
// goes with its current one (the type id, a zero), in nested messages too.
void setRequiredNumbers(Message& msg) {
  const Descriptor* d = msg.GetDescriptor();
  const auto* r = msg.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->is_repeated()) {
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE)
        for (int j = 0; j < r->FieldSize(msg, f); ++j)
          setRequiredNumbers(*r->MutableRepeatedMessage(&msg, f, j));
      continue;
    }
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (r->HasField(msg, f)) setRequiredNumbers(*r->MutableMessage(&msg, f));
      continue;
    }
    if (!f->is_required() || r->HasField(msg, f)) continue;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&msg, f, r->GetInt32(msg, f));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        r->SetFloat(&msg, f, r->GetFloat(msg, f));
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        r->SetEnumValue(&msg, f, r->GetEnumValue(msg, f));
        break;
      default:
        break;  // texts, bytes and 64-bit numbers must have a value to be written
    }
  }
}

// The writer's bytes, read back by protobuf and by the contract.
void checkWriter(const Message& msg) {
  std::string bytes;
  if (!quorvel::xp::writeMessage(msg, bytes)) return;  // a required value is missing
  std::unique_ptr<Message> sent(msg.New());
  sent->CopyFrom(msg);
  setRequiredNumbers(*sent);
  std::unique_ptr<Message> byProtobuf(msg.New());
  if (!byProtobuf->ParsePartialFromString(bytes) || !same(*sent, *byProtobuf)) std::abort();
  std::unique_ptr<Message> byContract(msg.New());
  std::string error;
  if (!contractRead(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *byContract,
                    error) ||
      !same(*sent, *byContract))
    std::abort();
}

// A disagreement: with QV_FUZZ_EXPLAIN set, both readings and the walk first.
[[noreturn]] void disagree(const char* what, const Message* a, const Message* b, const Walk& w,
                           const std::string& error) {
  if (std::getenv("QV_FUZZ_EXPLAIN")) {
    std::fprintf(stderr,
                 "%s\ncontract: %s\n%s\nprotobuf:\n%s\nwalk: malformed %d twice %d unknown %zu\n",
                 what, error.c_str(), a ? a->DebugString().c_str() : "-",
                 b ? b->DebugString().c_str() : "-", w.malformed, w.twice, w.unknown);
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  google::protobuf::SetLogHandler(nullptr);  // invalid UTF-8 in a text is no finding here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& classes = qvfuzz::wireClasses();
  const Message& prototype = *classes[data[0] % classes.size()];
  ++data;
  --size;

  std::unique_ptr<Message> byContract(prototype.New());
  std::string error;
  const bool contractOk = contractRead(data, size, *byContract, error);
  std::unique_ptr<Message> byProtobuf(prototype.New());
  const bool protobufOk = byProtobuf->ParsePartialFromArray(data, static_cast<int>(size));
  const Walk w = walkPayload(data, size, prototype.GetDescriptor());

  if (contractOk) checkWriter(*byContract);
  if (w.lenient) return 0;
  if (contractOk) {
    // The contract kept its own rules, and protobuf read the same.
    if (w.stricter() || w.malformed)
      disagree("contract broke its own rule", byContract.get(), nullptr, w, error);
    if (!protobufOk) disagree("protobuf refused", byContract.get(), byProtobuf.get(), w, error);
    if (!same(*byContract, *byProtobuf))
      disagree("readings differ", byContract.get(), byProtobuf.get(), w, error);
  } else if (protobufOk && !w.stricter() && !unknownFlood(error, w)) {
    disagree("refused for no reason of the contract's", nullptr, byProtobuf.get(), w, error);
  }
  return 0;
}
