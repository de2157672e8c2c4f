#pragma once
#include "platform/prompter.h"

namespace tavrel {

// The version box of the help menu: title, version line, information icon, OK, no help.
MessageBoxSpec VersionBox(WindowHandle owner);

}  // namespace tavrel
