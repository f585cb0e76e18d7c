// One entry of the pool list: a template and how many instances its bin makes.
#pragma once

#include <string>

struct RecycleData {
  std::string prefab;
  /// Instances made in advance.
  int startCount = 0;
  /// Instances made each time the bin runs empty.
  int allocateCount = 1;
};
