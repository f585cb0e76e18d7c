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
struct FreeNode {
  FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
  static std::array<FreeNode*, kClasses> lists{};
  return lists;
}
// The class of the frame allocated last: the promise, made right after in the same frame, keeps it.
std::uint8_t g_lastClass = 0;
}  // namespace

Routine::promise_type::promise_type() : frameClass(g_lastClass) {}

void Routine::Reserve(Routine like, int count) {
  if (!like.m_handle) return;
  const std::size_t cls = like.m_handle.promise().frameClass;
  if (cls == 0) return;
  // like's own frame also goes back to the list when like goes out of scope.
  for (int i = 0; i < count; ++i) {
    auto* n = static_cast<FreeNode*>(::operator new(cls* kClass));
    n->next = FreeLists()[cls - 1];
    FreeLists()[cls - 1] = n;
  }
}

void* Routine::promise_type::operator new(std::size_t size) {
  std::size_t cls = (size + kClass - 1) / kClass;
  g_lastClass = cls == 0 || cls > kClasses ? 0 : static_cast<std::uint8_t>(cls);
  if (g_lastClass == 0) return ::operator new(size);
  FreeNode*& head = FreeLists()[cls - 1];
  if (head) {
    FreeNode* n = head;
    head = n->next;
    return n;
  }
  return ::operator new(cls* kClass);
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
