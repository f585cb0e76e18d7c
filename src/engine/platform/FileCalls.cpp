/*
 * Supplies the real system calls and the one shared, replaceable table of them.
 */
#include "engine/platform/FileCalls.h"

#include <unistd.h>

namespace engine {

FileCalls FileCalls::System() { return {&::read, &::write, &::fsync}; }

FileCalls& FileCalls::Current() {
  static FileCalls calls = System();
  return calls;
}

}  // namespace engine
