#pragma once
// Simulated time for the memory platform: Sleep and process waits move the clock
// forward instead of blocking, and work scheduled for a later time runs when the clock
// passes it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/system.h"

namespace tavrel {

inline constexpr std::uint32_t kInfiniteWait = 0xFFFFFFFF;  // INFINITE

class SimulatedClock {
 public:
  std::uint64_t Now() const { return now_; }
  // Moves time forward, running every scheduled action that falls due in time order,
  // each with the clock standing at its own time.
  void Advance(std::uint64_t milliseconds);
  // Runs the action when the clock reaches the time; at once when it already has.
  void At(std::uint64_t time, std::function<void()> action);
  void CancelScheduled() { due_.clear(); }

  // Bookkeeping of the simulated processes, for tests.
  int openProcessHandles = 0;
  int processWaits = 0;

 private:
  std::uint64_t now_ = 0;
  std::multimap<std::uint64_t, std::function<void()>> due_;
};

// A process that ends at a fixed time on the clock. Wait(ms) advances the clock by the
// time left or by ms, whichever is less, and tells whether the process has ended.
class SimulatedProcessHandle final : public ProcessHandle {
 public:
  SimulatedProcessHandle(std::shared_ptr<SimulatedClock> clock, std::uint64_t endTime);
  ~SimulatedProcessHandle() override;
  SimulatedProcessHandle(const SimulatedProcessHandle&) = delete;
  SimulatedProcessHandle& operator=(const SimulatedProcessHandle&) = delete;

  WaitResult Wait(std::uint32_t milliseconds) override;

 private:
  std::shared_ptr<SimulatedClock> clock_;
  std::uint64_t endTime_;
};

}  // namespace tavrel
