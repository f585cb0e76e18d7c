// Every key of a shipped template or data file is one the game reads: a misspelt tuning value
// ("fireDelya") is reported with its file, its component and its key instead of being ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "app/RegisterAll.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "level/RecycleList.h"
#include "player/ShurikenList.h"
#include "presentation/HXSpriteAnimation.h"
#include "progress/LevelGroup.h"
#include "progress/MissionList.h"
#include "progress/UpgradableItem.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TOBIKAGE_ASSET_DIR;

/// Resource paths ("Templates/UI/MainPanel") of the .json files under a folder of assets/.
std::vector<std::string> ResourcesUnder(const std::string& folder) {
  // Both steps of the path rewrite matter: assets/Templates/UI/MainPanel.json becomes
  // "Templates/UI/MainPanel", relative to the asset root and without its extension. A folder that
  // does not exist makes the iterator throw, so the test fails instead of checking an empty list.
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(kAssets / folder))
    if (e.is_regular_file() && e.path().extension() == ".json")
      out.push_back(fs::relative(e.path(), kAssets).replace_extension().generic_string());
  // Directory iteration has no fixed order; sorting keeps the files, and so the reported lines, in
  // the same order on each run.
  std::sort(out.begin(), out.end());
  return out;
}

/// The unknown-key lines logged while `read` runs, each key reported afresh.
template <typename Read>
std::vector<std::string> UnknownKeyLines(Read read) {
  // A key is reported once and then remembered, so both memories are wiped first. Otherwise a key
  // already met by an earlier test in this process would stay silent here.
  engine::Fields::ForgetReportedKeys();
  engine::Templates::ForgetCheckedFiles();
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  // An ASSERT that fails inside the callable returns from the callable alone, so the capture is
  // still switched off below and the caller still compares the lines gathered so far.
  read();
  std::vector<std::string> out;
  // The filter goes by the wording of the message. If that wording changes, the two tests of
  // shipped files would find no lines; the misspelt-key test at the end pins the text.
  for (const std::string& line : engine::Log::Captured())
    if (line.find("unknown key") != std::string::npos) out.push_back(line);
  engine::Log::SetCapture(false);
  engine::Log::ClearCaptured();
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

}  // namespace

TEST(UnknownKeys, NoShippedTemplateHasAKeyTheGameDoesNotRead) {
  RegisterAllComponents();
  std::vector<std::string> templates;
  // Get and Build's caller use different forms of the name: "Templates/UI/MainPanel" is cut to
  // "UI/MainPanel" here, and the prefix is put back below to resolve the file.
  for (const std::string& path : ResourcesUnder("Templates")) templates.push_back(path.substr(strlen("Templates/")));
  // A floor on the count, so that a moved or nearly empty folder cannot pass by having nothing to
  // check.
  ASSERT_GT(templates.size(), 80u);
  const auto lines = UnknownKeyLines([&] {
    engine::World world;
    for (const std::string& name : templates) {
      const nlohmann::json* t = engine::Templates::Get(name);
      ASSERT_NE(t, nullptr) << name;
      engine::Templates::Build(world, *t, engine::Resources::Resolve("Templates/" + name).string(), "", nullptr);
    }
    world.Clear();
  });
  EXPECT_TRUE(lines.empty()) << Joined(lines);
}

TEST(UnknownKeys, NoShippedDataFileHasAKeyTheGameDoesNotRead) {
  const auto lines = UnknownKeyLines([] {
    // A load that came back empty would have few keys to report, so each loader's result is
    // checked for content as well.
    for (const char* list : {"Missions/MissionList", "Missions/EndlessList", "Missions/TestMissionList"})
      EXPECT_FALSE(MissionList::Load(list).missions.empty()) << list;
    for (const std::string& group : ResourcesUnder("Missions/LevelGroups"))
      EXPECT_FALSE(LevelGroup::Load(group).levelList.empty()) << group;
    for (const std::string& table : ResourcesUnder("Upgrades"))
      EXPECT_TRUE(UpgradableItem::Load(table).has_value()) << table;
    // The animation loader is given the name without its folder, unlike the group and upgrade
    // loaders above, which take the whole resource path.
    for (const std::string& anim : ResourcesUnder("Animations"))
      EXPECT_NE(HXSpriteAnimation::Load(anim.substr(strlen("Animations/"))), nullptr) << anim;
    const nlohmann::json* shurikens = engine::Resources::LoadJson("Shuriken/_ShurikenList");
    ASSERT_NE(shurikens, nullptr);
    EXPECT_FALSE(ShurikenList::FromJson(*shurikens, "Shuriken/_ShurikenList").shurikens.empty());
    EXPECT_FALSE(RecycleList::Load().recycleList.empty());
    engine::World world;
    EXPECT_TRUE(engine::Physics2D(world).LoadLayerMatrix("Physics/Layers"));
  });
  EXPECT_TRUE(lines.empty()) << Joined(lines);
}

TEST(UnknownKeys, AMisspeltKeyIsReportedWithFileComponentAndKeyOnce) {
  RegisterAllComponents();
  // A cannon whose fire delay is misspelt, beside a note and a key that a child object misspells.
  const nlohmann::json object = nlohmann::json::parse(R"({
    "name": "TypoCannon", "_comment": "notes are not keys",
    "components": [ { "type": "Cannon", "fireDelay": 1.5, "fireDelya": 2.0 } ],
    "children": [ { "name": "Muzzle", "postion": [1, 0] } ]
  })");
  engine::World world;
  const auto lines = UnknownKeyLines([&] {
    // Built twice on purpose: two misspelt keys met two times each must still give two lines, not
    // four. A report about "_comment" would also break that count.
    for (int i = 0; i < 2; ++i) engine::Templates::Build(world, object, "typo.json", "", nullptr);
  });
  // An ASSERT, because the lines are indexed next. The order is part of the check: the object's
  // own component comes before its child.
  ASSERT_EQ(lines.size(), 2u) << Joined(lines);
  EXPECT_NE(lines[0].find("typo.json: key 'components[0].fireDelya': unknown key of component 'Cannon'"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("typo.json: key 'children[0].postion': unknown key of object 'Muzzle'"), std::string::npos)
      << lines[1];
  world.Clear();

  // A data file: the misspelt key of a mission record, inside a nested group too.
  const auto data = UnknownKeyLines([] {
    const MissionList list = MissionList::FromJson(nlohmann::json::parse(R"({ "missions": [
      { "missionType": "Espionage", "goal": 3, "gaol": 4,
        "levelGroupEasy": { "levelList": ["A"], "levelLsit": ["B"] } } ] })"),
                                                   "catalogue.json");
    // The correct key keeps its value although an unknown one stands beside it: the report does
    // not reject the record.
    EXPECT_EQ(list.missions.at(0).goal, 3);
  });
  ASSERT_EQ(data.size(), 2u) << Joined(data);
  EXPECT_NE(Joined(data).find("catalogue.json: key 'missions[0].gaol': unknown key of a mission record"),
            std::string::npos);
  EXPECT_NE(Joined(data).find("key 'missions[0].levelGroupEasy.levelLsit': unknown key of a level group"),
            std::string::npos);
}
