#pragma once
// The start-up work of the main window: the one-shot activation and the wake timer's
// sequence that fills the list.
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace tavrel {

// The help file: the executable's path with its extension replaced by ".chm".
std::wstring HelpFileFor(std::wstring_view executablePath);

// FormActivate does its work only the first time the main window becomes active; later
// activations (after a modal dialog closed) do nothing.
class StartupSequence {
 public:
  // True exactly once: the caller names the help file, sets the hint times and arms the
  // wake timer.
  bool FormActivate() {
    if (activated_) return false;
    activated_ = true;
    return true;
  }
  bool Activated() const { return activated_; }

 private:
  bool activated_ = false;
};

// tmrWakeTimer after the timer was stopped: builds the PATH directory list, reads the
// registry, gives the list the focus and, when there is a row 0, selects and focuses it
// without scrolling.
void RunWakeSequence(AppContext& ctx);

}  // namespace tavrel
