/*
 * Gives help through the HtmlHelpW function of hhctrl.ocx, which Load looks up on first use and at
 * most once. Each Show method returns false when no help file has been set or the function could
 * not be found; otherwise it passes the owner window and the file to HtmlHelpW and reports success
 * when that returns a window. Quit closes the help windows only when the function was found.
 */
#include "ui/html_help.h"

#include <htmlhelp.h>

#include <string>

namespace tavrel::ui {

bool HtmlHelpSystem::Load() {
  // Only the first call tries to load: after a failed load every later call returns false without
  // trying again.
  if (!loadTried_) {
    loadTried_ = true;
    module_.reset(LoadLibraryW(L"hhctrl.ocx"));
    if (module_) {
      // GetProcAddress returns a generic procedure pointer; passing it through void* turns it into
      // the typed HtmlHelpW signature.
      htmlHelp_ = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(module_.get(), "HtmlHelpW")));
    }
  }
  return htmlHelp_ != nullptr;
}

bool HtmlHelpSystem::ShowKeyword(WindowHandle owner, std::wstring_view keyword) {
  if (file_.empty() || !Load()) return false;
  // A wstring_view need not end in a null character, and pszKeywords must, so the keyword is
  // copied into a wstring that lives until the call returns.
  std::wstring text(keyword);
  HH_AKLINK link{};
  link.cbStruct = sizeof(link);
  link.fReserved = FALSE;
  link.pszKeywords = text.c_str();
  link.fIndexOnFail = TRUE;
  return htmlHelp_(reinterpret_cast<HWND>(owner), file_.c_str(), HH_KEYWORD_LOOKUP,
                   reinterpret_cast<DWORD_PTR>(&link)) != nullptr;
}

bool HtmlHelpSystem::ShowContents(WindowHandle owner) {
  if (file_.empty() || !Load()) return false;
  return htmlHelp_(reinterpret_cast<HWND>(owner), file_.c_str(), HH_DISPLAY_TOC, 0) != nullptr;
}

bool HtmlHelpSystem::ShowContext(WindowHandle owner, int context) {
  if (file_.empty() || !Load()) return false;
  return htmlHelp_(reinterpret_cast<HWND>(owner), file_.c_str(), HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context)) !=
         nullptr;
}

void HtmlHelpSystem::Quit() {
  // Nothing was opened when the library was never loaded.
  if (htmlHelp_ != nullptr) htmlHelp_(nullptr, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace tavrel::ui
