// The pending nodes of a walk of Box2D's tree, in a plain array with its count in a register (Box2D's
// growable stack is read back from memory after every write).
#pragma once

#include <box2d/box2d.h>

class FixedNodeStack {
 public:
  static constexpr int32 DEPTH = 256;

  // A popped node puts back at most its two children, so a walk holds at most one node a level plus
  // one: the array serves any tree lower than this.
  static bool Holds(const b2TreeNode* nodes, int32 root) {
    return root == b2_nullNode || nodes[root].height < DEPTH - 1;
  }

  void Push(int32 node) { nodes[count++] = node; }
  int32 Pop() { return nodes[--count]; }
  int32 GetCount() const { return count; }

 private:
  int32 nodes[DEPTH];
  int32 count = 0;
};

// Names a stack type for a walk to make its own (a walk's stack stays its local, in registers).
template <class S>
struct NodeStackKind {
  using Stack = S;
};

// Runs `walk` (given a NodeStackKind) with the plain array where it holds every pending node of the
// tree, with Box2D's own stack otherwise.
template <class Walk>
void WithNodeStack(const b2TreeNode* nodes, int32 root, Walk&& walk) {
  if (FixedNodeStack::Holds(nodes, root))
    walk(NodeStackKind<FixedNodeStack>{});
  else
    walk(NodeStackKind<b2GrowableStack<int32, 256>>{});
}
