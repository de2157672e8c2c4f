#pragma once
// One association as it was before the edit dialog changed it. The edit command fills it
// right before the dialog opens; the dialog's confirmation compares the new action and
// program with it to decide which keys to rewrite.
#include <string>

namespace tavrel {

struct EditIni {
  std::wstring ext;    // extension text of the edit dialog
  std::wstring cls;    // file type (class key name)
  std::wstring fkind;  // kind-of-file description
  std::wstring actn;   // action; empty when the row showed no action (" -")
  std::wstring prog;   // program command line
  int user = 0;        // the dialog's user choice: 0 all users, 1 per user (not a scope code)
  int ico = 0;         // carried along; nothing sets or reads it
};

}  // namespace tavrel
