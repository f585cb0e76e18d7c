// tobikage-sections: exports level section sources to BSON and checks the documents.
//   tobikage-sections export SRC OUT   content/sections -> assets-gen/LevelData
//   tobikage-sections check DIR        decode, check templates against the pool list, report
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SectionTool.h"
#include "app/GameData.h"
#include "app/RegisterAll.h"
#include "engine/assets/Resources.h"

int main(int argc, char** argv) {
  const bool exportCmd = argc == 4 && !std::strcmp(argv[1], "export");
  const bool checkCmd = argc == 3 && !std::strcmp(argv[1], "check");
  if (!exportCmd && !checkCmd) {
    std::fprintf(stderr, "usage: tobikage-sections export SRC OUT | check DIR\n");
    return 2;
  }
  // The pool list the check holds sections against is the game's own: the installed one beside
  // an installed tool, the source tree's in the build (TOBIKAGE_ASSETS_DIR names another).
  const char* env = std::getenv("TOBIKAGE_ASSETS_DIR");
  const auto data =
      gamedata::Find(gamedata::Places(env && *env ? env : "", "TOBIKAGE_ASSETS_DIR", gamedata::ExecutablePath(argv[0])),
                     {"Recycle/RecycleList.json"});
  if (!data.roots.empty()) {
    engine::Resources::SetRoots(data.roots);
  } else if (checkCmd) {
    std::fprintf(stderr, "tobikage-sections: %s\n", data.error.c_str());
    return 1;
  }
  RegisterAllComponents();
  const int faulty = exportCmd ? SectionTool::Export(argv[2], argv[3]) : SectionTool::Check(argv[2]);
  if (faulty > 0) std::fprintf(stderr, "tobikage-sections: %d faulty section(s)\n", faulty);
  return faulty > 0 ? 1 : 0;
}
