#pragma once
// Every wire message class. Inside namespace quorvel, `xp::` names this
// namespace rather than the generated one; the aliases make
// `xp::data::User` name the generated class there as it does elsewhere.
#include "xp/data.pb.h"
#include "xp/debug.pb.h"
#include "xp/login.pb.h"
#include "xp/notify.pb.h"
#include "xp/req.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::xp {
namespace xNet = ::xp::xNet;
namespace login = ::xp::login;
namespace data = ::xp::data;
namespace notify = ::xp::notify;
namespace req = ::xp::req;
namespace debug = ::xp::debug;
}  // namespace quorvel::xp
