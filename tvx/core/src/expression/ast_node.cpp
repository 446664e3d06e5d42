#include "tvx/core/expression/ast_node.hpp"

namespace tvx {

AstNode::~AstNode() {
  if (valueless_by_exception()) {
    return;
  }
  // Detach every descendant into a work list and drop them one at a time,
  // each with its children already taken, so the depth of the tree never
  // reaches the call stack.
  std::vector<std::unique_ptr<AstNode>> pending;
  const auto take = [&pending](std::unique_ptr<AstNode>& child) {
    if (child) {
      pending.push_back(std::move(child));
    }
  };
  for_each_child(*this, take);
  while (!pending.empty()) {
    std::unique_ptr<AstNode> node = std::move(pending.back());
    pending.pop_back();
    for_each_child(*node, take);
  }
}

} // namespace tvx
