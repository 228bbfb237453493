// Message decoding and dispatch against the bare protobuf calls on the same
// bytes: parse (stock proto2 rules), the contract's read, a whole dispatch
// (read, trace line, delivery), and writing.
#include <benchmark/benchmark.h>

#include <string>

#include "client/xp/Dispatcher.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Trace.h"
#include "client/xp/Messages.h"

namespace {
namespace xp = quorvel::xp;

// Three payloads the session meets: the generic answer, the online message
// and a login result with the lord nested.
template <int Kind>
const google::protobuf::Message& sample() {
  static const auto* msg = [] {
    google::protobuf::Message* m = nullptr;
    if constexpr (Kind == 0) {
      auto* r = new xp::data::ReqResult;
      r->set_reqtype(0x650242);
      r->set_success(1);
      r->set_intparam(2);
      r->set_longparam(1234567890123);
      m = r;
    } else if constexpr (Kind == 1) {
      auto* o = new xp::xNet::OnlineMsg;
      o->set_userid("1000234");
      o->set_token(std::string(32, 't'));
      o->set_sessionid(std::string(24, 's'));
      o->set_gameid(12);
      o->set_serverid(3);
      o->set_companyid(1);
      m = o;
    } else {
      auto* l = new xp::login::Result;
      l->set_errcode(0);
      l->mutable_user();
      m = l;
    }
    return m;
  }();
  return *msg;
}

template <int Kind>
const std::string& bytes() {
  static const std::string b = [] {
    std::string out;
    xp::writeMessage(sample<Kind>(), out);
    return out;
  }();
  return b;
}

template <int Kind>
void BM_BareParse(benchmark::State& state) {
  const std::string& b = bytes<Kind>();
  for (auto _ : state) {
    std::unique_ptr<google::protobuf::Message> m(sample<Kind>().New());
    benchmark::DoNotOptimize(m->ParsePartialFromArray(b.data(), static_cast<int>(b.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}

template <int Kind>
void BM_ContractRead(benchmark::State& state) {
  const std::string& b = bytes<Kind>();
  for (auto _ : state) {
    std::unique_ptr<google::protobuf::Message> m(sample<Kind>().New());
    xp::readMessage(reinterpret_cast<const uint8_t*>(b.data()), b.size(), *m);
    benchmark::DoNotOptimize(m.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}

template <int Kind>
void BM_Dispatch(benchmark::State& state) {
  platform::runtime::setTraceToStderr(false);
  const std::string& b = bytes<Kind>();
  xp::Dispatcher dispatcher;
  int64_t heard = 0;
  dispatcher.addEventListener(sample<Kind>().GetDescriptor()->full_name(),
                              [&](xp::ProtoEvent& e) { heard += e.receiveTime(); }).detach();
  for (auto _ : state)
    benchmark::DoNotOptimize(dispatcher.dispatch(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 1));
  benchmark::DoNotOptimize(heard);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
  platform::runtime::setTraceToStderr(true);
}

template <int Kind>
void BM_BareSerialize(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(sample<Kind>().AppendPartialToString(&out));
  }
}

template <int Kind>
void BM_ContractWrite(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(xp::writeMessage(sample<Kind>(), out));
  }
}

#define QV_XP_BENCH(fn)                        \
  BENCHMARK_TEMPLATE(fn, 0)->Name(#fn "/ReqResult"); \
  BENCHMARK_TEMPLATE(fn, 1)->Name(#fn "/OnlineMsg"); \
  BENCHMARK_TEMPLATE(fn, 2)->Name(#fn "/LoginResult")

QV_XP_BENCH(BM_BareParse);
QV_XP_BENCH(BM_ContractRead);
QV_XP_BENCH(BM_Dispatch);
QV_XP_BENCH(BM_BareSerialize);
QV_XP_BENCH(BM_ContractWrite);

}  // namespace

BENCHMARK_MAIN();
