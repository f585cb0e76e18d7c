// tobikage-sections: exports level section sources to BSON and checks the documents.
//   tobikage-sections export SRC OUT   content/sections -> assets-gen/LevelData
//   tobikage-sections check DIR        decode, check templates against the pool list, report
#include <cstdio>
#include <cstring>

#include "SectionTool.h"
#include "app/RegisterAll.h"

int main(int argc, char** argv) {
  const bool exportCmd = argc == 4 && !std::strcmp(argv[1], "export");
  const bool checkCmd = argc == 3 && !std::strcmp(argv[1], "check");
  if (!exportCmd && !checkCmd) {
    std::fprintf(stderr, "usage: tobikage-sections export SRC OUT | check DIR\n");
    return 2;
  }
  RegisterAllComponents();
  const int faulty = exportCmd ? SectionTool::Export(argv[2], argv[3]) : SectionTool::Check(argv[2]);
  if (faulty > 0) std::fprintf(stderr, "tobikage-sections: %d faulty section(s)\n", faulty);
  return faulty > 0 ? 1 : 0;
}
