// atlasgen: draws the sample asset pack's pictures.
//
//   atlasgen MANIFEST SOURCE_DIR OUTPUT_DIR [FONT]
//
// Each manifest line (paths relative to the pack's root):
//   style   GLOB PAINTER WORDS...      how the atlas regions whose name
//                                      matches GLOB are drawn (the first
//                                      matching rule of the manifest wins)
//   atlas   OUTPUT DESCRIPTION.xml     every region of the atlas description,
//                                      each by its style; a region without one
//                                      is an error
//   picture OUTPUT WIDTH HEIGHT PAINTER WORDS...   one picture of that size
//   masked  OUTPUT WIDTH HEIGHT PAINTER WORDS...   a picture and its hit mask,
//                                      OUTPUT's name with "_alpha": white
//                                      wherever the picture has any ink,
//                                      black elsewhere, so the mask is
//                                      exactly the drawn shape
// Lines starting with '#' and empty lines are skipped. The painters are in
// Painters.h. Pictures are written as PNG whatever the output's extension
// (".atf" names included).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fnmatch.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Painters.h"

namespace fs = std::filesystem;
using namespace atlasgen;

namespace {

// One style rule, kept in manifest order because the first match wins.
struct Style {
  std::string glob, painter;
  std::vector<std::string> words;
};

// A pixel rectangle on the surface being drawn; a single picture is one region covering all of it.
struct Region {
  std::string name;
  int x, y, w, h;
};

std::string gFontPath;
// Opened fonts keyed by clamped size. The cache owns them until main closes them.
std::vector<std::pair<int, TTF_Font*>> gFonts;

TTF_Font* fontOfSize(int size) {
  // Clamping comes before the lookup, so requests for 3 and 6 share one entry.
  size = std::clamp(size, 6, 200);
  for (auto& [s, f] : gFonts)
    if (s == size) return f;
  TTF_Font* f = gFontPath.empty() ? nullptr : TTF_OpenFont(gFontPath.c_str(), size);
  // A null is stored too, so a size that failed to open is not tried again on every call.
  gFonts.emplace_back(size, f);
  return f;
}

const Style* styleOf(const std::vector<Style>& styles, const std::string& name) {
  // With no flags set, a star in the glob also matches slashes and leading dots.
  for (const auto& s : styles)
    if (fnmatch(s.glob.c_str(), name.c_str(), 0) == 0) return &s;
  return nullptr;
}

// Looks the painter up and runs it on a canvas made for the region's rectangle. An unknown painter
// returns false before anything is drawn.
bool paint(SDL_Surface* s, const Region& r, int index, const std::string& painter,
           const std::vector<std::string>& words) {
  Painter p = painterOf(painter);
  if (!p) {
    std::fprintf(stderr, "atlasgen: %s: no painter \"%s\"\n", r.name.c_str(), painter.c_str());
    return false;
  }
  Canvas canvas(s, r.x, r.y, r.w, r.h);
  p(canvas, Job{r.name, index, words});
  return true;
}

bool save(SDL_Surface* s, const fs::path& out) {
  fs::create_directories(out.parent_path());
  const bool ok = IMG_SavePNG(s, out.string().c_str()) == 0;
  if (!ok)
    std::fprintf(stderr, "atlasgen: cannot write %s: %s\n", out.string().c_str(), SDL_GetError());
  return ok;
}

SDL_Surface* blankSurface(int w, int h) {
  // This format puts the bytes in the order R, G, B, A on any machine; masked relies on that when
  // it reads byte 3 as alpha.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

// Collects the regions first, since the surface can be allocated only once its full extent is
// known, then paints each one by its style.
bool atlas(const fs::path& description, const fs::path& out, const std::vector<Style>& styles) {
  pugi::xml_document doc;
  if (!doc.load_file(description.string().c_str())) {
    std::fprintf(stderr, "atlasgen: cannot read %s\n", description.string().c_str());
    return false;
  }
  auto root = doc.document_element();
  std::vector<Region> regions;
  // Absent attributes read as 0, and the loop grows the size to hold every kept region: with no
  // width given, a region at x 100 and 28 wide makes it 128.
  int w = root.attribute("width").as_int(), h = root.attribute("height").as_int();
  for (auto sub : root.children("SubTexture")) {
    Region r{sub.attribute("name").as_string(), sub.attribute("x").as_int(),
             sub.attribute("y").as_int(), sub.attribute("width").as_int(),
             sub.attribute("height").as_int()};
    // Empty regions are dropped before numbering, so they take no index. The terrain painter picks
    // its feature by index, so adding or reordering regions changes the drawings.
    if (r.w <= 0 || r.h <= 0) continue;
    regions.push_back(r);
    w = std::max(w, r.x + r.w);
    h = std::max(h, r.y + r.h);
  }
  if (regions.empty()) {
    std::fprintf(stderr, "atlasgen: no regions in %s\n", description.string().c_str());
    return false;
  }
  SDL_Surface* s = blankSurface(w, h);
  if (!s) return false;
  bool ok = true;
  for (size_t i = 0; i < regions.size(); ++i) {
    const Style* style = styleOf(styles, regions[i].name);
    if (!style) {
      std::fprintf(stderr, "atlasgen: %s: no style rule for the region %s\n",
                   description.string().c_str(), regions[i].name.c_str());
      // Going on after a failure reports every unstyled region in one run.
      ok = false;
      continue;
    }
    // paint stands left of the && so that it still runs after an earlier region has failed.
    ok = paint(s, regions[i], static_cast<int>(i), style->painter, style->words) && ok;
  }
  // One failed region keeps the whole atlas from being written.
  ok = ok && save(s, out);
  SDL_FreeSurface(s);
  return ok;
}

bool picture(const std::string& out, int w, int h, const std::string& painter,
             const std::vector<std::string>& words, const fs::path& outDir) {
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* s = blankSurface(w, h);
  if (!s) return false;
  // The job's name is the file name without folder or extension, "bg" for "ui/bg.png". Some
  // painters seed their noise from it, so renaming an output can change its look.
  const bool ok = paint(s, Region{fs::path(out).stem().string(), 0, 0, w, h}, 0, painter, words) &&
                  save(s, outDir / out);
  SDL_FreeSurface(s);
  return ok;
}

// "ui/logo.png" becomes "ui/logo_alpha.png".
fs::path maskPathOf(const fs::path& picture) {
  return picture.parent_path() /
         (picture.stem().string() + "_alpha" + picture.extension().string());
}

bool masked(const std::string& out, int w, int h, const std::string& painter,
            const std::vector<std::string>& words, const fs::path& outDir) {
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* s = blankSurface(w, h);
  SDL_Surface* m = blankSurface(w, h);
  // Either surface may be null here, so both are tested before painting and again before being
  // freed.
  bool ok =
      s && m && paint(s, Region{fs::path(out).stem().string(), 0, 0, w, h}, 0, painter, words);
  if (ok) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Rows are stepped by pitch, which may be larger than four bytes times the width.
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        auto* q = static_cast<uint8_t*>(m->pixels) + y * m->pitch + x * 4;
        // An alpha of 1 already counts as ink, so soft edges belong to the mask in full.
        const uint8_t lit = p[3] ? 255 : 0;
        q[0] = q[1] = q[2] = lit;
        // The mask is opaque throughout; its shape lies in the colour, not in the alpha.
        q[3] = 255;
      }
    ok = save(s, outDir / out) && save(m, maskPathOf(outDir / out));
  }
  if (s) SDL_FreeSurface(s);
  if (m) SDL_FreeSurface(m);
  return ok;
}

// Takes what is left of the line, split at whitespace, so the caller must read the fixed fields
// first.
std::vector<std::string> rest(std::istringstream& words) {
  std::vector<std::string> out;
  std::string w;
  while (words >> w) out.push_back(w);
  return out;
}

}  // namespace

// Returns 2 for missing arguments, 1 for an unreadable manifest or any failed line, and 0
// otherwise.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: atlasgen MANIFEST SOURCE_DIR OUTPUT_DIR [FONT]\n");
    return 2;
  }
  fs::path manifest = argv[1], src = argv[2], outDir = argv[3];
  if (argc > 4) gFontPath = argv[4];
  // An empty path makes fontOfSize return null without calling SDL_ttf, so a failed start only
  // costs the lettering.
  if (TTF_Init() != 0) gFontPath.clear();
  if (!gFontPath.empty() && !fs::exists(gFontPath)) {
    std::fprintf(stderr, "atlasgen: font %s missing, drawing without lettering\n",
                 gFontPath.c_str());
    gFontPath.clear();
  }
  // Has to be set before the first painter runs, as painters draw text through the canvas.
  Canvas::setFont(fontOfSize);
  std::ifstream in(manifest);
  if (!in) {
    std::fprintf(stderr, "atlasgen: cannot read %s\n", manifest.string().c_str());
    return 1;
  }
  // Styles are gathered in a first pass and the other lines wait, so a style rule may stand below
  // the atlas that uses it.
  std::vector<std::string> lines;
  std::vector<Style> styles;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "style") {
      Style s;
      words >> s.glob >> s.painter;
      s.words = rest(words);
      styles.push_back(std::move(s));
    } else {
      lines.push_back(line);
    }
  }
  int failures = 0, made = 0;
  for (const auto& line : lines) {
    std::istringstream words(line);
    std::string kind, out;
    words >> kind >> out;
    bool ok = false;
    if (kind == "atlas") {
      std::string description;
      words >> description;
      ok = atlas(src / description, outDir / out, styles);
    } else if (kind == "picture" || kind == "masked") {
      int w = 0, h = 0;
      std::string painter;
      // A missing or non-numeric size leaves a 0 here, which picture and masked reject.
      words >> w >> h >> painter;
      ok = kind == "picture" ? picture(out, w, h, painter, rest(words), outDir)
                             : masked(out, w, h, painter, rest(words), outDir);
    } else {
      std::fprintf(stderr, "atlasgen: unknown line: %s\n", line.c_str());
    }
    // Counts manifest lines: a masked line adds one although it writes two files. A failure
    // doesn't stop the lines after it.
    if (ok)
      ++made;
    else
      ++failures;
  }
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [s, f] : gFonts)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
  std::printf("atlasgen: %d pictures written\n", made);
  return failures ? 1 : 0;
}
