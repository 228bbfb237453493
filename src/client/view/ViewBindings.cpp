/*
 * Matches the controls a screen declares, one row each, with the named children of a built tree,
 * and puts into words what did not match. resolve does the walk and check runs the same walk for
 * its problems alone. The name index made in the constructor holds positions in mRows, so the rows
 * must keep their order.
 */
#include "client/view/ViewBindings.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/runtime/Trace.h"

namespace quorvel::view {

using platform::display::Container;
using platform::display::DisplayObjectPtr;

std::string BindingProblem::describe() const {
  std::string line = "control \"" + control + "\"";
  if (kind == Kind::Missing) return line + " is missing";
  return line + " is a " + found + ", not a " + expected;
}

ViewBindings::ViewBindings(std::vector<Row> rows) : mRows(std::move(rows)) {
  // Rows may share a name; their positions are pushed in rising order, so front() in indexOf is
  // the first one declared.
  for (size_t i = 0; i < mRows.size(); ++i) mByName[mRows[i].name].push_back(i);
}

std::string ViewBindings::typeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangled name is allocated with malloc, so it is freed here; after a failure the pointer
  // is null, which free accepts.
  std::free(demangled);
  if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

size_t ViewBindings::indexOf(std::string_view name) const {
  auto it = mByName.find(std::string(name));
  // An unknown name gives the number of rows, one past the last index, so compare before using the
  // result.
  return it == mByName.end() ? mRows.size() : it->second.front();
}

std::vector<DisplayObjectPtr> ViewBindings::resolve(const Container& root,
                                                    std::vector<BindingProblem>& problems) const {
  // One slot for each row, in row order; it stays null where the control is missing or of the
  // wrong type.
  std::vector<DisplayObjectPtr> found(mRows.size());
  std::vector<bool> settled(mRows.size(), false);
  std::vector<std::pair<size_t, BindingProblem>> numbered;
  // The root first, then each panel as it is found: a panel's controls bind
  // only once the panel itself has.
  std::deque<const Container*> searched{&root};
  while (!searched.empty()) {
    const Container* c = searched.front();
    searched.pop_front();
    for (const DisplayObjectPtr& child : c->children()) {
      if (child->name.empty()) continue;
      auto it = mByName.find(child->name);
      if (it == mByName.end()) continue;
      bool panelQueued = false;
      for (size_t i : it->second) {
        if (settled[i]) continue;  // the first control of a name binds
        // Settled before the type check, so a control of the wrong type uses up the row: no later
        // namesake is tried, and the row is not reported as missing too.
        settled[i] = true;
        const Row& row = mRows[i];
        const platform::display::DisplayObject& control = *child;
        if (!row.accepts(control)) {
          numbered.push_back({i,
                              {BindingProblem::Kind::WrongType, row.name, row.typeName,
                               typeName(typeid(control))}});
          continue;
        }
        found[i] = child;
        // One child can fill several rows, but its children need searching once. The cast relies
        // on accepts passing only containers for a panel row.
        if (row.panel && !panelQueued) {
          searched.push_back(static_cast<const Container*>(child.get()));
          panelQueued = true;
        }
      }
    }
  }
  for (size_t i = 0; i < mRows.size(); ++i)
    if (!settled[i])
      numbered.push_back(
          {i, {BindingProblem::Kind::Missing, mRows[i].name, mRows[i].typeName, {}}});
  // Missing rows were added last, so wrong type at row 2 and missing at row 0 arrive as 2, 0 and
  // leave as 0, 2.
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [i, problem] : numbered) problems.push_back(std::move(problem));
  return found;
}

std::vector<BindingProblem> ViewBindings::check(const Container& root) const {
  std::vector<BindingProblem> problems;
  resolve(root, problems);
  return problems;
}

void ViewBindings::trace(std::string_view viewName, const std::vector<BindingProblem>& problems) {
  for (const auto& p : problems)
    platform::runtime::trace("view " + std::string(viewName) + ": " + p.describe());
}

}  // namespace quorvel::view
