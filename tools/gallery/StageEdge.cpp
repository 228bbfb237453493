/*
 * Collects one line for each shown text that reaches outside the stage. A depth-first walk goes
 * down from the screen, dropping hidden branches, and measures each text field by its aligned
 * text, not by its box. The corners are taken to global coordinates before the comparison, so the
 * stage rectangle must be in global space too.
 */
#include "StageEdge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/display/Container.h"
#include "platform/display/text/TextField.h"

namespace gallery {

namespace display = platform::display;

namespace {

// Climbs to the root, so a hidden parent above the screen counts as well; walk tests only from the
// screen down.
bool shown(const display::DisplayObject& o) {
  for (const display::DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible || p->alpha <= 0) return false;
  return true;
}

// The text's rectangle in the field's own space: as wide as the text, placed
// by the format's alignment in the box; as high as the lines drawn.
display::Rect textRect(const display::TextField& field) {
  const double boxW = field.boxWidth(), textW = field.textWidth();
  double left = 0;
  // Text wider than its box gives a negative left: box 100, text 140, centred, spans -20 to 120.
  if (field.format().align == display::HAlign::Center)
    left = (boxW - textW) / 2;
  else if (field.format().align == display::HAlign::Right)
    left = boxW - textW;
  return {left, 0, textW, std::min(field.boxHeight(), field.textHeight())};
}

void walk(const display::DisplayObject& o, const display::Rect& stage,
          std::vector<std::string>& out) {
  if (!o.visible || o.alpha <= 0) return;
  if (auto* field = dynamic_cast<const display::TextField*>(&o)) {
    const std::string& text = field->isHtml() ? field->htmlText() : field->text();
    if (text.empty() || !shown(*field)) return;
    const display::Rect r = textRect(*field);
    const display::Point a = field->localToGlobal({r.x, r.y});
    const display::Point b = field->localToGlobal({r.right(), r.bottom()});
    // A mirrored scale swaps the corners, so they are sorted before the edges are compared.
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // Half a point of slack for rounding in the glyph measures.
    constexpr double kSlack = 0.5;
    std::string edges;
    // With the stage at x 0, a left of -0.4 passes and -0.6 is reported; one text can name several
    // edges.
    if (left < stage.x - kSlack) edges += " left";
    if (right > stage.right() + kSlack) edges += " right";
    if (top < stage.y - kSlack) edges += " top";
    if (bottom > stage.bottom() + kSlack) edges += " bottom";
    if (!edges.empty()) {
      char where[128];
      std::snprintf(where, sizeof where, "(%.0f,%.0f)-(%.0f,%.0f)", left, top, right, bottom);
      std::string name = field->parent() ? field->parent()->name : std::string();
      out.push_back("\"" + text.substr(0, 60) + "\"" + (name.empty() ? "" : " in " + name) +
                    " at " + where + " past the stage's" + edges + " edge");
    }
    return;
  }
  // An object that is not a container ends its branch here, and null children are skipped.
  if (auto* c = dynamic_cast<const display::Container*>(&o))
    for (const auto& child : c->children())
      if (child) walk(*child, stage, out);
}

}  // namespace

std::vector<std::string> textsPastStage(const display::DisplayObject& screen,
                                        const display::Rect& stage) {
  std::vector<std::string> out;
  walk(screen, stage, out);
  return out;
}

}  // namespace gallery
