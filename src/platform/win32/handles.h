#pragma once
// Move-only owners of Win32 handles. Each kind has its own "empty" value: CreateFileW fails
// with INVALID_HANDLE_VALUE, everything else with a null handle, and closing the wrong
// one is a real fault, so the kinds do not share one type.
#include "platform/win32/win_api.h"

#include <commctrl.h>
#include <objbase.h>

#include <utility>

namespace tavrel::win32 {

template <typename Traits>
class UniqueResource {
 public:
  using pointer = typename Traits::type;

  UniqueResource() noexcept = default;
  explicit UniqueResource(pointer value) noexcept : value_(value) {}
  UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
  UniqueResource& operator=(UniqueResource&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  ~UniqueResource() { reset(); }

  pointer get() const noexcept { return value_; }
  bool valid() const noexcept { return value_ != Traits::Invalid(); }
  explicit operator bool() const noexcept { return valid(); }

  pointer release() noexcept { return std::exchange(value_, Traits::Invalid()); }
  void reset(pointer value = Traits::Invalid()) noexcept {
    const pointer old = std::exchange(value_, value);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // For APIs that return the handle through a pointer: frees the current one first.
  pointer* put() noexcept {
    reset();
    return &value_;
  }

 private:
  pointer value_ = Traits::Invalid();
};

namespace traits {

// A close function's failure cannot be acted on in a destructor; the handle is gone either way.
struct Key {
  using type = HKEY;
  static type Invalid() { return nullptr; }
  static void Close(type h) { RegCloseKey(h); }
};
struct Handle {
  using type = HANDLE;
  static type Invalid() { return nullptr; }
  static void Close(type h) { CloseHandle(h); }
};
struct File {
  using type = HANDLE;
  static type Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(type h) { CloseHandle(h); }
};
struct Icon {
  using type = HICON;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DestroyIcon(h); }
};
struct Font {
  using type = HFONT;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DeleteObject(h); }
};
struct GdiObject {
  using type = HGDIOBJ;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DeleteObject(h); }
};
struct ImageList {
  using type = HIMAGELIST;
  static type Invalid() { return nullptr; }
  static void Close(type h) { ImageList_Destroy(h); }
};
struct LocalMemory {
  using type = HLOCAL;
  static type Invalid() { return nullptr; }
  static void Close(type h) { LocalFree(h); }
};
struct CoTaskMemory {
  using type = void*;
  static type Invalid() { return nullptr; }
  static void Close(type h) { CoTaskMemFree(h); }
};

}  // namespace traits

using UniqueHKey = UniqueResource<traits::Key>;
using UniqueHandle = UniqueResource<traits::Handle>;      // processes, threads, events
using UniqueFile = UniqueResource<traits::File>;          // CreateFileW
using UniqueHIcon = UniqueResource<traits::Icon>;
using UniqueHFont = UniqueResource<traits::Font>;
using UniqueGdiObject = UniqueResource<traits::GdiObject>;
using UniqueImageList = UniqueResource<traits::ImageList>;
using UniqueLocalMemory = UniqueResource<traits::LocalMemory>;    // FORMAT_MESSAGE_ALLOCATE_BUFFER
using UniqueCoTaskMemory = UniqueResource<traits::CoTaskMemory>;  // PIDLs from the shell

// Both handles CreateProcessW returns; either may be taken over on its own.
class UniqueProcessInformation {
 public:
  UniqueProcessInformation() noexcept = default;
  UniqueProcessInformation(UniqueProcessInformation&& other) noexcept : info_(other.release()) {}
  UniqueProcessInformation& operator=(UniqueProcessInformation&& other) noexcept {
    if (this != &other) {
      reset();
      info_ = other.release();
    }
    return *this;
  }
  UniqueProcessInformation(const UniqueProcessInformation&) = delete;
  UniqueProcessInformation& operator=(const UniqueProcessInformation&) = delete;
  ~UniqueProcessInformation() { reset(); }

  const PROCESS_INFORMATION& get() const noexcept { return info_; }
  PROCESS_INFORMATION* put() noexcept {
    reset();
    return &info_;
  }
  UniqueHandle TakeProcess() noexcept { return UniqueHandle(std::exchange(info_.hProcess, nullptr)); }
  UniqueHandle TakeThread() noexcept { return UniqueHandle(std::exchange(info_.hThread, nullptr)); }

  void reset() noexcept {
    UniqueHandle process = TakeProcess();
    UniqueHandle thread = TakeThread();
    info_ = {};
  }

 private:
  PROCESS_INFORMATION release() noexcept { return std::exchange(info_, PROCESS_INFORMATION{}); }

  PROCESS_INFORMATION info_{};
};

}  // namespace tavrel::win32
