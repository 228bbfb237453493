#pragma once
// One node of the word filter's character tree: the character on the edge
// from its parent, its children by character, and whether a listed word
// ends here. A character is one UTF-16 code unit.
#include <map>
#include <memory>
#include <string>

namespace quorvel::utils {

class TreeNode {
 public:
  TreeNode() = default;
  TreeNode(char16_t value, TreeNode* parent) : value(value), parent(parent) {}
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  // The child for the character, or null.
  TreeNode* getChild(char16_t c) const;
  // Creates the child for the character (replacing none: call only when
  // getChild gave null) and returns it.
  TreeNode* addChild(char16_t c);
  // The characters from the root down to this node.
  std::u16string getFullWord() const;
  // The number of characters from the root down to this node.
  size_t depth() const;

  char16_t value = 0;  // 0 at the root
  TreeNode* parent = nullptr;
  bool isEnd = false;

 private:
  std::map<char16_t, std::unique_ptr<TreeNode>> mChildren;
};

}  // namespace quorvel::utils
