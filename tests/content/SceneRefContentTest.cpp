// Every scene reference of every shipped template and of the game scene names what its code
// expects: a miss would leave a part silently missing in the game (a cannon that never shows
// its fire, a panel label that never changes).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRef.h"
#include "support/SceneFixture.h"

namespace {
namespace fs = std::filesystem;

class SceneRefContent : public testsupport::SceneFixture {
 protected:
  // Resolves every reference not resolved yet, also those of objects that are not active (a
  // hidden panel, a pooled object): the game resolves them when they first wake.
  int WireEverything() {
    std::vector<engine::GameObject*> objects;
    world->AllObjects(objects, true);
    int refs = 0;
    for (engine::GameObject* go : objects)
      for (const auto& c : go->components()) {
        c->WireSceneRefs();
        for (engine::SceneRefBase* r = c->sceneRefs(); r; r = r->next()) ++refs;
      }
    return refs;
  }
  static std::string Captured() {
    std::string all;
    for (const auto& line : engine::Log::Captured()) all += line + "\n";
    return all;
  }
};

TEST_F(SceneRefContent, EveryReferenceOfTheSceneAndOfEveryTemplateResolves) {
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  engine::SceneRefBase::ResetMissCount();
  LoadScene();
  const int sceneRefs = WireEverything();
  EXPECT_GT(sceneRefs, 100);  // the panels, the ninja and the pooled level objects

  // Templates the scene does not hold or pool, each made once beside it.
  const fs::path root = engine::Resources::Resolve("Templates/Ninja").parent_path();
  int made = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = fs::relative(e.path(), root).replace_extension().generic_string();
    if (name.rfind("Scenes/", 0) == 0) continue;
    EXPECT_NE(engine::Templates::Instantiate(*world, name, {500.0f, 0.0f}), nullptr) << name;
    ++made;
  }
  EXPECT_GT(made, 80);
  EXPECT_GT(WireEverything(), sceneRefs);
  EXPECT_EQ(engine::SceneRefBase::MissCount(), 0) << Captured();
  engine::Log::SetCapture(false);
}

}  // namespace
