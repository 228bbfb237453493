#pragma once
// The stand-in for the platform's embedded web view: a native surface over
// the stage, placed by a rectangle in window pixels. It loads nothing and
// runs nothing; it shows the address of the page it was asked for as text
// on a plain panel in its area, and traces it. Only a web address
// (WebAddress) is taken; any other text is refused with one trace line and
// nothing shows.
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"

namespace platform::display {
class Stage;
class TextField;
class Quad;
}  // namespace platform::display

namespace platform::webview {

class WebView {
 public:
  WebView();
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // The stage it shows over; none: nothing shows.
  void setStage(const std::shared_ptr<display::Stage>& stage);
  // Its area in window pixels; an empty rectangle shows nothing.
  void setViewPort(const display::Rect& pixels);
  const display::Rect& viewPort() const { return mViewPort; }

  // True when the address was taken (and shows once the view has a stage
  // and an area); false, with one trace line, when it is no web address.
  bool loadURL(const std::string& url);
  // The address shown; "" before one was taken.
  const std::string& location() const { return mLocation; }

  // Takes the surface off the stage; the view takes nothing more.
  void dispose();
  bool isDisposed() const { return mDisposed; }

  // What shows over the stage, in stage units; null while nothing shows.
  std::shared_ptr<display::Sprite> surface() const;

 private:
  void refresh();
  void removeSurface();

  std::weak_ptr<display::Stage> mStage;
  display::Rect mViewPort{0, 0, 0, 0};
  std::string mLocation;
  bool mDisposed = false;
  std::shared_ptr<display::Sprite> mSurface;
  std::shared_ptr<display::Quad> mBackground;
  std::shared_ptr<display::TextField> mAddress;
};

}  // namespace platform::webview
