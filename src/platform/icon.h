#pragma once
#include <cstdint>
#include <utility>

namespace tavrel {

// Whoever made an icon handle knows how to free it (DestroyIcon on Windows, a counter in
// the memory platform).
class IconReleaser {
 public:
  virtual ~IconReleaser() = default;
  virtual void ReleaseIcon(std::uintptr_t handle) = 0;
};

// Move-only owner of one icon handle (an HICON on Windows).
class Icon {
 public:
  Icon() = default;
  Icon(std::uintptr_t handle, IconReleaser* releaser) : handle_(handle), releaser_(releaser) {}
  Icon(Icon&& other) noexcept : handle_(std::exchange(other.handle_, 0)), releaser_(other.releaser_) {}
  Icon& operator=(Icon&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, 0);
      releaser_ = other.releaser_;
    }
    return *this;
  }
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;
  ~Icon() { Reset(); }

  std::uintptr_t get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }
  void Reset() {
    if (handle_ != 0 && releaser_ != nullptr) releaser_->ReleaseIcon(handle_);
    handle_ = 0;
  }

 private:
  std::uintptr_t handle_ = 0;
  IconReleaser* releaser_ = nullptr;
};

// An image list of small icons, as the main list's imIcon: the scan sizes and empties it
// and appends one image per loaded icon; rows refer to images by index.
class IconList {
 public:
  virtual ~IconList() = default;
  // Empties the list and sets the size of its images (width = height).
  virtual void Reset(int size) = 0;
  // Copies the icon into the list; the new index, or -1 when it could not be added.
  virtual int Add(const Icon& icon) = 0;
  virtual int Count() const = 0;
};

}  // namespace tavrel
