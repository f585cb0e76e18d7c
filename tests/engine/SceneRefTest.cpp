#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRef.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

namespace scenereftest {
using namespace engine;

struct Marker : Component {
  int id = 0;
  void Deserialize(const Fields& f) override { f.Get("id", id); }
};

// A component with one reference of every kind; Awake records what it saw.
struct Wired : Component {
  SceneRef<Marker> marker{this, "marker", "Body"};
  SceneRef<Transform> point{this, "point", "Body/Point"};
  SceneRef<Marker> optionalMarker{this, "optionalMarker", "Body/Point", RefNeed::Optional};
  SceneRef<GameObject> panel{this, "panel", "", RefNeed::Required, RefFrom::Scene};
  SceneRefList<Marker> markers{this, "markers"};
  // Found by name however deep it sits.
  SceneRef<Marker> named{this, "named", "Point", RefNeed::Optional, RefFrom::Descendant};
  // The empty path: the owner's own object, unless the reference is optional (then: nothing).
  SceneRef<Wired> self{this, "self"};
  SceneRef<Wired> optionalSelf{this, "optionalSelf", "", RefNeed::Optional};
  Marker* seenInAwake = nullptr;
  void Awake() override { seenInAwake = marker; }
};

class SceneRefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentRegistry::Register<Marker>("SceneRefTestMarker");
    ComponentRegistry::Register<Wired>("SceneRefTestWired");
    oldRoots = Resources::Roots();
    Resources::SetRoots({dir.path()});
    Resources::ClearCache();
    Log::SetCapture(true);
    Log::SetQuiet(true);
    Log::ClearCaptured();
    SceneRefBase::ResetMissCount();
    world.CreateGameObject("Canvas");
  }
  void TearDown() override {
    Resources::SetRoots(oldRoots);
    Resources::ClearCache();
    Log::SetCapture(false);
    Log::SetQuiet(false);
  }
  // The template "Ninja": a wired root with two marked children, Body (id 1) and Body/Point
  // (id 2, and only in `pointMarked`), and a sibling Tail (id 3). `wired` adds keys to the
  // wired component.
  Wired* Make(const std::string& wired, bool pointMarked = true) {
    const std::string point = pointMarked ? R"([{"type": "SceneRefTestMarker", "id": 2}])" : "[]";
    dir.Write("Templates/Ninja.json", R"({"name": "Ninja", "components": [{"type": "SceneRefTestWired")" +
                                          (wired.empty() ? "" : ", " + wired) + R"(}],
      "children": [
        {"name": "Body", "components": [{"type": "SceneRefTestMarker", "id": 1}],
         "children": [{"name": "Point", "components": )" +
                                          point + R"(}]},
        {"name": "Tail", "components": [{"type": "SceneRefTestMarker", "id": 3}]}]})");
    Resources::ClearCache();
    GameObject* go = Templates::Instantiate(world, "Ninja");
    return go ? go->GetComponent<Wired>() : nullptr;
  }
  std::string Lines() const {
    std::string all;
    for (const auto& l : Log::Captured()) all += l + "\n";
    return all;
  }
  testsupport::TempDir dir;
  std::vector<std::filesystem::path> oldRoots;
  World world;
};

TEST_F(SceneRefTest, RightPathsResolveBeforeAwakeToTheObjectsTheyName) {
  Wired* w = Make(R"("marker": "Tail", "panel": "Canvas", "markers": ["Body/Point", "Body", "Tail"])");
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->seenInAwake, nullptr);
  EXPECT_EQ(w->seenInAwake->id, 3);  // the template's path, not the code's default "Body"
  EXPECT_EQ(w->point->gameObject().name(), "Point");
  ASSERT_NE(w->optionalMarker.get(), nullptr);
  EXPECT_EQ(w->optionalMarker->id, 2);
  EXPECT_EQ(w->panel.get(), world.FindPath("Canvas"));
  ASSERT_NE(w->named.get(), nullptr);
  EXPECT_EQ(w->named->id, 2);
  ASSERT_EQ(w->markers.size(), 3u);
  EXPECT_EQ(w->markers[0]->id, 2);
  EXPECT_EQ(w->markers[1]->id, 1);
  EXPECT_EQ(w->markers[2]->id, 3);
  EXPECT_EQ(SceneRefBase::MissCount(), 0) << Lines();
}

TEST_F(SceneRefTest, AWrongPathIsReportedOnceWithTemplateComponentKeyAndPath) {
  Wired* w = Make(R"("marker": "Body/Piont", "panel": "Canvas")");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->marker.get(), nullptr);
  EXPECT_EQ(w->seenInAwake, nullptr);
  EXPECT_EQ(w->marker.get(), nullptr);  // a second use does not look again or report again
  EXPECT_EQ(SceneRefBase::MissCount(), 1) << Lines();
  ASSERT_EQ(Log::Captured().size(), 1u) << Lines();
  EXPECT_EQ(Log::Captured()[0],
            "error: Templates/Ninja: component SceneRefTestWired, key 'marker': 'Body/Piont' names no object below it");
}

TEST_F(SceneRefTest, MissesOfEachKindAreReportedAndOptionalOnesMayStayEmpty) {
  // Point carries no marker: the optional reference stays empty without a word, the required
  // list entry is reported and kept as null so the indexes still match the data.
  Wired* w = Make(R"("markers": ["Tail", "Body/Point", "Nowhere"])", false);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->optionalMarker.get(), nullptr);
  ASSERT_EQ(w->markers.size(), 3u);
  EXPECT_EQ(w->markers[0]->id, 3);
  EXPECT_EQ(w->markers[1], nullptr);
  EXPECT_EQ(w->markers[2], nullptr);
  const std::string lines = Lines();
  EXPECT_EQ(SceneRefBase::MissCount(), 3) << lines;
  EXPECT_NE(lines.find("key 'panel': '' is not set"), std::string::npos) << lines;
  EXPECT_NE(lines.find("key 'markers': 'Body/Point' names an object without a scenereftest::Marker"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("key 'markers': 'Nowhere' names no object below it"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("optionalMarker"), std::string::npos) << lines;

  // A typo stays a typo even in an optional reference.
  SceneRefBase::ResetMissCount();
  Log::ClearCaptured();
  w = Make(R"("optionalMarker": "Body/Pont", "panel": "Canvas")");
  EXPECT_EQ(w->optionalMarker.get(), nullptr);
  EXPECT_EQ(SceneRefBase::MissCount(), 1) << Lines();
  EXPECT_NE(Lines().find("key 'optionalMarker': 'Body/Pont' names no object below it"), std::string::npos);

  // An optional reference left empty names nothing, even though its owner's object carries
  // what it wants; a required one names that object.
  EXPECT_EQ(w->self.get(), w);
  EXPECT_EQ(w->optionalSelf.get(), nullptr);
  EXPECT_EQ(SceneRefBase::MissCount(), 1) << Lines();
}

TEST_F(SceneRefTest, AReferenceUsedBeforeItsOwnerWakesResolvesAtThatUse) {
  // An inactive object is not awoken, but code may reach its references (a hidden panel filled
  // in before it is shown).
  GameObject* root = world.CreateDormant("Hidden");
  root->SetActive(false);
  GameObject* child = world.CreateDormant("Body", &root->transform());
  auto* marker = static_cast<Marker*>(child->AddComponent(std::make_unique<Marker>()));
  auto* w = static_cast<Wired*>(root->AddComponent(std::make_unique<Wired>()));
  w->panel.SetPath("Canvas");
  world.Awaken(*root);
  EXPECT_FALSE(w->awoken());
  EXPECT_FALSE(w->marker.wired());
  EXPECT_EQ(w->marker.get(), marker);
  EXPECT_TRUE(w->marker.wired());
  // A reference wired by hand is kept; a new path resolves again.
  w->marker = nullptr;
  EXPECT_EQ(w->marker.get(), nullptr);
  w->marker.SetPath("");
  EXPECT_EQ(w->marker.get(), nullptr);  // the root itself has no marker
  EXPECT_EQ(SceneRefBase::MissCount(), 1) << Lines();
}
}  // namespace scenereftest
