/*
 * Checks the count, reads from the example the start value of each field to raise, then writes
 * start plus k times step into copy k. messages() returns the copies as separate messages, while
 * filled() appends them after the one element already in a repeated field, which stands as copy 0.
 * Both work on copies, so the example stays unchanged, and a problem throws before anything is
 * returned.
 */
#include "peer/RepeatExpander.h"

#include <stdexcept>

#include "client/net/PacketCodec.h"
#include "peer/FieldPath.h"

namespace peer {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

struct Raise {
  FieldPath field;
  int64_t base;
  int64_t step;
};

void checkCount(int count) {
  if (count < 1 || count > RepeatExpander::MaxCount)
    throw std::runtime_error("repeat count " + std::to_string(count) + " is not between 1 and " +
                             std::to_string(RepeatExpander::MaxCount));
}

// Base 100 and step -5 give 85 for k 3. The product and the sum are each checked, since signed
// overflow would be undefined behaviour.
int64_t raised(int64_t base, int64_t step, int k) {
  int64_t by = 0, out = 0;
  if (__builtin_mul_overflow(step, static_cast<int64_t>(k), &by) ||
      __builtin_add_overflow(base, by, &out))
    throw std::runtime_error("copy " + std::to_string(k) + " overflows");
  return out;
}

// The fields to raise, each with the example's value.
std::vector<Raise> raises(const Descriptor* d, const Message& example,
                          const std::vector<RepeatExpander::Increment>& increments) {
  std::vector<Raise> out;
  for (const auto& inc : increments) {
    if (inc.field.empty()) throw std::runtime_error("an increment of a message needs its field");
    FieldPath path = FieldPath::parse(d, inc.field);
    if (path.kind() != FieldPath::Kind::Integer)
      throw std::runtime_error("field \"" + inc.field +
                               "\" is not a whole number and cannot be raised");
    // The start is read once, from the example, so each copy is raised from the same value and not
    // from the copy before it. A field without a value there has nothing to start from.
    auto base = path.integerOf(example);
    if (!base) throw std::runtime_error("field \"" + inc.field + "\" is not in the example");
    out.push_back({std::move(path), *base, inc.step});
  }
  return out;
}

// Copy 0 gets the start values back unchanged, as k times the step is then 0.
void raise(const std::vector<Raise>& list, Message& copy, int k) {
  for (const auto& r : list)
    if (!r.field.setInteger(copy, raised(r.base, r.step, k)))
      throw std::runtime_error("copy " + std::to_string(k) + ": field \"" + r.field.text() +
                               "\" cannot hold its value");
}

// Appends one number to a repeated field. The range is checked before the cast, which would
// otherwise cut the value silently: 4294967296 would become 0 in an unsigned 32-bit field.
void addInteger(Message& holder, const FieldDescriptor* f, int64_t v, int k) {
  const auto* r = holder.GetReflection();
  auto outOfRange = [k] {
    return std::runtime_error("copy " + std::to_string(k) + " does not fit the field");
  };
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_ENUM:
      if (v < INT32_MIN || v > INT32_MAX) throw outOfRange();
      f->cpp_type() == FieldDescriptor::CPPTYPE_ENUM
          ? r->AddEnumValue(&holder, f, static_cast<int>(v))
          : r->AddInt32(&holder, f, static_cast<int32_t>(v));
      return;
    case FieldDescriptor::CPPTYPE_INT64:
      r->AddInt64(&holder, f, v);
      return;
    case FieldDescriptor::CPPTYPE_UINT32:
      if (v < 0 || v > static_cast<int64_t>(UINT32_MAX)) throw outOfRange();
      r->AddUInt32(&holder, f, static_cast<uint32_t>(v));
      return;
    case FieldDescriptor::CPPTYPE_UINT64:
      // The sum is held as int64_t, so a negative value is the one way it can miss this range.
      if (v < 0) throw outOfRange();
      r->AddUInt64(&holder, f, static_cast<uint64_t>(v));
      return;
    default:
      throw std::runtime_error("the field's elements cannot be raised");
  }
}

}  // namespace

std::vector<std::shared_ptr<const Message>> RepeatExpander::messages(
    const Message& example, int count, const std::vector<Increment>& increments) {
  checkCount(count);
  const auto list = raises(example.GetDescriptor(), example, increments);
  std::vector<std::shared_ptr<const Message>> out;
  out.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    // Each copy is a message of its own, made by the example's class, so raising one leaves the
    // others alone.
    std::shared_ptr<Message> copy(example.New());
    copy->CopyFrom(example);
    raise(list, *copy, k);
    out.push_back(std::move(copy));
  }
  return out;
}

std::shared_ptr<const Message> RepeatExpander::filled(const Message& example,
                                                      const std::string& field, int count,
                                                      const std::vector<Increment>& increments) {
  checkCount(count);
  // This path names the repeated field as a whole, not one of its elements.
  const FieldPath list =
      FieldPath::parse(example.GetDescriptor(), field, FieldPath::Leaf::Repeated);
  std::shared_ptr<Message> out(example.New());
  out->CopyFrom(example);
  Message* holder = list.owner(*out);
  const FieldDescriptor* f = list.field();
  // Without a holder there is no list to look at; the size then counts as 0 and ends in the error
  // below.
  const auto* r = holder ? holder->GetReflection() : nullptr;
  const int size = r ? r->FieldSize(*holder, f) : 0;
  if (size != 1)
    throw std::runtime_error("field \"" + field +
                             "\" must hold the one element to copy; it holds " +
                             std::to_string(size));
  // The element already present is copy 0, so each loop starts at 1: a count of 3 adds two
  // elements, and a count of 1 adds none.
  switch (list.kind()) {
    case FieldPath::Kind::Message: {
      const Message& first = r->GetRepeatedMessage(*holder, f, 0);
      const auto raiseList = raises(f->message_type(), first, increments);
      // The pattern is kept apart from the list, so it does not depend on the field that grows in
      // the loop.
      std::unique_ptr<Message> element(first.New());
      element->CopyFrom(first);
      for (int k = 1; k < count; ++k) {
        Message* added = r->AddMessage(holder, f);
        added->CopyFrom(*element);
        raise(raiseList, *added, k);
      }
      break;
    }
    case FieldPath::Kind::Integer: {
      // A number has no fields inside it, so an increment that names one, or a second increment,
      // has no meaning here.
      if (increments.size() > 1 || (increments.size() == 1 && !increments[0].field.empty()))
        throw std::runtime_error("the elements of \"" + field +
                                 "\" are numbers: one increment, without a field");
      // Without an increment the step is 0 and the added elements repeat the first.
      const int64_t step = increments.empty() ? 0 : increments[0].step;
      // The value needs a path to the element itself: for the list "ids" that is "ids[0]".
      const int64_t base =
          *FieldPath::parse(example.GetDescriptor(), field + "[0]").integerOf(*out);
      for (int k = 1; k < count; ++k) addInteger(*holder, f, raised(base, step, k), k);
      break;
    }
    case FieldPath::Kind::Text: {
      if (!increments.empty())
        throw std::runtime_error("the elements of \"" + field + "\" are texts: no increment");
      const std::string first = r->GetRepeatedString(*holder, f, 0);
      for (int k = 1; k < count; ++k) r->AddString(holder, f, first);
      break;
    }
  }
  // A permitted count can still give too large a message, as the size also depends on the element,
  // so the finished message is measured.
  const size_t bytes = out->ByteSizeLong();
  if (bytes > quorvel::net::PacketCodec::MaxPayloadSize)
    throw std::runtime_error("the message would be " + std::to_string(bytes) +
                             " bytes, more than a frame carries");
  return out;
}

}  // namespace peer
