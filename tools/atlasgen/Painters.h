#pragma once
// The painters of the sample pack: each draws one picture (an atlas region or
// a whole file) from the words of its manifest rule.
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace atlasgen {

struct Job {
  std::string name;                // the region's or the picture's name
  int index = 0;                   // the region's place in its atlas (0 for a picture)
  std::vector<std::string> words;  // the rule's words after the painter's name
  // The word at i, or the fallback.
  std::string word(size_t i, const std::string& fallback = {}) const {
    return i < words.size() ? words[i] : fallback;
  }
  // The word at i read as RRGGBB or AARRGGBB, or the fallback.
  Rgba colour(size_t i, uint32_t fallback) const;
  // The last run of digits in the name, or -1.
  int number() const;
};

using Painter = void (*)(Canvas&, const Job&);

// The painter of that name, or null.
Painter painterOf(const std::string& name);

// Widgets.cpp, Figures.cpp, Scenery.cpp
void button(Canvas&, const Job&);
void panel(Canvas&, const Job&);
void frame(Canvas&, const Job&);
void inset(Canvas&, const Job&);
void check(Canvas&, const Job&);
void radio(Canvas&, const Job&);
void trough(Canvas&, const Job&);
void bar(Canvas&, const Job&);
void thumb(Canvas&, const Job&);
void select(Canvas&, const Job&);
void tab(Canvas&, const Job&);
void plate(Canvas&, const Job&);
void strip(Canvas&, const Job&);
void icon(Canvas&, const Job&);
void head(Canvas&, const Job&);
void portrait(Canvas&, const Job&);
void marker(Canvas&, const Job&);
void logo(Canvas&, const Job&);
void caption(Canvas&, const Job&);
void stars(Canvas&, const Job&);
void spinner(Canvas&, const Job&);
void gear(Canvas&, const Job&);
void burst(Canvas&, const Job&);
void soldier(Canvas&, const Job&);
void backdrop(Canvas&, const Job&);
void plain(Canvas&, const Job&);
void terrain(Canvas&, const Job&);
void tile(Canvas&, const Job&);
void diamond(Canvas&, const Job&);
void blank(Canvas&, const Job&);
// Buildings.cpp
void building(Canvas&, const Job&);

}  // namespace atlasgen
