#pragma once
// The chat screens on the packaged layouts (assets/ui) and texts, on the
// screen fixture's manual clock: a screen host that builds the pack's
// layouts, the screen registry, a screen manager and the text table.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

#include "client/utils/LayoutGlue.h"
#include "client/utils/TextTable.h"
#include "client/utils/XMLUtil.h"
#include "client/view/PackLayoutHost.h"
#include "client/view/ViewManager.h"
#include "client/view/ViewTestSupport.h"
#include "client/view/chat/LiaoTianView.h"
#include "client/view/chat/XiTongGongGaoView.h"
#include "client/view/main/MainLeftMenuView.h"
#include "platform/runtime/Trace.h"

namespace chat_test {

inline std::shared_ptr<quorvel::utils::TextTable> packTexts() {
  pugi::xml_document doc;
  doc.load_file(QV_SOURCE_DIR "/assets/data/texts.xml");
  return std::make_shared<quorvel::utils::TextTable>(doc);
}

class ChatScreenFixture : public view_test::ViewFixture {
 protected:
  ChatScreenFixture() = default;
  ~ChatScreenFixture() override { platform::runtime::setTraceToStderr(true); }

  platform::runtime::TraceCapture traces;
  view_test::PackLayoutHost packHost;
  // The pack's host stands in before the screen manager converts the layouts.
  bool packHostSet = [this] {
    platform::runtime::setTraceToStderr(false);
    packHost.layers = host.layers;
    quorvel::view::View::setHost(&packHost);
    return true;
  }();
  std::map<std::string, quorvel::view::ViewType> registry{
      {"LiaoTian", {[] { return std::make_shared<quorvel::view::LiaoTianView>(); }, {}}},
      {"XiTongGongGao", {[] { return std::make_shared<quorvel::view::XiTongGongGaoView>(); }, {}}},
      {"MainLeftMenu", {[] { return std::make_shared<quorvel::view::MainLeftMenuView>(); }, {}}},
  };
  quorvel::view::ViewManager views{registry};
  std::shared_ptr<quorvel::utils::TextTable> texts = packTexts();
};

}  // namespace chat_test
