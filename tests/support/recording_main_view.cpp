/*
 * Implements the RecordingMainView calls that keep both the current state and its history, and the
 * BeginUpdate/EndUpdate nesting count.
 */
#include "support/recording_main_view.h"

#include <gtest/gtest.h>

namespace tavrel {

void RecordingMainView::ShowStatus(std::wstring_view text) {
  status_ = text;
  statusHistory_.emplace_back(text);
}

void RecordingMainView::SetBusyCursor(bool busy) {
  busy_ = busy;
  cursorHistory_.push_back(busy);
}

void RecordingMainView::SetListVisible(bool visible) {
  listVisible_ = visible;
  visibilityHistory_.push_back(visible);
}

void RecordingMainView::BeginUpdate() {
  ++updateDepth_;
  ++beginUpdateCalls_;
}

void RecordingMainView::EndUpdate() {
  // An unmatched EndUpdate is reported as a failure and leaves the depth at zero.
  if (updateDepth_ == 0) {
    ADD_FAILURE() << "EndUpdate without BeginUpdate";
    return;
  }
  --updateDepth_;
}

}  // namespace tavrel
