// Tween scripts from a damaged or modified "tween" file: every script the
// document names is run on three targets for a second of frames and then
// stopped. Nothing may crash, hang or keep a target alive after its script.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "client/utils/TweenMaker.h"
#include "platform/display/AssetStore.h"
#include "platform/display/Container.h"

using platform::display::Sprite;
using quorvel::utils::TweenMaker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The store reads the file before the loop runs, as the start-up list is
  // read before any script is asked for.
  platform::display::AssetStore store;
  qvfuzz::loadAsFile(store, "tween.xml", data, size);
  const pugi::xml_document* doc = store.getXml("tween");
  if (!doc) return 0;

  std::weak_ptr<Sprite> watched;
  {
    qvfuzz::Loop loop;
    TweenMaker::setScriptDocument([doc] { return doc; });
    std::vector<std::shared_ptr<Sprite>> sprites;
    TweenMaker::Targets targets;
    for (int i = 0; i < 3; ++i) {
      sprites.push_back(std::make_shared<Sprite>());
      loop.framework.stage().addChild(sprites.back());
      targets.push_back(sprites.back());
    }
    watched = sprites.front();
    std::vector<uint32_t> ids;
    int scripts = 0;
    for (pugi::xml_node node : doc->document_element().children()) {
      if (++scripts > 16) break;
      const std::string name = node.attribute("name").as_string();
      if (uint32_t id = TweenMaker::makeTweensByName(targets, name, [](uint32_t) {}))
        ids.push_back(id);
    }
    loop.advance(1000, 50);
    for (uint32_t id : ids) TweenMaker::removeTween(id);
    for (uint32_t id : ids)
      if (TweenMaker::isRunning(id)) std::abort();
    for (auto& s : sprites) s->removeFromParent();
    TweenMaker::setScriptDocument(nullptr);
  }
  if (!watched.expired()) std::abort();  // a tween still holds its target
  return 0;
}
