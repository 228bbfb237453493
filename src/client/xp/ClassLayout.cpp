/*
 * Builds and caches, per message class, the tables that reading and writing consult. A look-up by
 * descriptor creates the layouts of the class and of all classes reachable from it, then links
 * nested fields to their layouts, then measures nesting depth, which follows those links. A
 * look-up by message goes through the descriptor once and remembers generated classes by C++ type.
 * The caches are function statics without locks, and the layouts in them are never removed, so
 * references handed out stay valid.
 */
#include "client/xp/ClassLayout.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace quorvel::xp {
namespace {
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// Field numbers up to this are looked up in a plain table.
constexpr int kDenseNumbers = 256;

// Seven bits go out per byte, lowest first, with the high bit set on each byte but the last: 300
// becomes AC 02.
void appendVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Kinds not listed, enums and bools among them, become Other, for which the constructor marks
// every one-byte tag Irregular.
ClassLayout::Kind kindOf(const FieldDescriptor* fd) {
  switch (fd->type()) {
    case FieldDescriptor::TYPE_INT32:
    case FieldDescriptor::TYPE_INT64:
      return ClassLayout::Kind::Varint;
    case FieldDescriptor::TYPE_FLOAT:
      return ClassLayout::Kind::Fixed32;
    case FieldDescriptor::TYPE_STRING:
    case FieldDescriptor::TYPE_BYTES:
      return ClassLayout::Kind::LengthDelimited;
    case FieldDescriptor::TYPE_MESSAGE:
      return ClassLayout::Kind::Message;
    default:
      return ClassLayout::Kind::Other;
  }
}

// The encoding of a required number at its default, as the writer puts it.
std::string unsetEncoding(const FieldDescriptor* fd) {
  // The tag is the field number shifted left by three plus the wire type. An int32 field 2 with
  // default 0 gives 10 00; a float field 3 with default 0 gives 1D and four zero bytes, the lowest
  // byte of the float first.
  std::string out;
  const uint32_t number = static_cast<uint32_t>(fd->number());
  if (fd->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT) {
    appendVarint(out, (number << 3) | 5);
    const float v = fd->default_value_float();
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(bits >> (8 * i)));
    return out;
  }
  appendVarint(out, number << 3);
  const int32_t v = fd->cpp_type() == FieldDescriptor::CPPTYPE_ENUM
                        ? fd->default_value_enum()->number()
                        : fd->default_value_int32();
  // A default of -1 therefore takes ten bytes, not five.
  appendVarint(out,
               static_cast<uint64_t>(static_cast<int64_t>(v)));  // sign-extended, as on the wire
  return out;
}
}  // namespace

const ClassLayout& ClassLayout::of(const Descriptor* d) {
  static std::unordered_map<const Descriptor*, std::unique_ptr<ClassLayout>> all;
  static const Descriptor* lastDescriptor = nullptr;
  static const ClassLayout* lastLayout = nullptr;
  // Repeated calls for one class skip the hash look-up.
  if (d == lastDescriptor) return *lastLayout;
  auto it = all.find(d);
  if (it == all.end()) {
    // Every class reachable from this one at once, so that nested fields can
    // point at their layouts (a class that holds itself included).
    std::vector<const Descriptor*> todo{d};
    std::vector<ClassLayout*> added;
    while (!todo.empty()) {
      const Descriptor* next = todo.back();
      todo.pop_back();
      // A class can be pushed by several fields, or have been built by an earlier call; passing
      // over it here also ends the loop for classes that hold themselves.
      if (all.count(next)) continue;
      auto layout = std::unique_ptr<ClassLayout>(new ClassLayout(next));
      added.push_back(layout.get());
      all.emplace(next, std::move(layout));
      for (int i = 0; i < next->field_count(); ++i)
        if (const Descriptor* sub = next->field(i)->message_type()) todo.push_back(sub);
    }
    // Linking waits until every layout is in the map, because link looks nested classes up with
    // at(), which throws on a missing one. Depths need all the links in place, hence the second
    // loop.
    for (ClassLayout* layout : added) layout->link(all);
    for (ClassLayout* layout : added) {
      std::vector<const ClassLayout*> path;
      layout->mMaxDepth = layout->depthBelow(path);
    }
    it = all.find(d);
  }
  lastDescriptor = d;
  lastLayout = it->second.get();
  return *lastLayout;
}

const ClassLayout& ClassLayout::of(const google::protobuf::Message& msg) {
  static const std::type_info* lastType = nullptr;
  static const ClassLayout* lastLayout = nullptr;
  static std::unordered_map<const std::type_info*, const ClassLayout*> byType;
  const std::type_info* type = &typeid(msg);
  if (type == lastType) return *lastLayout;
  auto it = byType.find(type);
  if (it == byType.end()) {
    const Descriptor* d = msg.GetDescriptor();
    const ClassLayout& layout = of(d);
    // One C++ type for many classes (messages built from a descriptor at run
    // time) is never known by its type.
    if (d->file()->pool() != google::protobuf::DescriptorPool::generated_pool() ||
        std::strcmp(type->name(), "N6google8protobuf14DynamicMessageE") == 0)
      return layout;
    it = byType.emplace(type, &layout).first;
  }
  lastType = type;
  lastLayout = it->second;
  return *lastLayout;
}

ClassLayout::ClassLayout(const Descriptor* d) {
  int maxNumber = 0;
  for (int i = 0; i < d->field_count(); ++i) maxNumber = std::max(maxNumber, d->field(i)->number());
  // One slot per number from 0, so a highest number of 12 gives 13 slots. A highest number of 1000
  // gives 257, and fields above 256 go to mSparse.
  mDense.resize(static_cast<size_t>(std::min(maxNumber, kDenseNumbers) + 1));
  int seen = 0;
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* fd = d->field(i);
    Field f;
    f.descriptor = fd;
    f.kind = kindOf(fd);
    f.repeated = fd->is_repeated();
    // Only fields that don't repeat use up bits, so repeated ones leave the 64 places to the
    // others.
    if (!f.repeated && seen < 64) f.seenBit = seen++;
    const auto number = static_cast<uint32_t>(fd->number());
    if (number < mDense.size())
      mDense[number] = f;
    else
      mSparse.emplace(number, f);
    if (fd->is_required())
      mRequired.push_back({fd->number(), isZeroFilledKind(fd),
                           isZeroFilledKind(fd) ? unsetEncoding(fd) : std::string()});
  }
  std::sort(mRequired.begin(), mRequired.end(),
            [](const Required& a, const Required& b) { return a.number < b.number; });
  // Covers each tag that fits one varint byte. Tag 0x12 is 18: field number 2, wire type 2.
  for (uint32_t tag = 0; tag < mTags.size(); ++tag) {
    TagAction& a = mTags[tag];
    const uint32_t number = tag >> 3, wireType = tag & 7;
    if (number == 0) {
      a.op = TagOp::Irregular;
      continue;
    }
    const Field* f = field(number);
    if (!f) continue;  // Unknown
    a.repeated = f->repeated;
    a.seenBit = static_cast<int8_t>(f->seenBit);
    a.op = TagOp::Irregular;
    switch (f->kind) {
      case Kind::Varint:
        if (wireType == 0)
          a.op = TagOp::Varint;
        else if (wireType == 2 && f->repeated)
          a.op = TagOp::PackedVarint;
        break;
      case Kind::Fixed32:
        if (wireType == 5)
          a.op = TagOp::Fixed32;
        else if (wireType == 2 && f->repeated)
          a.op = TagOp::PackedFixed32;
        break;
      case Kind::LengthDelimited:
        if (wireType == 2) a.op = TagOp::LengthDelimited;
        break;
      case Kind::Message:
        if (wireType == 2) a.op = TagOp::Message;
        break;
      case Kind::Other:
        break;
    }
    // Without a bit, a mask cannot show that the field came twice, so such a field never gets a
    // direct action.
    if (!f->repeated && f->seenBit < 0) a.op = TagOp::Irregular;
  }
}

void ClassLayout::link(std::unordered_map<const Descriptor*, std::unique_ptr<ClassLayout>>& all) {
  auto linkOne = [&](Field& f) {
    if (f.kind == Kind::Message) f.message = all.at(f.descriptor->message_type()).get();
  };
  for (Field& f : mDense)
    if (f.descriptor) linkOne(f);
  for (auto& [number, f] : mSparse) linkOne(f);
}

// Counts the longest chain of nested messages: if A holds B and B holds C, C gives 0, B 1 and A 2.
// The path lists the classes from the start down to here, and meeting one of them again means a
// cycle. The min keeps the result at kUnbounded instead of growing with each level above a cycle.
int ClassLayout::depthBelow(std::vector<const ClassLayout*>& path) const {
  if (std::find(path.begin(), path.end(), this) != path.end()) return kUnbounded;
  path.push_back(this);
  int deepest = 0;
  auto visit = [&](const Field& f) {
    if (f.message)
      deepest = std::max(deepest, std::min(kUnbounded, 1 + f.message->depthBelow(path)));
  };
  for (const Field& f : mDense) visit(f);
  for (const auto& [number, f] : mSparse) visit(f);
  // Taken off again so that two sibling fields of the same class are not mistaken for a cycle.
  path.pop_back();
  return deepest;
}

const std::vector<const google::protobuf::FieldDescriptor*>& fieldsByNumber(
    const google::protobuf::Descriptor* d) {
  using google::protobuf::FieldDescriptor;
  static std::unordered_map<const google::protobuf::Descriptor*,
                            std::vector<const FieldDescriptor*>>
      cache;
  auto it = cache.find(d);
  if (it != cache.end()) return it->second;
  std::vector<const FieldDescriptor*> fields;
  for (int i = 0; i < d->field_count(); ++i) fields.push_back(d->field(i));
  std::sort(fields.begin(), fields.end(), [](const FieldDescriptor* a, const FieldDescriptor* b) {
    return a->number() < b->number();
  });
  // The returned reference survives later insertions, since unordered_map does not move its
  // elements when it rehashes.
  return cache.emplace(d, std::move(fields)).first->second;
}

bool isZeroFilledKind(const google::protobuf::FieldDescriptor* fd) {
  using google::protobuf::FieldDescriptor;
  switch (fd->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_ENUM:
    case FieldDescriptor::CPPTYPE_FLOAT:
      return true;
    default:
      return false;
  }
}

}  // namespace quorvel::xp
