#pragma once
// The per-view binding table: a view lists once, by layout name, the
// controls it keeps in fields ({"Btn_Close", &MyView::mBtn_Close}), each
// field typed by its control's kind. Binding the table against a built
// control tree fills the fields; clearing it empties them when the view lets
// its tree go. The same table answers look-ups of a control by name.
//
// Which controls bind: the named direct children of the tree's root, and
// the named direct children of each panel that the table names (a field
// whose type is a container), and so on down through the panels found.
// Deeper controls of a panel the table does not name are not reached.
//
// A name that is not found, or a control that is not of its field's type,
// leaves the field null and is one problem; binding writes each problem to
// the trace as one line naming the view and the control, and check()
// returns them without a view at hand, so that a test can hold every
// view's table against its layout.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/Container.h"

namespace quorvel::view {

struct BindingProblem {
  enum class Kind { Missing, WrongType };
  Kind kind = Kind::Missing;
  std::string control;   // the layout name
  std::string expected;  // the field's control type
  std::string found;     // the control's type (wrong type only)

  // control "Btn_Ok" is missing / control "Btn_Ok" is a Sprite, not a Quad
  std::string describe() const;
  friend bool operator==(const BindingProblem&, const BindingProblem&) = default;
};

// The table without the view's type: what checking a tree needs.
class ViewBindings {
 public:
  // The problems of binding this table against the tree under root, in the
  // table's order; none when every control resolves.
  std::vector<BindingProblem> check(const platform::display::Container& root) const;
  size_t size() const { return mRows.size(); }
  const std::string& nameAt(size_t i) const { return mRows.at(i).name; }

  // The readable name of a control type ("Quad" for platform::display::Quad).
  static std::string typeName(const std::type_info& type);

 protected:
  struct Row {
    std::string name;
    std::string typeName;
    bool panel = false;  // its control's children are searched too
    std::function<bool(const platform::display::DisplayObject&)> accepts;
  };
  explicit ViewBindings(std::vector<Row> rows);

  // The control of each row (null where there is a problem), and the problems.
  std::vector<platform::display::DisplayObjectPtr> resolve(
      const platform::display::Container& root, std::vector<BindingProblem>& problems) const;
  static void trace(std::string_view viewName, const std::vector<BindingProblem>& problems);
  // The row of that name, or size() when none.
  size_t indexOf(std::string_view name) const;

 private:
  std::vector<Row> mRows;
  std::unordered_map<std::string, std::vector<size_t>> mByName;
};

// The table of one view class V, whose fields it fills and empties.
template <typename V>
class ViewBindingsOf : public ViewBindings {
 public:
  struct Binding {
    template <typename C>
    Binding(std::string name, std::shared_ptr<C> V::*field)
        : row{std::move(name), ViewBindings::typeName(typeid(C)),
              std::is_base_of_v<platform::display::Container, C>,
              [](const platform::display::DisplayObject& o) {
                return dynamic_cast<const C*>(&o) != nullptr;
              }},
          assign([field](V& view, const platform::display::DisplayObjectPtr& control) {
            view.*field = std::dynamic_pointer_cast<C>(control);
          }),
          read([field](const V& view) -> platform::display::DisplayObjectPtr {
            return view.*field;
          }) {
      static_assert(std::is_base_of_v<platform::display::DisplayObject, C>,
                    "a bound field holds a display object");
    }
    Row row;
    std::function<void(V&, const platform::display::DisplayObjectPtr&)> assign;
    std::function<platform::display::DisplayObjectPtr(const V&)> read;
  };

  ViewBindingsOf(std::initializer_list<Binding> bindings) : ViewBindings(rowsOf(bindings)) {
    for (const auto& b : bindings) mFields.push_back({b.assign, b.read});
  }

  // Fills every field from the tree under root (null where a problem is),
  // traces each problem under the view's name and returns them.
  std::vector<BindingProblem> bind(V& view, const platform::display::Container& root,
                                   std::string_view viewName) const {
    std::vector<BindingProblem> problems;
    auto found = resolve(root, problems);
    for (size_t i = 0; i < mFields.size(); ++i) mFields[i].assign(view, found[i]);
    trace(viewName, problems);
    return problems;
  }

  // Empties every field.
  void clear(V& view) const {
    for (const auto& f : mFields) f.assign(view, nullptr);
  }

  // The control bound under that name, when it is a C; null otherwise.
  template <typename C = platform::display::DisplayObject>
  std::shared_ptr<C> control(const V& view, std::string_view name) const {
    const size_t i = indexOf(name);
    if (i >= mFields.size()) return nullptr;
    return std::dynamic_pointer_cast<C>(mFields[i].read(view));
  }

 private:
  struct Field {
    std::function<void(V&, const platform::display::DisplayObjectPtr&)> assign;
    std::function<platform::display::DisplayObjectPtr(const V&)> read;
  };
  static std::vector<Row> rowsOf(std::initializer_list<Binding> bindings) {
    std::vector<Row> rows;
    for (const auto& b : bindings) rows.push_back(b.row);
    return rows;
  }
  std::vector<Field> mFields;
};

}  // namespace quorvel::view
