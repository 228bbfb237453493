// The features' intake: a message of a class that the game's controllers
// watch, handed to the real controllers with their models through the
// session's dispatcher (which decodes it), the client logged in and in the
// city of its lord and the screen that the push redraws open, then a few
// frames run. Nothing of it may crash, trip the sanitizers, stall past the
// time limit or grow without bound. The first byte chooses a screen (a value
// past the list keeps the one open), the second a wire class (in the order
// of WireClasses.h; one nobody watches is skipped), the rest is the
// message's fields after its type, which the target puts first.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "WireClasses.h"
#include "client/net/XNet.h"
#include "client/xp/TypeTable.h"
#include "featuregame/FeatureGame.h"
#include "platform/runtime/Trace.h"

namespace {

qvfeature::FeatureGame* game = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  game = new qvfeature::FeatureGame(QV_ASSETS_DIR);
  if (!game->ready() || !game->loggedIn()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto& classes = qvfuzz::wireClasses();
  const std::string& name = classes[data[1] % classes.size()]->GetDescriptor()->full_name();
  // Only what a feature listens to; the decoding of the rest has its own target.
  if (!game->session().hasEventListener(name)) return 0;
  const auto id = quorvel::xp::TypeTable::instance().idOf(name);
  if (!id) std::abort();
  // The lines the push writes are built as the client builds them, and go.
  platform::runtime::TraceCapture traces;
  const size_t screen = data[0];
  game->openScreen(screen < qvfeature::FeatureGame::screens().size() ? screen : game->openIndex());
  game->pushFields(*id, data + 2, size - 2);
  game->advance(100);
  return 0;
}
