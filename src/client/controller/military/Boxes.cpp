/*
 * Builds a set of box callbacks that forward to the context's message controller. Each callback
 * looks the controller up when it is called, so a set made before the controllers exist starts to
 * work once they do. The lambdas keep a plain pointer to the context, so the context must outlive
 * every copy of the set.
 */
#include "client/controller/military/Boxes.h"

#include <memory>

#include "client/Context.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/MessageController.h"
#include "client/utils/AssetsLoader.h"
#include "platform/runtime/Trace.h"

namespace quorvel::controller::military {

namespace {
std::shared_ptr<MessageController> messages(const Context& context) {
  if (!context.controllersPtr) {
    platform::runtime::trace("[Military] no message controller; the box is dropped");
    return nullptr;
  }
  return context.controllersPtr->messageController();
}
}  // namespace

Boxes Boxes::of(const Context& context) {
  Boxes boxes;
  const Context* c = &context;
  boxes.confirm = [c](const std::string& text, Callback onOk, Callback onClose) {
    if (auto m = messages(*c)) m->showMessageBox(text, std::move(onOk), std::move(onClose));
  };
  boxes.simple = [c](const std::string& text) {
    if (auto m = messages(*c)) m->showSimpleMsg(text);
  };
  boxes.notEnoughGold = [c](int amount) {
    if (auto m = messages(*c)) m->showMsgNotEnoughGold(amount);
  };
  boxes.notEnoughMoney = [c](int amount) {
    if (auto m = messages(*c)) m->showMsgNotEnoughMoney(amount);
  };
  boxes.notEnoughIron = [c](int amount) {
    if (auto m = messages(*c)) m->showMsgNotEnoughIron(amount);
  };
  boxes.buy = [c](const std::string& name, int icon, int64_t msPerUnit,
                  const utils::Value::Record& price, std::function<void(int)> onOk) {
    auto m = messages(*c);
    // Returning here leaves onOk uncalled, so a caller must not count on an answer.
    if (!m) return;
    MessageController::IconFunction drawIcon =
        [c](const std::shared_ptr<platform::ui::ImageLoader>& target, int id) {
          // Tested when the icon is drawn, not when the box is asked for; without assets the
          // target is left as it is.
          if (c->assetsPtr) c->assets().setSkillIcon104(target, id);
        };
    m->showBuyBox(name, icon, std::move(drawIcon), msPerUnit, price, std::move(onOk));
  };
  return boxes;
}

}  // namespace quorvel::controller::military
