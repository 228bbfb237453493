#include "client/xp/ListTrim.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/wire_format_lite.h>

#include <climits>
#include <unordered_map>
#include <vector>

#include "client/xp/ListBounds.h"
#include "client/xp/MessageContract.h"

namespace quorvel::xp {
namespace {
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using WireFormat = google::protobuf::internal::WireFormatLite;

// The wire type under which the contract reads a known field, whatever its
// tag says (MessageContract.h).
WireFormat::WireType declaredWireType(const FieldDescriptor& f) {
  return WireFormat::WireTypeForFieldType(static_cast<WireFormat::FieldType>(f.type()));
}

bool isNumber(const FieldDescriptor& f) {
  return f.cpp_type() != FieldDescriptor::CPPTYPE_STRING &&
         f.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE;
}

// One pass over the fields of a payload. Without an output it only looks for
// a list past its bound and stops at the first; with one it writes the
// payload with every list cut to its bound.
class ListTrim {
 public:
  ListTrim(const uint8_t* data, size_t size, std::string* out)
      : mData(data), mIn(data, static_cast<int>(size)), mOut(out) {
    // The payload is bounded by its frame; lift protobuf's own total limit.
    mIn.SetTotalBytesLimit(INT_MAX);
    mIn.PushLimit(static_cast<int>(size));
  }

  // True when some list passes its bound (always false with an output).
  bool run(const Descriptor& d) { return fields(d, 0); }

  // What was cut, for the trace.
  std::string cuts() const {
    std::string text;
    for (const Cut& c : mCuts) {
      if (!text.empty()) text += "; ";
      text += c.field->name() + ": " + std::to_string(c.sent) + " entries, " +
              std::to_string(c.kept) + " kept";
    }
    return text;
  }

 private:
  struct Cut {
    const FieldDescriptor* field;
    size_t sent;
    size_t kept;
  };
  // The entries seen of one repeated field of one message, and its bound.
  struct Count {
    size_t seen = 0;
    size_t bound = 0;
  };

  [[noreturn]] static void fail(const std::string& what) {
    throw DecodeError("Bad data format: " + what + ".");
  }
  [[noreturn]] static void truncated(const Descriptor& d, const std::string& what) {
    fail(what + " of " + d.name() + " ends early");
  }

  // The length of a length-delimited value, checked against what is left.
  // Read in full 64 bits as the contract's reader reads it: cut to 32, a
  // length of 2^32 would pass as 0. A length takes at most five bytes.
  int length(const Descriptor& d) {
    const int at = mIn.CurrentPosition();
    uint64_t n = 0;
    if (!mIn.ReadVarint64(&n)) truncated(d, "a varint");
    if (mIn.CurrentPosition() - at > 5) fail("an overlong length in " + d.name());
    if (n > static_cast<uint64_t>(mIn.BytesUntilLimit())) truncated(d, "a length-delimited value");
    return static_cast<int>(n);
  }

  // Moves past one value laid out as the wire type.
  void skip(const Descriptor& d, int number, WireFormat::WireType type) {
    if (type == WireFormat::WIRETYPE_LENGTH_DELIMITED) {
      if (!mIn.Skip(length(d))) truncated(d, "a length-delimited value");
    } else if (type == WireFormat::WIRETYPE_VARINT) {
      if (!WireFormat::SkipField(&mIn, WireFormat::MakeTag(number, type))) truncated(d, "a varint");
    } else if (type == WireFormat::WIRETYPE_FIXED32) {
      if (!WireFormat::SkipField(&mIn, WireFormat::MakeTag(number, type)))
        truncated(d, "a fixed 32-bit value");
    } else if (type == WireFormat::WIRETYPE_FIXED64) {
      if (!WireFormat::SkipField(&mIn, WireFormat::MakeTag(number, type)))
        truncated(d, "a fixed 64-bit value");
    } else {
      fail("unsupported wire type " + std::to_string(type) + " in " + d.name());
    }
  }

  void copy(int from, int to) {
    mOut->append(reinterpret_cast<const char*>(mData) + from, static_cast<size_t>(to - from));
  }
  void writeLength(size_t n) {
    uint8_t buffer[5];  // a 32-bit varint takes at most five bytes
    const uint8_t* end = CodedOutputStream::WriteVarint32ToArray(static_cast<uint32_t>(n), buffer);
    mOut->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(end - buffer));
  }

  Count& countOf(std::vector<Count>& counts, const FieldDescriptor& f) {
    if (counts.empty()) counts.resize(static_cast<size_t>(f.containing_type()->field_count()));
    Count& c = counts[static_cast<size_t>(f.index())];
    if (c.seen == 0) c.bound = listBound(f);
    return c;
  }

  void noteCut(const FieldDescriptor& f, const Count& c) {
    for (Cut& cut : mCuts)
      if (cut.field == &f) {
        cut.sent += c.seen;
        cut.kept += c.bound;
        return;
      }
    mCuts.push_back({&f, c.seen, c.bound});
  }

  // What a tag means in a message of one class. Found once for a run of
  // one tag, as a list comes.
  struct Meaning {
    uint32_t tag = 0;
    const FieldDescriptor* field = nullptr;  // none: a field the class does not know
    uint32_t declaredTag = 0;                // the tag under the field's declared wire type
    bool message = false;
    bool walked = false;     // a message read field by field: it may hold lists
    bool packed = false;     // a run of numbers in one value
    Count* count = nullptr;  // for a list
  };

  // Whether messages of the class can hold a list, at any depth. A class met
  // again while it is being looked at counts as holding one: walking a
  // message is always right, only slower.
  bool holdsLists(const Descriptor& d) {
    if (auto known = mHoldsLists.find(&d); known != mHoldsLists.end()) return known->second;
    mHoldsLists[&d] = true;
    bool lists = false;
    for (int i = 0; i < d.field_count() && !lists; ++i) {
      const FieldDescriptor& f = *d.field(i);
      lists = f.is_repeated() ||
              (f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && holdsLists(*f.message_type()));
    }
    mHoldsLists[&d] = lists;
    return lists;
  }

  Meaning meaningOf(const Descriptor& d, uint32_t tag, std::vector<Count>& counts) {
    Meaning m;
    m.tag = tag;
    const int number = WireFormat::GetTagFieldNumber(tag);
    if (number == 0) fail("invalid tag in " + d.name());
    m.field = d.FindFieldByNumber(number);
    if (!m.field) return m;
    m.declaredTag = WireFormat::MakeTag(number, declaredWireType(*m.field));
    m.message = m.field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    m.walked = m.message && holdsLists(*m.field->message_type());
    if (m.field->is_repeated()) {
      m.count = &countOf(counts, *m.field);
      m.packed = isNumber(*m.field) &&
                 WireFormat::GetTagWireType(tag) == WireFormat::WIRETYPE_LENGTH_DELIMITED;
    }
    return m;
  }

  bool fields(const Descriptor& d, int depth) {
    std::vector<Count> counts;
    Meaning m;
    for (;;) {
      const int start = mIn.CurrentPosition();
      const uint32_t tag = mIn.ReadTagNoLastTag();
      if (tag == 0) {
        if (mIn.BytesUntilLimit() == 0) break;
        fail("invalid tag in " + d.name());
      }
      if (tag != m.tag) m = meaningOf(d, tag, counts);
      if (!m.field) {
        // Kept as it came: the reader bounds what a message keeps of these.
        if (!WireFormat::SkipField(&mIn, tag)) truncated(d, "an unknown field");
        if (mOut) copy(start, mIn.CurrentPosition());
        continue;
      }
      if (m.packed) {
        if (packedRun(d, *m.field, *m.count, start)) return true;
        continue;
      }
      if (m.count && ++m.count->seen > m.count->bound) {
        if (!mOut) return true;
        // Left out: passed over as protobuf passes over a field, a message
        // or a text by its length, without a look inside.
        if (!WireFormat::SkipField(&mIn, m.declaredTag)) truncated(d, "a list entry");
        continue;
      }
      if (m.message) {
        if (m.walked) {
          if (nested(d, *m.field, start, depth)) return true;
          continue;
        }
        // A message with no list at any depth: nothing in it to cut, so it
        // is passed over, and kept, by its length.
        skip(d, m.field->number(), WireFormat::WIRETYPE_LENGTH_DELIMITED);
        if (mOut) copy(start, mIn.CurrentPosition());
        continue;
      }
      skip(d, m.field->number(), declaredWireType(*m.field));
      if (mOut) copy(start, mIn.CurrentPosition());
    }
    if (mOut && !counts.empty()) {
      for (int i = 0; i < d.field_count(); ++i) {
        const Count& c = counts[static_cast<size_t>(i)];
        if (c.seen > c.bound) noteCut(*d.field(i), c);
      }
    }
    return false;
  }

  // A run of numbers in one length-delimited value: the values within the
  // bound are kept, the run's length written anew when some are left out.
  bool packedRun(const Descriptor& d, const FieldDescriptor& f, Count& c, int start) {
    const int tagEnd = mIn.CurrentPosition();
    const int n = length(d);
    const int runStart = mIn.CurrentPosition();
    const auto limit = mIn.PushLimit(n);
    const auto type = declaredWireType(f);
    int keptEnd = runStart;
    while (mIn.BytesUntilLimit() > 0) {
      if (!WireFormat::SkipField(&mIn, WireFormat::MakeTag(f.number(), type)))
        truncated(d, "a packed run");
      if (++c.seen <= c.bound) {
        keptEnd = mIn.CurrentPosition();
      } else if (!mOut) {
        return true;
      }
    }
    mIn.PopLimit(limit);
    if (!mOut) return false;
    if (keptEnd == runStart + n) {
      copy(start, keptEnd);
    } else if (keptEnd > runStart) {
      copy(start, tagEnd);
      writeLength(static_cast<size_t>(keptEnd - runStart));
      copy(runStart, keptEnd);
    }
    return false;
  }

  // A nested message, its own lists cut too: written with its new length.
  bool nested(const Descriptor& d, const FieldDescriptor& f, int start, int depth) {
    if (depth + 1 > kMaxNestingDepth) fail("messages nested too deep in " + d.name());
    const int tagEnd = mIn.CurrentPosition();
    const auto limit = mIn.PushLimit(length(d));
    if (!mOut) {
      if (fields(*f.message_type(), depth + 1)) return true;
      mIn.PopLimit(limit);
      return false;
    }
    std::string inner;
    std::string* outer = mOut;
    mOut = &inner;
    fields(*f.message_type(), depth + 1);
    mOut = outer;
    mIn.PopLimit(limit);
    copy(start, tagEnd);
    writeLength(inner.size());
    mOut->append(inner);
    return false;
  }

  const uint8_t* mData;
  CodedInputStream mIn;
  std::string* mOut;
  std::vector<Cut> mCuts;
  std::unordered_map<const Descriptor*, bool> mHoldsLists;
};

}  // namespace

std::string readWithinBounds(const uint8_t* data, size_t size, google::protobuf::Message& msg) {
  if (size > static_cast<size_t>(INT_MAX)) throw DecodeError("Bad data format: payload too large.");
  const Descriptor& d = *msg.GetDescriptor();
  bool past = false;
  try {
    past = ListTrim(data, size, nullptr).run(d);
  } catch (const DecodeError&) {
    // Malformed before any list passed its bound: the reader says what is
    // wrong, in the words it always uses.
  }
  if (!past) {
    readMessage(data, size, msg);
    return {};
  }
  std::string kept;
  ListTrim trim(data, size, &kept);
  trim.run(d);
  readMessage(reinterpret_cast<const uint8_t*>(kept.data()), kept.size(), msg);
  return trim.cuts();
}

}  // namespace quorvel::xp
