#include "catalogue/reload.h"

#include <exception>

#include "app/app_context.h"
#include "app/list_sort.h"
#include "catalogue/registry_scan.h"

namespace tavrel {
namespace {

constexpr int kFallbackIconSize = 16;

// Restores the main window's normal cursor on every way out of a reload.
class BusyCursor {
 public:
  explicit BusyCursor(MainView& view) : view_(view) { view_.SetBusyCursor(true); }
  ~BusyCursor() { view_.SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  MainView& view_;
};

// Suspends list updates for a refill and, on every way out, shows the list again, resumes
// updates and gives it the focus.
class ListRefill {
 public:
  explicit ListRefill(MainView& view) : view_(view) { view_.BeginUpdate(); }
  ~ListRefill() {
    view_.SetListVisible(true);
    view_.EndUpdate();
    view_.FocusList();
  }
  ListRefill(const ListRefill&) = delete;
  ListRefill& operator=(const ListRefill&) = delete;

 private:
  MainView& view_;
};

}  // namespace

void ReloadRegistry(AppContext& ctx) {
  ctx.view.ShowStatus(L"レジストリ読み込み中...");
  BusyCursor busy(ctx.view);
  ctx.system.ProcessMessages();
  try {
    RefillList(ctx);
  } catch (const std::exception&) {
    // Only running out of memory gets here. The guards have restored the list; the rows
    // read so far stay, and the status says that the list is incomplete.
    ctx.view.RowsChanged();
    ctx.view.ShowStatus(L"レジストリを最後まで読み込めませんでした.");
  }
}

void RefillList(AppContext& ctx) {
  int iconSize = ctx.system.GetSystemMetrics(kSmCxSmIcon);
  if (iconSize < 1) iconSize = kFallbackIconSize;

  ListRefill refill(ctx.view);
  ctx.view.SetIconWidth(ctx.settings.showIcons ? iconSize : 0);
  ctx.view.SetListVisible(false);
  ctx.rows.Clear();
  ctx.view.RowsChanged();  // the view must not ask for rows that are gone
  ctx.icons.Reset(iconSize);
  ctx.system.ProcessMessages();

  ScanRegistry(ctx);

  // Ascending by extension; the sort is stable, so file-type rows keep their scan order.
  ctx.sortKey = 1;
  SortRows(ctx);
}

}  // namespace tavrel
