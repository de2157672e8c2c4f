#pragma once
// The help system: HTML Help on Windows (hhctrl.ocx, loaded when first needed so that the
// program starts where it is missing); tests record the calls.
#include <string>
#include <string_view>

#include "platform/prompter.h"

namespace tavrel {

class HelpSystem {
 public:
  virtual ~HelpSystem() = default;
  // The help file every later call opens; empty: no help file named yet.
  virtual void SetHelpFile(std::wstring path) = 0;
  virtual const std::wstring& HelpFile() const = 0;
  // The topic the help file's index lists under the keyword. False when it could not be
  // shown (callers ignore it; the viewer reports a missing topic itself).
  virtual bool ShowKeyword(WindowHandle owner, std::wstring_view keyword) = 0;
  virtual bool ShowContents(WindowHandle owner) = 0;
  // The topic of a numeric help context (the Help button of a message box).
  virtual bool ShowContext(WindowHandle owner, int context) = 0;
  // Closes every help window the program opened.
  virtual void Quit() = 0;
};

}  // namespace tavrel
