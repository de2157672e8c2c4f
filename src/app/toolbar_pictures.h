#pragma once
// The program's own pictures: imBtn (toolbar and popup menu, indexes as the command table
// gives them), the row mark of imMark, and the application icon. Drawn in code at the
// size asked for, so they stay sharp at every DPI.
#include "base/canvas.h"

namespace tavrel {

enum class PictureLook { Normal, Disabled };

// Index 0..12 of imBtn at size x size pixels.
Picture PaintPicture(int index, int size, PictureLook look);
// The mark shown in front of marked rows.
Picture PaintMarkPicture(int size);
Picture PaintApplicationIcon(int size);

}  // namespace tavrel
