// atlasgen: draws labelled placeholder pictures for the sample asset pack.
//
//   atlasgen MANIFEST SOURCE_DIR OUTPUT_DIR [FONT]
//
// Each manifest line is one picture (paths relative to the pack's root):
//   atlas   OUTPUT DESCRIPTION.xml       every region of the atlas description
//                                        drawn as a box with its name
//   picture OUTPUT WIDTH HEIGHT LABEL... one box of that size with the label
// Lines starting with '#' and empty lines are skipped. Pictures are written
// as PNG whatever the output's extension (".atf" names included).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Box {
  std::string label;
  int x, y, w, h;
};

std::string gFontPath;
std::vector<std::pair<int, TTF_Font*>> gFonts;

TTF_Font* fontOfSize(int size) {
  for (auto& [s, f] : gFonts)
    if (s == size) return f;
  TTF_Font* f = gFontPath.empty() ? nullptr : TTF_OpenFont(gFontPath.c_str(), size);
  gFonts.emplace_back(size, f);
  return f;
}

uint32_t colourOf(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Mid-tone colours so dark labels stay readable.
  return 0xff000000u | ((0x60 + (h & 0x7f)) << 16) | ((0x60 + ((h >> 8) & 0x7f)) << 8) |
         (0x60 + ((h >> 16) & 0x7f));
}

void fill(SDL_Surface* s, int x, int y, int w, int h, uint32_t argb) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r,
               SDL_MapRGBA(s->format, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff,
                           (argb >> 24) & 0xff));
}

void drawBox(SDL_Surface* s, const Box& b) {
  fill(s, b.x, b.y, b.w, b.h, 0xff202020);
  if (b.w > 2 && b.h > 2) fill(s, b.x + 1, b.y + 1, b.w - 2, b.h - 2, colourOf(b.label));
  int size = std::clamp(
      std::min(b.h / 3, b.w / std::max<int>(4, static_cast<int>(b.label.size()) / 2 + 1)), 6, 28);
  TTF_Font* font = fontOfSize(size);
  if (!font || b.label.empty()) return;
  SDL_Color ink{16, 16, 16, 255};
  SDL_Surface* text =
      TTF_RenderUTF8_Blended_Wrapped(font, b.label.c_str(), ink, std::max(b.w - 4, 8));
  if (!text) return;
  SDL_Rect clip{b.x + 2, b.y + 2, b.w - 4, b.h - 4};
  SDL_SetClipRect(s, &clip);
  SDL_Rect at{b.x + std::max(2, (b.w - text->w) / 2), b.y + std::max(2, (b.h - text->h) / 2),
              text->w, text->h};
  SDL_BlitSurface(text, nullptr, s, &at);
  SDL_SetClipRect(s, nullptr);
  SDL_FreeSurface(text);
}

bool write(const std::vector<Box>& boxes, int w, int h, const fs::path& out) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  fill(s, 0, 0, w, h, 0x00000000);
  for (const auto& b : boxes) drawBox(s, b);
  fs::create_directories(out.parent_path());
  bool ok = IMG_SavePNG(s, out.string().c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok)
    std::fprintf(stderr, "atlasgen: cannot write %s: %s\n", out.string().c_str(), SDL_GetError());
  return ok;
}

bool atlas(const fs::path& description, const fs::path& out) {
  pugi::xml_document doc;
  if (!doc.load_file(description.string().c_str())) {
    std::fprintf(stderr, "atlasgen: cannot read %s\n", description.string().c_str());
    return false;
  }
  auto root = doc.document_element();
  std::vector<Box> boxes;
  int w = root.attribute("width").as_int(), h = root.attribute("height").as_int();
  for (auto sub : root.children("SubTexture")) {
    Box b{sub.attribute("name").as_string(), sub.attribute("x").as_int(),
          sub.attribute("y").as_int(), sub.attribute("width").as_int(),
          sub.attribute("height").as_int()};
    if (b.w <= 0 || b.h <= 0) continue;
    boxes.push_back(b);
    w = std::max(w, b.x + b.w);
    h = std::max(h, b.y + b.h);
  }
  if (boxes.empty()) {
    std::fprintf(stderr, "atlasgen: no regions in %s\n", description.string().c_str());
    return false;
  }
  return write(boxes, w, h, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: atlasgen MANIFEST SOURCE_DIR OUTPUT_DIR [FONT]\n");
    return 2;
  }
  fs::path manifest = argv[1], src = argv[2], outDir = argv[3];
  if (argc > 4) gFontPath = argv[4];
  if (TTF_Init() != 0) gFontPath.clear();
  if (!gFontPath.empty() && !fs::exists(gFontPath)) {
    std::fprintf(stderr, "atlasgen: font %s missing, drawing boxes without labels\n",
                 gFontPath.c_str());
    gFontPath.clear();
  }
  std::ifstream in(manifest);
  if (!in) {
    std::fprintf(stderr, "atlasgen: cannot read %s\n", manifest.string().c_str());
    return 1;
  }
  int failures = 0, made = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind, out;
    words >> kind >> out;
    bool ok = false;
    if (kind == "atlas") {
      std::string description;
      words >> description;
      ok = atlas(src / description, outDir / out);
    } else if (kind == "picture") {
      int w = 0, h = 0;
      words >> w >> h;
      std::string label, word;
      while (words >> word) label += (label.empty() ? "" : " ") + word;
      ok = w > 0 && h > 0 && write({Box{label, 0, 0, w, h}}, w, h, outDir / out);
    } else {
      std::fprintf(stderr, "atlasgen: unknown line: %s\n", line.c_str());
    }
    if (ok)
      ++made;
    else
      ++failures;
  }
  for (auto& [s, f] : gFonts)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
  std::printf("atlasgen: %d pictures written\n", made);
  return failures ? 1 : 0;
}
