#pragma once
// The re-read dialog's choices and what its OK does with them.
#include "app/app_context.h"

namespace tavrel {

struct RereadChoice {
  bool showIcons = true;
  int readScope = 1;  // the item index of rgSel: 0, 1 or 2
};

// What the dialog shows when it opens.
RereadChoice RereadChoiceOf(const Settings& settings);

// btOkClick: the choices become the settings, then the registry is read again.
void ApplyRereadChoice(AppContext& ctx, const RereadChoice& choice);

}  // namespace tavrel
