/*
 * Drives simulated time: Advance runs due actions from the time-ordered multimap, and each process
 * handle turns a wait into an advance of the shared clock, counting open handles and waits on it.
 */
#include "platform/memory/simulated_clock.h"

#include <utility>

namespace tavrel {

void SimulatedClock::Advance(std::uint64_t milliseconds) {
  const std::uint64_t target = now_ + milliseconds;
  while (!due_.empty() && due_.begin()->first <= target) {
    // Extracting the entry before calling it lets the action schedule more work or clear the map
    // without disturbing this loop.
    auto node = due_.extract(due_.begin());
    now_ = node.key();
    node.mapped()();  // may schedule more work, which this loop then sees
  }
  now_ = target;
}

void SimulatedClock::At(std::uint64_t time, std::function<void()> action) {
  if (time <= now_) {
    action();
    return;
  }
  due_.emplace(time, std::move(action));
}

SimulatedProcessHandle::SimulatedProcessHandle(std::shared_ptr<SimulatedClock> clock, std::uint64_t endTime)
    : clock_(std::move(clock)), endTime_(endTime) {
  ++clock_->openProcessHandles;
}

SimulatedProcessHandle::~SimulatedProcessHandle() { --clock_->openProcessHandles; }

WaitResult SimulatedProcessHandle::Wait(std::uint32_t milliseconds) {
  ++clock_->processWaits;
  const std::uint64_t now = clock_->Now();
  if (now >= endTime_) return WaitResult::Ended;
  const std::uint64_t left = endTime_ - now;
  // Example: at 100 with the process ending at 250, Wait(100) reaches 200 and times out, while
  // Wait(150) reaches 250 and reports Ended.
  if (milliseconds == kInfiniteWait || milliseconds >= left) {
    clock_->Advance(left);
    return WaitResult::Ended;
  }
  clock_->Advance(milliseconds);
  return WaitResult::Timeout;
}

}  // namespace tavrel
