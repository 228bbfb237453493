#pragma once
// The gallery's sample data: one fixture per screen, under its view key,
// with a line on what the screen is and a function that fills the built
// screen the way its controller would. A new screen adds its entry to the
// table in Fixtures.cpp.
#include <functional>
#include <string>
#include <vector>

namespace quorvel {
struct Context;
namespace view {
class View;
}
}  // namespace quorvel

namespace gallery {

struct Fixture {
  std::string key;
  std::string description;
  // Called once the screen's layout is built, before it shows; may be empty.
  std::function<void(quorvel::view::View&, quorvel::Context&)> fill;
};

const std::vector<Fixture>& fixtures();
// The fixture of the key, or null.
const Fixture* fixtureOf(const std::string& key);

}  // namespace gallery
