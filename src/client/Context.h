#pragma once
// What every controller and screen host works with: the screens, the models,
// the controllers, the texts and tables, the session, the clock, the local
// store, the asset loaders, the scenes and the sound. The game root makes one
// and fills it as it creates each piece; a test fills one with its fakes
// (tests/support/TestContext.h). Each accessor throws std::logic_error when
// its piece was never given: asking for it is a programming error, caught
// and traced by whichever listener or call asked.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace google::protobuf {
class Message;
}
namespace platform::runtime {
class Runtime;
}
namespace platform::store {
class LocalStore;
}
namespace platform::net {
class HttpClient;
}

namespace quorvel {
namespace view {
class ViewManager;
}
namespace model {
class ModelManager;
}
namespace controller {
class ControllerManager;
class MessageSource;
}  // namespace controller
namespace utils {
class TextTable;
class DataTable;
class AssetsLoader;
class AssetsManager;
}  // namespace utils
namespace scenes {
class SceneManager;
}
namespace net {
class XNet;
}
namespace sounds {
class SoundManager;
}

class Context {
 public:
  using Send = std::function<bool(const google::protobuf::Message&)>;

  // The pieces, each set once by whoever makes it.
  view::ViewManager* screensPtr = nullptr;
  model::ModelManager* modelsPtr = nullptr;
  controller::ControllerManager* controllersPtr = nullptr;
  utils::TextTable* textsPtr = nullptr;
  utils::DataTable* tablesPtr = nullptr;
  // The session as controllers watch it, and its sending and closing.
  controller::MessageSource* messagesPtr = nullptr;
  Send send;
  std::function<void()> closeSession;
  // The session itself, for the login flow that opens it and reads what it
  // was given (its ids, the next start's token).
  net::XNet* netPtr = nullptr;
  platform::runtime::Runtime* runtimePtr = nullptr;
  std::shared_ptr<platform::store::LocalStore> store;
  std::shared_ptr<platform::net::HttpClient> http;
  utils::AssetsLoader* assetsPtr = nullptr;
  utils::AssetsManager* assetsManagerPtr = nullptr;
  scenes::SceneManager* scenesPtr = nullptr;
  sounds::SoundManager* soundPtr = nullptr;

  view::ViewManager& screens() const { return need(screensPtr, "screens"); }
  model::ModelManager& models() const { return need(modelsPtr, "models"); }
  controller::ControllerManager& controllers() const { return need(controllersPtr, "controllers"); }
  utils::TextTable& texts() const { return need(textsPtr, "texts"); }
  utils::DataTable& tables() const { return need(tablesPtr, "tables"); }
  controller::MessageSource& messages() const { return need(messagesPtr, "session"); }
  net::XNet& net() const { return need(netPtr, "session object"); }
  // Runs the time, the timers and the exit; the clock is its clock.
  platform::runtime::Runtime& runtime() const { return need(runtimePtr, "runtime"); }
  platform::store::LocalStore& localStore() const { return need(store.get(), "store"); }
  platform::net::HttpClient& httpClient() const { return need(http.get(), "http"); }
  utils::AssetsLoader& assets() const { return need(assetsPtr, "asset store"); }
  utils::AssetsManager& assetsManager() const { return need(assetsManagerPtr, "asset manager"); }
  scenes::SceneManager& scenes() const { return need(scenesPtr, "scenes"); }
  sounds::SoundManager& sound() const { return need(soundPtr, "sound"); }

  // Whether the piece is there yet (the game root fills the context in order).
  bool hasScreens() const { return screensPtr != nullptr; }
  bool hasScenes() const { return scenesPtr != nullptr; }
  bool hasSound() const { return soundPtr != nullptr; }
  bool hasSession() const { return messagesPtr != nullptr && static_cast<bool>(send); }

 private:
  template <typename T>
  static T& need(T* piece, const char* what) {
    if (!piece) throw std::logic_error(std::string("the context has no ") + what);
    return *piece;
  }
};

}  // namespace quorvel
