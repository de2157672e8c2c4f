// Win32Prompter: the shell's folder browser and the file-open dialog.
#include "platform/win32/win_api.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cwchar>

#include "platform/win32/handles.h"
#include "platform/win32/win32_prompter.h"

namespace tavrel {
namespace {

// The new-style folder browser needs COM on this thread. Initialising again is harmless and
// balanced here; a thread already in another apartment keeps it.
class ComScope {
 public:
  // Keeps the result so the destructor can tell whether this call took a COM reference; S_OK and
  // S_FALSE both count as success and must be balanced.
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED && data != 0) {
    SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
  }
  return 0;
}

bool IsDirectory(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Runs inside SHBrowseForFolderW. Once the dialog exists it selects the start folder, which data
// carries as a path string (TRUE in wParam says so). It does nothing when BrowseForFolder passed
// 0.
std::optional<std::wstring> Win32Prompter::BrowseForFolder(const FolderBrowseSpec& spec) {
  const ComScope com;
  wchar_t displayName[MAX_PATH] = {};
  // A missing or non-folder start path is dropped, so the dialog opens at its own default instead
  // of being asked to select nothing.
  const bool start = !spec.startFolder.empty() && IsDirectory(spec.startFolder);

  BROWSEINFOW info{};
  info.hwndOwner = reinterpret_cast<HWND>(spec.owner);
  info.pidlRoot = nullptr;  // the whole namespace
  info.pszDisplayName = displayName;
  info.lpszTitle = spec.title.c_str();
  info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_RETURNONLYFSDIRS |
                 (spec.newFolderButton ? 0 : BIF_NONEWFOLDERBUTTON);
  info.lpfn = BrowseCallback;
  // The pointer stays valid because spec outlives the modal call.
  info.lParam = start ? reinterpret_cast<LPARAM>(spec.startFolder.c_str()) : 0;

  win32::UniqueCoTaskMemory chosen(SHBrowseForFolderW(&info));
  if (!chosen) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  // A failed conversion to a file-system path yields nullopt, the same as cancelling.
  if (!SHGetPathFromIDListW(static_cast<PCIDLIST_ABSOLUTE>(chosen.get()), path)) return std::nullopt;
  return std::wstring(path);
}

std::optional<std::wstring> Win32Prompter::OpenFile(const OpenFileSpec& spec) {
  // Room for any path the dialog can return.
  std::wstring file(32768, L'\0');
  // Seeds the dialog's initial name, cut to leave at least one NUL: a 40000-character name keeps
  // its first 32767 characters.
  std::copy_n(spec.fileName.begin(), std::min(spec.fileName.size(), file.size() - 1), file.begin());
  const std::wstring filter = prompter_mapping::FilterForOpenFileName(spec.filter);

  OPENFILENAMEW info{};
  info.lStructSize = sizeof(info);
  info.hwndOwner = reinterpret_cast<HWND>(spec.owner);
  info.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  // The index is one-based, so the first description/pattern pair is selected.
  info.nFilterIndex = 1;
  info.lpstrFile = file.data();
  info.nMaxFile = static_cast<DWORD>(file.size());
  info.lpstrInitialDir = spec.initialDir.empty() ? nullptr : spec.initialDir.c_str();
  info.lpstrTitle = spec.title.empty() ? nullptr : spec.title.c_str();
  info.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;

  if (!GetOpenFileNameW(&info)) return std::nullopt;  // cancelled, or CommDlgExtendedError
  // Without multi-select the dialog writes one path followed by NULs; this cuts the string at the
  // first one.
  file.resize(std::wcslen(file.c_str()));
  return file;
}

}  // namespace tavrel
