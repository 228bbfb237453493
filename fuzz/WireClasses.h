#pragma once
// Every wire message class in one fixed order (by full name), so that one
// input byte can choose a class, and a message of a class with every field
// set, as the seeds hold them.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/xp/TypeTable.h"

namespace qvfuzz {

inline const std::vector<const google::protobuf::Message*>& wireClasses() {
  static const std::vector<const google::protobuf::Message*> classes = [] {
    std::vector<std::string> names;
    for (const auto& [name, id] : quorvel::xp::TypeTable::instance().names()) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::vector<const google::protobuf::Message*> out;
    for (const auto& name : names) {
      const auto* d =
          google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
      out.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(d));
    }
    return out;
  }();
  return classes;
}

// Sets every field of the message (two values of a repeated one), nested
// messages too, down to a few levels.
inline void fillMessage(google::protobuf::Message& msg, int depth = 0) {
  using google::protobuf::FieldDescriptor;
  const auto* d = msg.GetDescriptor();
  const auto* r = msg.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    const int values = f->is_repeated() ? 2 : 1;
    for (int v = 0; v < values; ++v) {
      const bool add = f->is_repeated();
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
          if (f->number() == 1 && !add) {
            r->SetInt32(&msg, f, f->default_value_int32());  // the class's type id
          } else {
            add ? r->AddInt32(&msg, f, 300 + v) : r->SetInt32(&msg, f, -2);
          }
          break;
        case FieldDescriptor::CPPTYPE_INT64:
          add ? r->AddInt64(&msg, f, (int64_t{1} << 40) + v)
              : r->SetInt64(&msg, f, int64_t{1} << 40);
          break;
        case FieldDescriptor::CPPTYPE_FLOAT:
          add ? r->AddFloat(&msg, f, 1.5f + v) : r->SetFloat(&msg, f, 1.5f);
          break;
        case FieldDescriptor::CPPTYPE_STRING:
          add ? r->AddString(&msg, f, "ab") : r->SetString(&msg, f, "\xe5\x90\x8d");
          break;
        case FieldDescriptor::CPPTYPE_ENUM:
          add ? r->AddEnumValue(&msg, f, 1) : r->SetEnumValue(&msg, f, 1);
          break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
          if (depth < 3)
            fillMessage(add ? *r->AddMessage(&msg, f) : *r->MutableMessage(&msg, f), depth + 1);
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace qvfuzz
