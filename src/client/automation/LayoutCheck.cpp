/*
 * Walks a screen's display tree once, handing the clip and the nearest panel with a background
 * down to the children and passing the drawn rectangles back up, and returns a line of text for
 * each fault found. Text fields are measured by the lines they draw and checked against their box,
 * their panel and the stage; controls are checked against the stage once their children are known.
 * The texts met are kept, and after the walk each pair is compared for overlap. Rectangles are
 * compared in stage coordinates, so objects under different parents can be set against each other.
 */
#include "client/automation/LayoutCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "platform/display/Container.h"
#include "platform/display/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::automation {

namespace display = platform::display;
namespace ui = platform::ui;
using display::Rect;

namespace {

// Glyph measures round; a text or a control this close to an edge is inside it.
constexpr double kSlack = 1.0;
// Two texts overlap when their drawn lines (the glyphs' ink boxes) share more
// than this on both axes.
constexpr double kOverlap = 0.5;

// Rectangles that merely touch do not intersect: 0 to 10 and 10 to 20 give l = r = 10 and so
// nothing. A result therefore has a width and a height above zero.
std::optional<Rect> intersect(const Rect& a, const Rect& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return std::nullopt;
  return Rect{l, t, r - l, btm - t};
}

// The slack widens the box on all four sides: with the default, a box ending at 100 still holds a
// rectangle ending at 101, but not one ending at 101.5.
bool inside(const Rect& r, const Rect& box, double slack = kSlack) {
  return r.x >= box.x - slack && r.y >= box.y - slack && r.right() <= box.right() + slack &&
         r.bottom() <= box.bottom() + slack;
}

// The rectangle a local one of o covers on the stage.
Rect onStage(const display::DisplayObject& o, const Rect& local) {
  const display::Matrix m = o.transformationMatrixTo(nullptr);
  // All four corners are needed, because under a rotation any of them can be the outermost. The
  // result is the upright box round them: a 10 by 10 square turned by 45 degrees covers about 14.1
  // by 14.1.
  const display::Point ps[] = {m.transform(local.x, local.y), m.transform(local.right(), local.y),
                               m.transform(local.x, local.bottom()),
                               m.transform(local.right(), local.bottom())};
  double l = ps[0].x, t = ps[0].y, r = l, b = t;
  for (const auto& p : ps) {
    l = std::min(l, p.x), t = std::min(t, p.y);
    r = std::max(r, p.x), b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

// Coordinates are rounded to whole units for the report, so an excess below one unit may not show
// in the numbers. An axis that ownBox() leaves open prints as a very large range.
std::string where(const Rect& r) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.0f,%.0f)-(%.0f,%.0f)", r.x, r.y, r.right(), r.bottom());
  return s;
}

// The names from o up to the screen, innermost first, the first three.
std::string path(const display::DisplayObject& o, const display::DisplayObject& screen) {
  std::string out;
  int n = 0;
  for (const display::DisplayObject* p = &o; p && p != &screen && n < 3; p = p->parent()) {
    // Objects without a name are passed over and do not use up one of the three places.
    if (p->name.empty()) continue;
    out += (out.empty() ? "" : " in ") + p->name;
    ++n;
  }
  // Nothing was collected when o is the screen itself or when no object on the way up to it has a
  // name.
  return out.empty() ? "the screen" : out;
}

// The rectangle of each line the field draws, its glyph boxes united, in the
// field's space: scrolled, aligned and placed as TextField draws them (the
// first line shown always, the lines that do not fit below left out).
struct Lines {
  std::vector<Rect> rects;  // of the lines with ink
  size_t shown = 0;         // lines drawn, blank ones too
};
Lines drawnLines(const display::TextField& field) {
  Lines out;
  const display::TextLayout& l = field.layout();
  if (l.lines.empty()) return out;
  const double w = field.boxWidth(), h = field.boxHeight();
  const auto grows = field.autoSize();
  // A field that grows downwards makes room for its lines, so only one with a fixed height leaves
  // lines out.
  const bool clipBottom =
      !(grows == display::AutoSize::Vertical || grows == display::AutoSize::Both);
  const size_t first = static_cast<size_t>(std::max(0, field.scrollLine()));
  if (first >= l.lines.size()) return out;
  const double top = l.lines[first].y;
  double dy = -top;
  // Alignment applies only when there is room left below the first shown line. In a box 100 high,
  // a text of 60 leaves 40: Middle moves it down by 20, Bottom by 40. A text taller than the box
  // stays at the top.
  if (const double free = h - (l.textHeight - top); free > 0) {
    if (field.format().verticalAlign == display::VAlign::Middle) dy = free / 2 - top;
    if (field.format().verticalAlign == display::VAlign::Bottom) dy = free - top;
  }
  for (size_t li = first; li < l.lines.size(); ++li) {
    const display::LayoutLine& line = l.lines[li];
    // In a box 50 high, lines of 20 at 0 and 20 are drawn, and the one at 40 would end at 60, so
    // the loop stops with two shown. Later lines lie lower still, hence break and not continue.
    if (clipBottom && li > first && line.y + dy + line.height > h + 0.5) break;
    const double dx = l.alignOffset(line, w);
    Rect r;
    for (size_t q = line.firstQuad; q < line.endQuad; ++q) {
      const Rect& g = l.quads[q].rect;
      r = r.united({g.x + dx, g.y + line.y + dy, g.width, g.height});
    }
    // A line without ink adds no rectangle but is still counted, so that text() does not take a
    // blank line for one left out.
    if (!r.empty()) out.rects.push_back(r);
    ++out.shown;
  }
  return out;
}

// Kept per line and not as one box, so that a short line beside another text is not taken for an
// overlap just because a longer line of the same text reaches further.
struct Text {
  std::string label;  // its text and where it sits, for the report
  std::vector<Rect> lines;
};

class Checker {
 public:
  // The screen, the key and the covers are held by reference or view, so they must outlive the
  // checker.
  Checker(const display::DisplayObject& screen, std::string_view key, const Rect& stage,
          const std::vector<LayoutCover>& covers)
      : mScreen(screen), mKey(key), mStage(stage), mCovers(covers) {}

  std::vector<std::string> run() {
    if (covered(mScreen)) return {};
    walk(mScreen, Context{});
    // Starting j at i + 1 compares each pair once and never a text with itself. These faults come
    // after those found during the walk.
    for (size_t i = 0; i < mTexts.size(); ++i)
      for (size_t j = i + 1; j < mTexts.size(); ++j)
        if (auto at = overlap(mTexts[i], mTexts[j]))
          mFaults.push_back(mTexts[i].label + " and " + mTexts[j].label +
                            " are drawn over each other at " + where(*at));
    return std::move(mFaults);
  }

 private:
  // Passed down by value, so what a container sets holds for its own subtree and not for its
  // siblings. No clip means nothing is hidden; an empty clip means everything is.
  struct Context {
    std::optional<Rect> clip;  // on the stage
    std::string clipName;
    std::optional<Rect> panel;  // the nearest panel with a background, on the stage
    std::string panelName;
  };
  struct Drawn {
    Rect rect;                 // what the object draws, clipped, on the stage
    bool reportedOff = false;  // a part of it was named as off the stage
  };

  // Both the view and the control must match, and the control is matched by name alone: each
  // object of that name in the view is covered.
  bool covered(const display::DisplayObject& o) const {
    for (const auto& c : mCovers)
      if ((c.view == "*" || c.view == mKey) && (c.control == "*" || c.control == o.name))
        return true;
    return false;
  }

  std::optional<Rect> clipped(const Rect& r, const Context& ctx) const {
    if (!ctx.clip) return r;
    return intersect(r, *ctx.clip);
  }

  // Children are visited before their parent is judged, because a container's rectangle is the
  // union of what its children draw. A default Drawn means nothing is visible there.
  Drawn walk(const display::DisplayObject& o, Context ctx) {
    if (!o.visible || o.alpha <= 0) return {};
    // A cover is meant to lie over the rest: nothing in it counts.
    if (&o != &mScreen && covered(o)) return {};
    if (auto* field = dynamic_cast<const display::TextField*>(&o)) return text(*field, ctx);
    Drawn drawn;
    if (auto* c = dynamic_cast<const display::Container*>(&o)) {
      if (c->clipRect) {
        const Rect clip = onStage(o, *c->clipRect);
        // Two clips that do not meet must leave an empty rectangle: without value_or the result
        // would be no clip at all, and hidden children would be checked as if drawn.
        ctx.clip = ctx.clip ? intersect(*ctx.clip, clip).value_or(Rect{}) : clip;
        ctx.clipName = path(o, mScreen);
      }
      if (auto* panel = dynamic_cast<const ui::Panel*>(&o);
          panel && panel->backgroundSkin() && panel->backgroundSkin()->visible) {
        // An inner panel replaces the outer one, so a text is held only to the nearest background.
        ctx.panel = panel->backgroundSkin()->getBounds(nullptr);
        ctx.panelName = path(o, mScreen);
      }
      for (const auto& child : c->children()) {
        if (!child) continue;
        const Drawn d = walk(*child, ctx);
        drawn.rect = drawn.rect.united(d.rect);
        // Passed up so that one excess is reported once, by the innermost object named for it, and
        // not again by each control around it.
        drawn.reportedOff = drawn.reportedOff || d.reportedOff;
      }
    } else if (auto r = clipped(onStage(o, o.localBounds()), ctx)) {
      drawn.rect = *r;
    }
    // Only a control that crosses the edge counts. On a stage 800 wide, one from 790 to 805 is
    // reported, while one from 810 to 850 is wholly outside and is not.
    if (dynamic_cast<const ui::Control*>(&o) && !drawn.reportedOff && !drawn.rect.empty() &&
        intersect(drawn.rect, mStage) && !inside(drawn.rect, mStage)) {
      mFaults.push_back(path(o, mScreen) + " at " + where(drawn.rect) +
                        " lies partly off the stage");
      drawn.reportedOff = true;
    }
    return drawn;
  }

  // The box the text is to stay in: the button it labels, or its own fixed
  // size (on each axis that does not grow with the text).
  std::optional<Rect> ownBox(const display::TextField& field) const {
    // A button's label is held to the button's bounds, whatever size the field itself has.
    if (auto* button = dynamic_cast<const ui::Button*>(field.parent()))
      return onStage(*button, button->localBounds());
    const auto grows = field.autoSize();
    Rect box{0, 0, field.boxWidth(), field.boxHeight()};
    const bool fixedW = grows == display::AutoSize::None || grows == display::AutoSize::Vertical;
    const bool fixedH = grows == display::AutoSize::None || grows == display::AutoSize::Horizontal;
    // An axis that grows or has no size is opened to a range no text reaches, so that inside()
    // tests only the other one.
    if (!fixedW || box.width <= 0) box.x = -1e9, box.width = 2e9;
    if (!fixedH || box.height <= 0) box.y = -1e9, box.height = 2e9;
    if (!fixedW && !fixedH) return std::nullopt;
    return onStage(field, box);
  }

  Drawn text(const display::TextField& field, const Context& ctx) {
    const std::string& shown = field.isHtml() ? field.htmlText() : field.text();
    if (shown.empty()) return {};
    Text t;
    t.label = "\"" + shown.substr(0, 48) + "\" (" + path(field, mScreen) + ")";
    Rect all;
    const Lines lines = drawnLines(field);
    for (const Rect& local : lines.rects)
      if (auto r = clipped(onStage(field, local), ctx)) {
        t.lines.push_back(*r);
        all = all.united(*r);
      }
    // A text wholly hidden by a clip is dropped here and takes no part in the overlap check.
    if (t.lines.empty()) return {};
    Drawn drawn{all, false};
    const auto box = ownBox(field);
    // A text area lets the player scroll to the lines below, so lines left out are no fault there.
    // Nor are they counted in a scrolled field, where the lines above the first one are missing
    // from shown as well. The chain below reports at most one fault of box, lines and panel.
    const bool scrolls = dynamic_cast<const ui::TextArea*>(field.parent()) != nullptr;
    if (box && !inside(all, *box))
      mFaults.push_back(t.label + " at " + where(all) + " reaches past its box " + where(*box));
    else if (!scrolls && field.scrollLine() == 0 &&
             static_cast<int>(lines.shown) < field.numLines())
      mFaults.push_back(t.label + " shows " + std::to_string(lines.shown) + " of its " +
                        std::to_string(field.numLines()) + " lines: the rest do not fit its box");
    else if (ctx.panel && !inside(all, *ctx.panel))
      mFaults.push_back(t.label + " at " + where(all) + " reaches past its panel " + ctx.panelName +
                        " " + where(*ctx.panel));
    // The slack is smaller here than for boxes: a text 0.8 past an edge passes its box but is
    // reported at the stage. This check is apart from the chain above, so a text can be named for
    // both.
    if (intersect(all, mStage) && !inside(all, mStage, 0.5)) {
      mFaults.push_back(t.label + " at " + where(all) + " reaches past the stage's edge");
      drawn.reportedOff = true;
    }
    mTexts.push_back(std::move(t));
    return drawn;
  }

  // The first pair of lines that meets is enough, so two texts give one fault at most. A shared
  // strip 30 wide and 0.4 high is let pass.
  static std::optional<Rect> overlap(const Text& a, const Text& b) {
    for (const Rect& x : a.lines)
      for (const Rect& y : b.lines)
        if (auto r = intersect(x, y); r && r->width > kOverlap && r->height > kOverlap) return r;
    return std::nullopt;
  }

  const display::DisplayObject& mScreen;
  std::string_view mKey;
  Rect mStage;
  const std::vector<LayoutCover>& mCovers;
  std::vector<Text> mTexts;
  std::vector<std::string> mFaults;
};

}  // namespace

std::vector<std::string> checkLayout(const display::DisplayObject& screen, std::string_view viewKey,
                                     const Rect& stage, const std::vector<LayoutCover>& covers) {
  return Checker(screen, viewKey, stage, covers).run();
}

}  // namespace quorvel::automation

namespace quorvel::automation {

std::vector<std::string> checkScreensOnStage() {
  std::vector<std::string> out;
  auto* game = Game::instance();
  auto* views = game ? game->viewManager() : nullptr;
  if (!views) return out;
  const Rect stage{0, 0, static_cast<double>(Constants::GameWidth),
                   static_cast<double>(Constants::GameHeight)};
  for (const auto& [key, type] : Constants::ViewTypes()) {
    auto v = views->getInStageView(key);
    // A view still opening or in transition is skipped, since its position is not final yet.
    if (!v || !v->isOpen() || v->inTransition()) continue;
    for (auto& fault : checkLayout(*v, key, stage)) out.push_back(key + ": " + fault);
  }
  return out;
}

}  // namespace quorvel::automation
