/*
 * Resolves a dotted path such as a.list[2].id against a protobuf descriptor once, then reads,
 * writes or copies the value it names through reflection. Parsing checks each part against the
 * schema and keeps one step, a field and an index, per part. Later calls walk all steps but the
 * last to find the message holding the final field, then apply the last step there. A path that
 * does not match the schema throws while parsing; a list element absent from a given message
 * yields null, nullopt or false instead. Messages passed in must be of the type the path was
 * parsed for.
 */
#include "peer/FieldPath.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace peer {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

std::runtime_error bad(const std::string& path, const std::string& why) {
  return std::runtime_error("field \"" + path + "\": " + why);
}

// Whether the element (or plain field, index -1) is there to read or write.
bool present(const Message& holder, const FieldDescriptor* f, int index) {
  // A negative index passes even when the plain field is unset, since reflection then reads its
  // default. Elements are never added here: with two in the list, index 2 is refused.
  return index < 0 || index < holder.GetReflection()->FieldSize(holder, f);
}

// Brings the integer and enum types to one int64_t, using the singular accessor for index -1 and
// the repeated one otherwise. The caller must have checked the index with present, because
// reflection does not accept one past the end.
std::optional<int64_t> readInteger(const Message& holder, const FieldDescriptor* f, int index) {
  const Reflection* r = holder.GetReflection();
  const bool one = index < 0;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return one ? r->GetInt32(holder, f) : r->GetRepeatedInt32(holder, f, index);
    case FieldDescriptor::CPPTYPE_INT64:
      return one ? r->GetInt64(holder, f) : r->GetRepeatedInt64(holder, f, index);
    case FieldDescriptor::CPPTYPE_UINT32:
      return one ? r->GetUInt32(holder, f) : r->GetRepeatedUInt32(holder, f, index);
    case FieldDescriptor::CPPTYPE_UINT64: {
      const uint64_t v = one ? r->GetUInt64(holder, f) : r->GetRepeatedUInt64(holder, f, index);
      // Values above 9223372036854775807 have no int64_t form, so they give nullopt rather than
      // wrap to a negative number.
      if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return static_cast<int64_t>(v);
    }
    case FieldDescriptor::CPPTYPE_ENUM:
      return one ? r->GetEnumValue(holder, f) : r->GetRepeatedEnumValue(holder, f, index);
    default:
      return std::nullopt;
  }
}

template <typename T>
bool fits(int64_t v) {
  // The lower bound is compared signed and the upper unsigned. The v < 0 test comes before the
  // cast, which would turn -5 into a huge number. For uint32_t, -1 fails the first test,
  // 4294967295 passes and 4294967296 fails the last.
  return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
         (v < 0 ||
          static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
}

// The counterpart of readInteger: a value outside the field's range returns false and leaves the
// field as it was, so nothing is truncated.
bool writeInteger(Message& holder, const FieldDescriptor* f, int index, int64_t v) {
  const Reflection* r = holder.GetReflection();
  const bool one = index < 0;
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      if (!fits<int32_t>(v)) return false;
      one ? r->SetInt32(&holder, f, static_cast<int32_t>(v))
          : r->SetRepeatedInt32(&holder, f, index, static_cast<int32_t>(v));
      return true;
    case FieldDescriptor::CPPTYPE_INT64:
      one ? r->SetInt64(&holder, f, v) : r->SetRepeatedInt64(&holder, f, index, v);
      return true;
    case FieldDescriptor::CPPTYPE_UINT32:
      if (!fits<uint32_t>(v)) return false;
      one ? r->SetUInt32(&holder, f, static_cast<uint32_t>(v))
          : r->SetRepeatedUInt32(&holder, f, index, static_cast<uint32_t>(v));
      return true;
    case FieldDescriptor::CPPTYPE_UINT64:
      if (v < 0) return false;
      one ? r->SetUInt64(&holder, f, static_cast<uint64_t>(v))
          : r->SetRepeatedUInt64(&holder, f, index, static_cast<uint64_t>(v));
      return true;
    case FieldDescriptor::CPPTYPE_ENUM:
      if (!fits<int32_t>(v)) return false;
      one ? r->SetEnumValue(&holder, f, static_cast<int>(v))
          : r->SetRepeatedEnumValue(&holder, f, index, static_cast<int>(v));
      return true;
    default:
      return false;
  }
}

}  // namespace

// Root must not be null. For a.list[2].id the steps become a with -1, list with 2 and id with -1.
// A trailing dot leaves an empty last name, which the field lookup refuses.
FieldPath FieldPath::parse(const Descriptor* root, const std::string& text, Leaf leaf) {
  if (text.empty()) throw bad(text, "empty");
  FieldPath path;
  path.mText = text;
  const Descriptor* within = root;
  size_t start = 0;
  for (;;) {
    const size_t dot = text.find('.', start);
    const std::string part =
        text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const bool last = dot == std::string::npos;
    std::string name = part;
    int index = -1;
    if (const size_t open = part.find('['); open != std::string::npos) {
      name = part.substr(0, open);
      const char* first = part.data() + open + 1;
      const char* end = part.data() + part.size() - 1;
      auto [ptr, ec] = std::from_chars(first, end, index);
      if (part.back() != ']' || ec != std::errc() || ptr != end || index < 0)
        throw bad(text, "\"" + part + "\" is not a field name with an index, as list[0]");
    }
    // Null here means the previous part was a number or text, so a step already exists for the
    // message to name.
    if (!within) throw bad(text, "\"" + path.mSteps.back().field->name() + "\" is not a message");
    const FieldDescriptor* f = within->FindFieldByName(name);
    if (!f) throw bad(text, within->full_name() + " has no field \"" + name + "\"");
    if (index >= 0 && !f->is_repeated())
      throw bad(text, "\"" + name + "\" is not a repeated field");
    // Only the last part may stand for a whole list, and only with Leaf::Repeated; a list passed
    // on the way still needs an index.
    const bool wholeList = last && leaf == Leaf::Repeated;
    if (wholeList && (!f->is_repeated() || index >= 0))
      throw bad(text, "\"" + name + "\" must be a repeated field, named without an index");
    if (!wholeList && f->is_repeated() && index < 0)
      throw bad(text, "\"" + name + "\" is a repeated field: name an element, as " + name + "[0]");
    path.mSteps.push_back({f, index});
    within = f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE ? f->message_type() : nullptr;
    if (last) break;
    start = dot + 1;
  }
  switch (path.field()->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_UINT32:
    case FieldDescriptor::CPPTYPE_UINT64:
    case FieldDescriptor::CPPTYPE_ENUM:
      path.mKind = Kind::Integer;
      break;
    // Protobuf gives bytes fields this same C++ type, so they count as text too.
    case FieldDescriptor::CPPTYPE_STRING:
      path.mKind = Kind::Text;
      break;
    case FieldDescriptor::CPPTYPE_MESSAGE:
      path.mKind = Kind::Message;
      break;
    default:
      throw bad(text, "a " + std::string(path.field()->cpp_type_name()) +
                          " field; only whole numbers, texts and messages can be named");
  }
  return path;
}

bool FieldPath::canTake(const FieldPath& source) const {
  if (mKind != source.mKind) return false;
  // CopyFrom needs both sides to be of one message type, hence the comparison of descriptors.
  return mKind != Kind::Message || field()->message_type() == source.field()->message_type();
}

const Message* FieldPath::reach(const Message& m) const {
  const Message* at = &m;
  for (size_t i = 0; i + 1 < mSteps.size(); ++i) {
    const Step& s = mSteps[i];
    if (!present(*at, s.field, s.index)) return nullptr;
    const Reflection* r = at->GetReflection();
    // GetMessage returns the default instance for an unset submessage, so a read through it sees
    // defaults and not null.
    at = s.index < 0 ? &r->GetMessage(*at, s.field) : &r->GetRepeatedMessage(*at, s.field, s.index);
  }
  return present(*at, mSteps.back().field, mSteps.back().index) ? at : nullptr;
}

Message* FieldPath::reach(Message& m) const {
  Message* at = &m;
  for (size_t i = 0; i + 1 < mSteps.size(); ++i) {
    const Step& s = mSteps[i];
    if (!present(*at, s.field, s.index)) return nullptr;
    const Reflection* r = at->GetReflection();
    // Unlike the const walk, MutableMessage creates an unset submessage. One created early in the
    // path stays set even if a later index is missing and the result is null.
    at = s.index < 0 ? r->MutableMessage(at, s.field)
                     : r->MutableRepeatedMessage(at, s.field, s.index);
  }
  return present(*at, mSteps.back().field, mSteps.back().index) ? at : nullptr;
}

// Stops at the holder without touching the last field, so it also suits a path parsed with
// Leaf::Repeated. The reading and writing methods would use singular accessors for that path's
// index of -1, which reflection rejects on a repeated field.
Message* FieldPath::owner(Message& m) const { return reach(m); }

// An unset field gives its default, such as 0; nullopt means a missing element, a path of another
// kind or an unsigned value too large.
std::optional<int64_t> FieldPath::integerOf(const Message& m) const {
  const Message* holder = reach(m);
  if (!holder || mKind != Kind::Integer) return std::nullopt;
  return readInteger(*holder, field(), mSteps.back().index);
}

std::optional<std::string> FieldPath::textOf(const Message& m) const {
  const Message* holder = reach(m);
  if (!holder) return std::nullopt;
  const int index = mSteps.back().index;
  switch (mKind) {
    case Kind::Integer: {
      // Read directly because readInteger gives up above the int64_t maximum, while text can show
      // the full unsigned range.
      if (field()->cpp_type() == FieldDescriptor::CPPTYPE_UINT64) {
        const Reflection* r = holder->GetReflection();
        return std::to_string(index < 0 ? r->GetUInt64(*holder, field())
                                        : r->GetRepeatedUInt64(*holder, field(), index));
      }
      auto v = readInteger(*holder, field(), index);
      return v ? std::optional<std::string>(std::to_string(*v)) : std::nullopt;
    }
    case Kind::Text: {
      const Reflection* r = holder->GetReflection();
      return index < 0 ? r->GetString(*holder, field())
                       : r->GetRepeatedString(*holder, field(), index);
    }
    case Kind::Message:
      break;
  }
  return std::nullopt;
}

bool FieldPath::setInteger(Message& m, int64_t value) const {
  Message* holder = reach(m);
  return holder && mKind == Kind::Integer &&
         writeInteger(*holder, field(), mSteps.back().index, value);
}

bool FieldPath::copy(const Message& from, const FieldPath& source, Message& to) const {
  // Checked before either walk, so a mismatch of kinds leaves the target without newly created
  // submessages.
  if (!canTake(source)) return false;
  const Message* in = source.reach(from);
  Message* out = reach(to);
  if (!in || !out) return false;
  const int inIndex = source.mSteps.back().index;
  const int outIndex = mSteps.back().index;
  const Reflection* ri = in->GetReflection();
  const Reflection* ro = out->GetReflection();
  switch (mKind) {
    case Kind::Integer: {
      auto v = readInteger(*in, source.field(), inIndex);
      // Integers of different widths may be copied, going through int64_t. 300 goes from int64 to
      // int32, while -1 into uint32 returns false.
      return v && writeInteger(*out, field(), outIndex, *v);
    }
    case Kind::Text: {
      std::string v = inIndex < 0 ? ri->GetString(*in, source.field())
                                  : ri->GetRepeatedString(*in, source.field(), inIndex);
      outIndex < 0 ? ro->SetString(out, field(), std::move(v))
                   : ro->SetRepeatedString(out, field(), outIndex, std::move(v));
      return true;
    }
    case Kind::Message: {
      const Message& v = inIndex < 0 ? ri->GetMessage(*in, source.field())
                                     : ri->GetRepeatedMessage(*in, source.field(), inIndex);
      Message* target = outIndex < 0 ? ro->MutableMessage(out, field())
                                     : ro->MutableRepeatedMessage(out, field(), outIndex);
      // CopyFrom clears the target first, so its old contents are replaced and not merged.
      target->CopyFrom(v);
      return true;
    }
  }
  return false;
}

}  // namespace peer
