#include "engine/core/Routine.h"

#include <array>
#include <cstdlib>
#include <new>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap directly.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;
struct FreeNode { FreeNode* next; };
std::array<FreeNode*, kClasses>& FreeLists() {
  static std::array<FreeNode*, kClasses> lists{};
  return lists;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls == 0 || cls > kClasses) return ::operator new(size);
  FreeNode*& head = FreeLists()[cls - 1];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  return ::operator new(cls * kClass);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  if (cls == 0 || cls > kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<FreeNode*>(p);
  n->next = FreeLists()[cls - 1];
  FreeLists()[cls - 1] = n;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  waitKind = WaitKind::GameTime;
  wakeAt = Time::time + static_cast<double>(w.seconds);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  waitKind = WaitKind::RealTime;
  wakeAt = Time::unscaledTime + static_cast<double>(w.seconds);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFrames w) {
  waitKind = WaitKind::Frame;
  wakeAt = static_cast<double>(Time::frameCount + (w.frames < 1 ? 1 : w.frames));
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  waitKind = WaitKind::Frame;
  wakeAt = static_cast<double>(Time::frameCount + 1);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  waitKind = WaitKind::Fixed;
  wakeAt = 0.0;
  return {};
}

}  // namespace engine
