// Message decoding and dispatch against the bare protobuf calls on the same
// bytes: parse (stock proto2 rules) against the contract's read; a whole
// dispatch (read, delivery) with the trace off against a parse, and with the
// trace writing to a sink against a parse and protobuf's own text line to the
// same sink; writing a message as the client builds it (`type` and required
// zeros never set) against stock serialisation of the same message with
// those set, so that both give the same bytes. Prints each ratio at the end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BareTrace.h"
#include "RatioReporter.h"

#include "client/xp/Dispatcher.h"
#include "client/xp/MessageContract.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Trace.h"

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

// The sample as stock protobuf must hold it to write the contract's bytes:
// read back from them, every field on the wire is set.
template <int Kind>
const google::protobuf::Message& stockSample() {
  static const auto* msg = [] {
    auto* m = sample<Kind>().New();
    if (!m->ParsePartialFromString(bytes<Kind>())) std::abort();
    std::string check;
    m->AppendPartialToString(&check);
    if (check != bytes<Kind>()) std::abort();
    return m;
  }();
  return *msg;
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
void BM_BareParseTraced(benchmark::State& state) {
  const std::string& b = bytes<Kind>();
  bench::BareTrace trace;
  for (auto _ : state) {
    std::unique_ptr<google::protobuf::Message> m(sample<Kind>().New());
    benchmark::DoNotOptimize(m->ParsePartialFromArray(b.data(), static_cast<int>(b.size())));
    trace.line("dispatch: ", *m);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}

template <int Kind, bool Traced>
void dispatchLoop(benchmark::State& state) {
  platform::runtime::setTraceToStderr(false);
  if (Traced) platform::runtime::setTraceFile(bench::kTraceSink);
  const std::string& b = bytes<Kind>();
  xp::Dispatcher dispatcher;
  int64_t heard = 0;
  dispatcher
      .addEventListener(sample<Kind>().GetDescriptor()->full_name(),
                        [&](xp::ProtoEvent& e) { heard += e.receiveTime(); })
      .detach();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        dispatcher.dispatch(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 1));
  benchmark::DoNotOptimize(heard);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
  platform::runtime::setTraceFile("");
  platform::runtime::setTraceToStderr(true);
}

template <int Kind>
void BM_Dispatch(benchmark::State& state) {
  dispatchLoop<Kind, false>(state);
}

template <int Kind>
void BM_DispatchTraced(benchmark::State& state) {
  dispatchLoop<Kind, true>(state);
}

template <int Kind>
void BM_BareSerialize(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    benchmark::DoNotOptimize(stockSample<Kind>().AppendPartialToString(&out));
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

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }

#define QV_XP_BENCH(fn)                                              \
  BENCHMARK_TEMPLATE(fn, 0)->Name(#fn "/ReqResult")->Apply(fastest); \
  BENCHMARK_TEMPLATE(fn, 1)->Name(#fn "/OnlineMsg")->Apply(fastest); \
  BENCHMARK_TEMPLATE(fn, 2)->Name(#fn "/LoginResult")->Apply(fastest)

QV_XP_BENCH(BM_BareParse);
QV_XP_BENCH(BM_ContractRead);
QV_XP_BENCH(BM_Dispatch);
QV_XP_BENCH(BM_BareParseTraced);
QV_XP_BENCH(BM_DispatchTraced);
QV_XP_BENCH(BM_BareSerialize);
QV_XP_BENCH(BM_ContractWrite);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::RatioReporter::Pair> pairs;
  const struct {
    const char* label;
    const char* ours;
    const char* bare;
    const char* goal;
  } kinds[] = {
      {"read", "BM_ContractRead", "BM_BareParse", ">= 0.67, within 1.5 times"},
      {"dispatch, trace off", "BM_Dispatch", "BM_BareParse", ""},
      {"dispatch, traced", "BM_DispatchTraced", "BM_BareParseTraced", ">= 0.8"},
      {"write", "BM_ContractWrite", "BM_BareSerialize", ">= 0.33, within 3 times"},
  };
  for (const auto& k : kinds)
    for (const char* sample : {"ReqResult", "OnlineMsg", "LoginResult"})
      pairs.push_back({std::string(k.label) + " " + sample, std::string(k.ours) + "/" + sample,
                       std::string(k.bare) + "/" + sample, k.goal[0] ? k.goal : "none; for scale"});
  bench::RatioReporter reporter(std::move(pairs));
  return bench::runWithRatios(argc, argv, reporter);
}
