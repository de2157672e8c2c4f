#pragma once
// Re-reading the whole list from the registry.
namespace tavrel {

struct AppContext;

// Shows the reading status, sets the busy cursor and refills the list. Whatever happens,
// it ends with the list shown, list updates resumed and the normal cursor.
void ReloadRegistry(AppContext& ctx);

// Empties the list and the row icons, scans the registry with the list hidden and in bulk
// update, sorts the rows by extension (stable: equal captions keep their scan order),
// sets the sort state to the extension column ascending, then shows and focuses the list.
void RefillList(AppContext& ctx);

}  // namespace tavrel
