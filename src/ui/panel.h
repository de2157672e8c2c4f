#pragma once
// A plain panel: a child window that holds other controls (and passes their notifications
// on to its parent), or shows one centred text on a coloured face.
#include "platform/win32/win_api.h"

namespace tavrel::ui {

enum class PanelEdge { None, Lowered, SoftRaised };

struct PanelStyle {
  COLORREF face = CLR_INVALID;  // CLR_INVALID: the button face colour
  COLORREF textColor = RGB(0, 0, 0);
  PanelEdge edge = PanelEdge::None;
};

// Creates a panel; the caption, when not empty, is drawn centred on its face.
HWND CreatePanel(HWND parent, int id, const wchar_t* caption, const PanelStyle& style, DWORD extraStyle = 0);

}  // namespace tavrel::ui
