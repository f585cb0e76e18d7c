/*
 * Checks when a TransformWatcher is told that the world placement or layer of its transform
 * changed. The fixture hooks a counting watcher to the leaf of a small tree, and NoticesOf runs
 * one change and returns how many calls it caused. Changes to the leaf itself and to the parents
 * above it must arrive, while those to siblings must not. The later tests cover reparenting,
 * placement that leaves out the placed transform's own watcher, and the unhooking of watchers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TransformWatcher.h"
#include "engine/core/World.h"

namespace {
using namespace engine;

class CountingWatcher : public TransformWatcher {
 public:
  void TransformChanged() override { ++count; }
  int count = 0;
};

// root ─ a ─ leaf, and a sibling b under root; the watcher watches leaf.
class TransformWatching : public ::testing::Test {
 protected:
  TransformWatching() { leaf->transform().AddWatcher(watcher); }
  // The watcher is declared last and so destroyed first; this body runs before that, unhooking it
  // while both the watcher and the leaf still exist.
  ~TransformWatching() override { leaf->transform().RemoveWatcher(watcher); }

  /// How many notices the change brought.
  template <typename F>
  int NoticesOf(F&& change) {
    // Counting the difference lets several changes be measured in one test without resetting the
    // counter.
    const int before = watcher.count;
    change();
    return watcher.count - before;
  }

  World world;
  // Initialisers run in declaration order, so a parent has to be declared above its children.
  GameObject* root = world.CreateGameObject("root");
  GameObject* a = world.CreateGameObject("a", &root->transform());
  GameObject* b = world.CreateGameObject("b", &root->transform());
  GameObject* leaf = world.CreateGameObject("leaf", &a->transform());
  CountingWatcher watcher;
};

TEST_F(TransformWatching, EveryChangeOfTheTransformOrAParentIsToldAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int notices;
  };
  // The cases run in this order on one tree and their effects add up: "the same layer again" gives
  // 0 only because the case before it has already set layer 3.
  const Case cases[] = {
      {"own position",
       [&] {
         leaf->transform().SetPosition({1, 2});
       },
       1},
      {"own local rotation", [&] { leaf->transform().SetLocalRotation(30); }, 1},
      {"own scale",
       [&] {
         leaf->transform().SetLocalScale({2, 2});
       },
       1},
      {"own mirroring", [&] { leaf->transform().SetLocalMirror(true); }, 1},
      {"parent moved",
       [&] {
         a->transform().SetPosition({5, 0});
       },
       1},
      {"grandparent turned", [&] { root->transform().SetRotation(90); }, 1},
      {"grandparent mirrored", [&] { root->transform().SetLocalYRotation(180); }, 1},
      {"own layer", [&] { leaf->SetLayer(3); }, 1},
      {"the same layer again", [&] { leaf->SetLayer(3); }, 0},
      {"a parent's layer", [&] { a->SetLayer(4); }, 0},
      {"sibling of the parent moved",
       [&] {
         b->transform().SetPosition({9, 9});
       },
       0},
  };
  for (const Case& c : cases) EXPECT_EQ(NoticesOf(c.change), c.notices) << c.what;
}

TEST_F(TransformWatching, ReparentingTellsTheMovedTreeAndTheWatchFollowsTheNewParents) {
  // However often one reparenting tells (keeping the world place sets it again), it tells.
  EXPECT_GE(NoticesOf([&] { a->transform().SetParent(&b->transform(), false); }), 1);
  EXPECT_EQ(NoticesOf([&] { b->transform().SetPosition({3, 0}); }), 1) << "b is above the leaf now";
  // The tree is now root with b and leaf below it, and a below b. Moving a or b must therefore be
  // silent, while root still reaches the leaf.
  EXPECT_GE(NoticesOf([&] { leaf->transform().SetParent(&root->transform()); }), 1);
  EXPECT_EQ(NoticesOf([&] { a->transform().SetPosition({7, 0}); }), 0) << "the leaf left a";
  EXPECT_EQ(NoticesOf([&] { b->transform().SetPosition({8, 0}); }), 0);
  EXPECT_EQ(NoticesOf([&] { root->transform().SetPosition({1, 0}); }), 1);
}

TEST_F(TransformWatching, PlacingForTheWatchersTellsOnlyThoseBelow) {
  CountingWatcher onParent;
  a->transform().AddWatcher(onParent);
  // Two watchers hang on one branch, onParent on a and the fixture's on the leaf below. Placing a
  // must tell the second and leave out the first.
  EXPECT_EQ(NoticesOf([&] { a->transform().PlaceForWatchers({2, 3}, 45, true); }), 1) << "the leaf below is told";
  EXPECT_EQ(onParent.count, 0) << "the one that placed it is not";
  EXPECT_EQ(a->transform().position(), Vec2(2, 3));
  EXPECT_FLOAT_EQ(a->transform().rotation(), 45);
  // The angle 0 is ignored because the last argument is false, so the 45 from the call before
  // stays.
  a->transform().PlaceForWatchers({4, 3}, 0, false);
  EXPECT_FLOAT_EQ(a->transform().rotation(), 45) << "kept when not turned";

  a->transform().RemoveWatcher(onParent);
  EXPECT_EQ(onParent.watched(), nullptr);
  a->transform().SetPosition({0, 0});
  EXPECT_EQ(onParent.count, 0) << "a removed watcher hears nothing";
}

TEST(TransformWatcherLifetime, AWatcherMovesBetweenTransformsAndOutlivesItsTransform) {
  World world;
  GameObject* first = world.CreateGameObject("first");
  CountingWatcher watcher;
  first->transform().AddWatcher(watcher);
  GameObject* second = world.CreateGameObject("second");
  // Adding the watcher here also takes it off the first transform, with no RemoveWatcher call in
  // between.
  second->transform().AddWatcher(watcher);
  EXPECT_EQ(watcher.watched(), &second->transform());
  first->transform().SetPosition({1, 1});
  EXPECT_EQ(watcher.count, 0) << "watching one transform at a time";
  {
    // Made directly and not through CreateGameObject, so the unique_ptr owns it and the closing
    // brace destroys its transform while the watcher lives on.
    auto lone = std::make_unique<GameObject>(world, "lone");
    lone->transform().AddWatcher(watcher);
  }
  EXPECT_EQ(watcher.watched(), nullptr) << "left unhooked when its transform went away";
}

}  // namespace
