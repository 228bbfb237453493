#include "client/xp/TypeTable.h"

#include "xp/data.pb.h"
#include "xp/debug.pb.h"
#include "xp/login.pb.h"
#include "xp/notify.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::xp {

const TypeTable& TypeTable::instance() {
  static const TypeTable table;
  return table;
}

TypeTable::TypeTable() {
  // Naming one class of each file links it in and reaches its descriptor.
  const google::protobuf::FileDescriptor* files[] = {
      ::xp::xNet::Version::descriptor()->file(),  ::xp::login::Login::descriptor()->file(),
      ::xp::data::User::descriptor()->file(),     ::xp::notify::RemoveGeneral::descriptor()->file(),
      ::xp::req::EnterGame::descriptor()->file(), ::xp::debug::Cmd::descriptor()->file(),
  };
  for (const auto* file : files)
    for (int i = 0; i < file->message_type_count(); ++i) registerClass(file->message_type(i));
}

void TypeTable::registerClass(const google::protobuf::Descriptor* d) {
  const google::protobuf::FieldDescriptor* type = d->FindFieldByNumber(1);
  if (!type || type->name() != "type" ||
      type->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32)
    return;  // not a wire message class
  int32_t id = type->default_value_int32();
  mClasses[id] = google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
  mNames[d->full_name()] = id;
  ++mRegistrations;
}

std::optional<int32_t> TypeTable::idOf(const std::string& fullName) const {
  auto it = mNames.find(fullName);
  if (it == mNames.end()) return std::nullopt;
  return it->second;
}

const google::protobuf::Message* TypeTable::prototypeOf(int32_t id) const {
  auto it = mClasses.find(id);
  return it == mClasses.end() ? nullptr : it->second;
}

std::unique_ptr<google::protobuf::Message> TypeTable::create(int32_t id) const {
  const google::protobuf::Message* proto = prototypeOf(id);
  return proto ? std::unique_ptr<google::protobuf::Message>(proto->New()) : nullptr;
}

}  // namespace quorvel::xp
