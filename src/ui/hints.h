#pragma once
#include "platform/win32/win_api.h"

namespace tavrel::ui {

// A hint appears after the mouse rested 500 ms and stays 20 s.
inline constexpr int kHintPause = 500;
inline constexpr int kHintHide = 20000;

inline void ApplyHintTimes(HWND tooltip) {
  if (tooltip == nullptr) return;
  SendMessageW(tooltip, 0x0403 /* TTM_SETDELAYTIME */, 3 /* TTDT_INITIAL */, kHintPause);
  SendMessageW(tooltip, 0x0403, 2 /* TTDT_AUTOPOP */, kHintHide);
}

}  // namespace tavrel::ui
