/*
 * Grows and walks a character tree in which parents own their children and raw parent links lead
 * back to the root.
 */
#include "client/utils/TreeNode.h"

#include <algorithm>

namespace quorvel::utils {

TreeNode* TreeNode::getChild(char16_t c) const {
  auto it = mChildren.find(c);
  return it == mChildren.end() ? nullptr : it->second.get();
}

TreeNode* TreeNode::addChild(char16_t c) {
  auto& slot = mChildren[c];
  if (!slot) slot = std::make_unique<TreeNode>(c, this);
  return slot.get();
}

std::u16string TreeNode::getFullWord() const {
  std::u16string word;
  // The root adds no character; for root, a, b this collects "ba", which the reverse turns into
  // "ab".
  for (const TreeNode* n = this; n && n->parent; n = n->parent) word.push_back(n->value);
  std::reverse(word.begin(), word.end());
  return word;
}

size_t TreeNode::depth() const {
  size_t d = 0;
  for (const TreeNode* n = this; n && n->parent; n = n->parent) ++d;
  return d;
}

}  // namespace quorvel::utils
