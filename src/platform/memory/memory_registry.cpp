/*
 * Simulates a registry in memory as trees of shared nodes for the current-user, local-machine and
 * users hives, with HKEY_CLASSES_ROOT resolved onto Software\Classes under the first two.
 * MemoryRegistry owns a shared State holding the roots, injected faults and counters; each opened
 * key is a MemoryKeyHandle that keeps the State and its nodes alive and counts itself in
 * openHandles. Open, Create, DeleteTree and KeyExists split the path, check faults stored by hive
 * and upper-cased path, then walk or change the trees. Deleted subtrees are marked so handles
 * still holding them see an empty key.
 */
#include "platform/memory/memory_registry.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text.h"

namespace tavrel {
namespace {

// Value writes need this bit in the access mask given when the key was opened; without it they
// fail with access denied.
constexpr std::uint32_t kKeySetValue = 0x0002;  // KEY_SET_VALUE

struct Node {
  std::wstring name;
  bool deleted = false;
  // Keyed by the upper-cased name, so the map's order is the enumeration order.
  std::map<std::wstring, std::shared_ptr<Node>> children;
  // Values stay in creation order for enumeration while valueIndex maps each upper-cased name to
  // its position, so lookups ignore case; the index must be renumbered whenever an entry is
  // erased.
  std::vector<std::pair<std::wstring, RegValue>> values;  // creation order
  std::unordered_map<std::wstring, std::size_t> valueIndex;  // upper-cased name -> index

  const RegValue* FindValue(std::wstring_view valueName) const {
    const auto it = valueIndex.find(UpperCase(valueName));
    return it == valueIndex.end() ? nullptr : &values[it->second].second;
  }
};

using NodePtr = std::shared_ptr<Node>;

// A key path split into its names; empty parts (doubled or outer backslashes) are dropped.
std::vector<std::wstring> SplitPath(std::wstring_view path) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  // The loop runs once past the last backslash to take the final part; a trailing or doubled
  // backslash adds no part.
  while (start <= path.size()) {
    auto end = path.find(L'\\', start);
    if (end == std::wstring_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::wstring JoinParts(const std::vector<std::wstring>& parts, std::size_t count) {
  std::wstring out;
  // A count larger than the number of parts is clamped.
  for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
    if (i) out += L'\\';
    out += parts[i];
  }
  return out;
}

const std::vector<std::wstring>& ClassesParts() {
  static const std::vector<std::wstring> parts = {L"Software", L"Classes"};
  return parts;
}

std::vector<std::wstring> UnderClasses(const std::vector<std::wstring>& parts) {
  std::vector<std::wstring> out = ClassesParts();
  out.insert(out.end(), parts.begin(), parts.end());
  return out;
}

// Marks a detached subtree deleted and breaks it up without recursion, so that open
// handles into it read as empty and the memory goes once they close.
void MarkDeleted(NodePtr root) {
  std::vector<NodePtr> pending{std::move(root)};
  while (!pending.empty()) {
    NodePtr node = std::move(pending.back());
    pending.pop_back();
    // The flag makes a handle's Live check fail, so reads return nothing and writes report
    // kKeyDeleted.
    node->deleted = true;
    for (auto& [upper, child] : node->children) pending.push_back(std::move(child));
    node->children.clear();
    node->values.clear();
    node->valueIndex.clear();
  }
}

}  // namespace

struct MemoryRegistry::State {
  NodePtr currentUser = std::make_shared<Node>();
  NodePtr localMachine = std::make_shared<Node>();
  NodePtr users = std::make_shared<Node>();
  // Fault bits per "<hive number>:<UPPER PATH>".
  std::unordered_map<std::wstring, unsigned> faults;
  std::uint64_t opens = 0;
  std::uint64_t writes = 0;
  std::size_t openHandles = 0;

  // All three trees are broken up here iteratively instead of through nested shared_ptr
  // destructors.
  ~State() {
    MarkDeleted(std::move(currentUser));
    MarkDeleted(std::move(localMachine));
    MarkDeleted(std::move(users));
  }

  // HKEY_CLASSES_ROOT has no tree of its own; callers resolve it through Software\Classes before
  // asking for a root.
  NodePtr Root(Hive hive) const {
    switch (hive) {
      case Hive::CurrentUser: return currentUser;
      case Hive::LocalMachine: return localMachine;
      case Hive::Users: return users;
      case Hive::ClassesRoot: break;
    }
    return nullptr;
  }

  // Each part is matched by its upper-cased form; an empty parts list returns the starting node
  // itself.
  static NodePtr Find(NodePtr node, const std::vector<std::wstring>& parts) {
    for (const auto& part : parts) {
      if (!node) return nullptr;
      const auto it = node->children.find(UpperCase(part));
      if (it == node->children.end()) return nullptr;
      node = it->second;
    }
    return node;
  }

  // An empty path yields a key ending in the colon, which HasInTree treats as the whole hive.
  static std::wstring FaultKey(Hive hive, const std::vector<std::wstring>& parts) {
    return ToWide(static_cast<int>(hive)) + L":" + UpperCase(JoinParts(parts, parts.size()));
  }

  bool Has(Hive hive, const std::vector<std::wstring>& parts, Fault fault) const {
    if (faults.empty()) return false;
    const auto it = faults.find(FaultKey(hive, parts));
    // Each Fault value is a bit position in the stored mask, so one key can carry several faults.
    return it != faults.end() && (it->second & (1u << static_cast<unsigned>(fault)));
  }

  // A fault on this key or on any key below it.
  bool HasInTree(Hive hive, const std::vector<std::wstring>& parts, Fault fault) const {
    const std::wstring key = FaultKey(hive, parts);
    for (const auto& [path, bits] : faults) {
      if (!(bits & (1u << static_cast<unsigned>(fault)))) continue;
      if (path == key) return true;
      // For a hive root any longer key of that hive lies below it; otherwise the next character
      // must be a backslash, so a fault on FOOBAR is not below FOO.
      const bool isRoot = key.back() == L':';
      if (path.size() > key.size() && path.compare(0, key.size(), key) == 0 &&
          (isRoot || path[key.size()] == L'\\')) {
        return true;
      }
    }
    return false;
  }
};

namespace {

// Where one open key lives: the hive and path of the physical key, for fault checks.
struct Location {
  Hive hive = Hive::CurrentUser;
  std::vector<std::wstring> parts;
};

class MemoryKeyHandle final : public RegKeyHandle {
 public:
  MemoryKeyHandle(std::shared_ptr<MemoryRegistry::State> state, NodePtr primary, NodePtr merged,
                  std::uint32_t access, std::vector<Location> faultPlaces)
      : state_(std::move(state)),
        primary_(std::move(primary)),
        merged_(std::move(merged)),
        access_(access),
        faultPlaces_(std::move(faultPlaces)) {
    // The counter is raised here and lowered in the destructor, so it reports handles still alive.
    ++state_->openHandles;
  }
  ~MemoryKeyHandle() override { --state_->openHandles; }
  MemoryKeyHandle(const MemoryKeyHandle&) = delete;
  MemoryKeyHandle& operator=(const MemoryKeyHandle&) = delete;

  // Values come only from the primary key; the merged machine key contributes subkeys alone.
  std::optional<RegValue> GetValue(std::wstring_view name) const override {
    if (!Live(primary_)) return std::nullopt;
    const RegValue* value = primary_->FindValue(name);
    if (!value) return std::nullopt;
    return *value;
  }

  std::vector<std::wstring> SubkeyNames() const override {
    std::vector<std::wstring> names;
    ForEachSubkey([&names](const std::wstring& name) { names.push_back(name); });
    return names;
  }

  std::vector<std::pair<std::wstring, RegValue>> Values() const override {
    if (!Live(primary_)) return {};
    return primary_->values;
  }

  // Subkeys are counted after the merge, so a name present in both trees counts once; name lengths
  // are in characters, data sizes in bytes.
  RegKeyInfo Info() const override {
    RegKeyInfo info;
    ForEachSubkey([&info](const std::wstring& name) {
      ++info.subkeys;
      info.maxSubkeyLength = std::max(info.maxSubkeyLength, static_cast<std::uint32_t>(name.size()));
    });
    if (Live(primary_)) {
      for (const auto& [name, value] : primary_->values) {
        ++info.values;
        info.maxValueNameLength = std::max(info.maxValueNameLength, static_cast<std::uint32_t>(name.size()));
        info.maxValueDataBytes = std::max(info.maxValueDataBytes, static_cast<std::uint32_t>(value.data.size()));
      }
    }
    return info;
  }

  // An existing name keeps its original spelling and position; a new one goes to the end. Each
  // successful write raises WriteCount.
  RegStatus SetValue(std::wstring_view name, const RegValue& value) override {
    if (const RegStatus status = CheckWrite(); !status.ok()) return status;
    Node& node = *primary_;
    std::wstring upper = UpperCase(name);
    const auto it = node.valueIndex.find(upper);
    if (it != node.valueIndex.end()) {
      node.values[it->second].second = value;
    } else {
      node.valueIndex.emplace(std::move(upper), node.values.size());
      node.values.emplace_back(std::wstring(name), value);
    }
    ++state_->writes;
    return {};
  }

  RegStatus DeleteValue(std::wstring_view name) override {
    if (const RegStatus status = CheckWrite(); !status.ok()) return status;
    Node& node = *primary_;
    const auto it = node.valueIndex.find(UpperCase(name));
    if (it == node.valueIndex.end()) return {RegStatus::kNotFound};
    const std::size_t index = it->second;
    node.values.erase(node.values.begin() + static_cast<std::ptrdiff_t>(index));
    node.valueIndex.erase(it);
    // After erasing a position every later value shifts down one, so larger indexes are
    // decremented: erasing position 1 of three moves the value at 2 to 1.
    for (auto& [upper, i] : node.valueIndex) {
      if (i > index) --i;
    }
    ++state_->writes;
    return {};
  }

 private:
  static bool Live(const NodePtr& node) { return node && !node->deleted; }

  template <typename F>
  void ForEachSubkey(F&& visit) const {
    // With only one side live, that side's children are listed as they stand; the merge runs only
    // when both are live.
    const bool first = Live(primary_);
    const bool second = Live(merged_);
    if (!second) {
      if (first) for (const auto& [upper, child] : primary_->children) visit(child->name);
      return;
    }
    if (!first) {
      for (const auto& [upper, child] : merged_->children) visit(child->name);
      return;
    }
    // Both sides are sorted the same way: merge them, the per-user spelling first.
    auto a = primary_->children.begin();
    auto b = merged_->children.begin();
    while (a != primary_->children.end() || b != merged_->children.end()) {
      if (b == merged_->children.end() || (a != primary_->children.end() && a->first < b->first)) {
        visit((a++)->second->name);
      } else if (a == primary_->children.end() || b->first < a->first) {
        visit((b++)->second->name);
      } else {
        // A name present on both sides is visited once, with the primary spelling, and both
        // iterators advance.
        visit(a->second->name);
        ++a;
        ++b;
      }
    }
  }

  // Checks run in this order: access mask, missing key, deleted key, then CannotWrite on any fault
  // place, both the HKEY_CLASSES_ROOT path and the physical key.
  RegStatus CheckWrite() const {
    if (!(access_ & kKeySetValue)) return {RegStatus::kAccessDenied};
    // Opening the HKEY_CLASSES_ROOT root succeeds even when neither tree has Software\Classes,
    // which leaves primary null.
    if (!primary_) return {RegStatus::kNotFound};
    if (primary_->deleted) return {RegStatus::kKeyDeleted};
    for (const auto& place : faultPlaces_) {
      if (state_->Has(place.hive, place.parts, MemoryRegistry::Fault::CannotWrite)) {
        return {RegStatus::kAccessDenied};
      }
    }
    return {};
  }

  std::shared_ptr<MemoryRegistry::State> state_;
  NodePtr primary_;  // values come from and go to this key
  NodePtr merged_;   // HKEY_CLASSES_ROOT only: the machine key whose subkeys merge in
  std::uint32_t access_;
  std::vector<Location> faultPlaces_;
};

}  // namespace

MemoryRegistry::MemoryRegistry() : state_(std::make_shared<State>()) {}
MemoryRegistry::~MemoryRegistry() = default;

namespace {

// What a path under HKEY_CLASSES_ROOT resolves to.
struct ClassesView {
  NodePtr user;
  NodePtr machine;
  Location userPlace;
  Location machinePlace;
};

// Both places use the same parts prefixed with Software\Classes, one per hive; either node may be
// null.
ClassesView ResolveClasses(const MemoryRegistry::State& state, const std::vector<std::wstring>& parts) {
  ClassesView view;
  view.userPlace = {Hive::CurrentUser, UnderClasses(parts)};
  view.machinePlace = {Hive::LocalMachine, view.userPlace.parts};
  view.user = MemoryRegistry::State::Find(state.currentUser, view.userPlace.parts);
  view.machine = MemoryRegistry::State::Find(state.localMachine, view.machinePlace.parts);
  return view;
}

bool Denied(const MemoryRegistry::State& state, const std::vector<Location>& places, std::uint32_t access) {
  for (const auto& place : places) {
    if (state.Has(place.hive, place.parts, MemoryRegistry::Fault::CannotOpen)) return true;
    // DenyAllAccess refuses only opens asking for more than kKeyRead; CannotOpen refuses any
    // access.
    if ((access & ~kKeyRead) != 0 && state.Has(place.hive, place.parts, MemoryRegistry::Fault::DenyAllAccess)) {
      return true;
    }
  }
  return false;
}

}  // namespace

RegStatus MemoryRegistry::Open(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) {
  // The output key is closed first, so a failed call leaves it empty.
  key.Close();
  // Opens are counted before any check, so refused calls count too.
  ++state_->opens;
  const auto parts = SplitPath(path);
  if (parts.size() > kMaxDepth) return {RegStatus::kInvalidParameter};
  if (hive == Hive::ClassesRoot) {
    ClassesView view = ResolveClasses(*state_, parts);
    if (!view.user && !view.machine && !parts.empty()) return {RegStatus::kNotFound};
    // Faults are checked on the HKEY_CLASSES_ROOT path and on the physical key the handle will
    // use: the user key when it exists, otherwise the machine key.
    std::vector<Location> places{{Hive::ClassesRoot, parts}};
    places.push_back(view.user ? view.userPlace : view.machinePlace);
    if (Denied(*state_, places, access)) return {RegStatus::kAccessDenied};
    // The per-user key wins for values; when both exist the machine key is kept only to merge in
    // its subkeys.
    NodePtr primary = view.user ? view.user : view.machine;
    NodePtr merged = view.user ? view.machine : nullptr;
    key = RegKey(std::make_unique<MemoryKeyHandle>(state_, std::move(primary), std::move(merged), access,
                                                   std::move(places)));
    return {};
  }
  NodePtr node = State::Find(state_->Root(hive), parts);
  if (!node) return {RegStatus::kNotFound};
  std::vector<Location> places{{hive, parts}};
  if (Denied(*state_, places, access)) return {RegStatus::kAccessDenied};
  key = RegKey(std::make_unique<MemoryKeyHandle>(state_, std::move(node), nullptr, access, std::move(places)));
  return {};
}

RegStatus MemoryRegistry::Create(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) {
  key.Close();
  if (hive == Hive::ClassesRoot) {
    const auto parts = SplitPath(path);
    // The physical key lies two parts deeper, so the depth limit counts Software\Classes too.
    if (parts.size() + ClassesParts().size() > kMaxDepth) {
      ++state_->opens;
      return {RegStatus::kInvalidParameter};
    }
    ClassesView view = ResolveClasses(*state_, parts);
    // A key missing from both trees is created under the machine tree; when either tree has it,
    // nothing is made and the call is just an Open.
    if (!view.user && !view.machine) {
      if (state_->Has(Hive::ClassesRoot, parts, Fault::CannotCreate)) {
        ++state_->opens;
        return {RegStatus::kAccessDenied};
      }
      RegKey made;
      const RegStatus status = Create(Hive::LocalMachine, JoinParts(view.machinePlace.parts, view.machinePlace.parts.size()),
                                      access, made);
      if (!status.ok()) return status;
      // The Open below counts once more, so the whole Create is counted once.
      --state_->opens;  // the inner Create counted the same call
    }
    return Open(hive, path, access, key);
  }

  ++state_->opens;
  const auto parts = SplitPath(path);
  if (parts.size() > kMaxDepth) return {RegStatus::kInvalidParameter};
  NodePtr node = state_->Root(hive);
  if (!node) return {RegStatus::kNotFound};
  // Refuse before making anything, so a refused Create leaves no half-made parents.
  std::size_t existing = 0;
  {
    NodePtr walk = node;
    // existing counts the leading parts already present: with A\B present, a Create of A\B\C\D
    // gives 2, and CannotCreate is then checked on A\B\C and A\B\C\D.
    while (existing < parts.size()) {
      const auto it = walk->children.find(UpperCase(parts[existing]));
      if (it == walk->children.end()) break;
      walk = it->second;
      ++existing;
    }
  }
  for (std::size_t made = existing + 1; made <= parts.size(); ++made) {
    const std::vector<std::wstring> prefix(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(made));
    if (state_->Has(hive, prefix, Fault::CannotCreate)) return {RegStatus::kAccessDenied};
  }
  std::vector<Location> places{{hive, parts}};
  // Open faults are checked only when the whole key already exists; a key this call makes is not
  // checked for CannotOpen or DenyAllAccess.
  if (existing == parts.size() && Denied(*state_, places, access)) return {RegStatus::kAccessDenied};

  for (const auto& part : parts) {
    std::wstring upper = UpperCase(part);
    auto it = node->children.find(upper);
    if (it == node->children.end()) {
      auto child = std::make_shared<Node>();
      // A new key keeps the spelling given here, and later calls in another case reuse it; each
      // new key counts as one write.
      child->name = part;
      it = node->children.emplace(std::move(upper), std::move(child)).first;
      ++state_->writes;
    }
    node = it->second;
  }
  key = RegKey(std::make_unique<MemoryKeyHandle>(state_, std::move(node), nullptr, access, std::move(places)));
  return {};
}

RegStatus MemoryRegistry::DeleteTree(Hive hive, std::wstring_view path) {
  auto parts = SplitPath(path);
  if (hive == Hive::ClassesRoot) {
    // The HKEY_CLASSES_ROOT root itself cannot be deleted.
    if (parts.empty()) return {RegStatus::kAccessDenied};
    const auto under = UnderClasses(parts);
    // The user tree is preferred: when the key exists there only that copy is deleted, and a
    // machine copy stays visible through HKEY_CLASSES_ROOT.
    const bool user = State::Find(state_->currentUser, under) != nullptr;
    if (!user && !State::Find(state_->localMachine, under)) return {RegStatus::kNotFound};
    // Faults on the HKEY_CLASSES_ROOT path are checked here; the call below checks those on the
    // physical path.
    if (state_->Has(Hive::ClassesRoot, parts, Fault::CannotOpen) ||
        state_->HasInTree(Hive::ClassesRoot, parts, Fault::CannotDelete)) {
      return {RegStatus::kAccessDenied};
    }
    return DeleteTree(user ? Hive::CurrentUser : Hive::LocalMachine, JoinParts(under, under.size()));
  }
  if (parts.empty()) return {RegStatus::kAccessDenied};  // a hive's root cannot go
  if (parts.size() > kMaxDepth) return {RegStatus::kInvalidParameter};
  const std::wstring last = UpperCase(parts.back());
  parts.pop_back();
  NodePtr parent = State::Find(state_->Root(hive), parts);
  if (!parent) return {RegStatus::kNotFound};
  const auto it = parent->children.find(last);
  if (it == parent->children.end()) return {RegStatus::kNotFound};
  // The last part is put back so the fault checks see the full path of the key being deleted.
  parts.push_back(it->second->name);
  // CannotOpen counts only on the key itself, CannotDelete on it or any key below it.
  if (state_->Has(hive, parts, Fault::CannotOpen) || state_->HasInTree(hive, parts, Fault::CannotDelete)) {
    return {RegStatus::kAccessDenied};
  }
  // The subtree is detached before it is marked, so later lookups no longer find it while open
  // handles see a deleted, empty key.
  NodePtr node = std::move(it->second);
  parent->children.erase(it);
  MarkDeleted(std::move(node));
  ++state_->writes;
  return {};
}

// Counts as an open and returns false both for a missing key and for one whose open with kKeyRead
// would be refused.
bool MemoryRegistry::KeyExists(Hive hive, std::wstring_view path) {
  ++state_->opens;
  const auto parts = SplitPath(path);
  if (hive == Hive::ClassesRoot) {
    const ClassesView view = ResolveClasses(*state_, parts);
    if (!view.user && !view.machine && !parts.empty()) return false;
    std::vector<Location> places{{Hive::ClassesRoot, parts}, view.user ? view.userPlace : view.machinePlace};
    return !Denied(*state_, places, kKeyRead);
  }
  if (!State::Find(state_->Root(hive), parts)) return false;
  return !Denied(*state_, {{hive, parts}}, kKeyRead);
}

void MemoryRegistry::InjectFault(Hive hive, std::wstring_view path, Fault fault) {
  // Faults accumulate as bits and may be set on a key that does not exist yet; they apply once it
  // does.
  state_->faults[State::FaultKey(hive, SplitPath(path))] |= 1u << static_cast<unsigned>(fault);
}

void MemoryRegistry::ClearFaults() { state_->faults.clear(); }

std::uint64_t MemoryRegistry::OpenCount() const { return state_->opens; }
std::uint64_t MemoryRegistry::WriteCount() const { return state_->writes; }
std::size_t MemoryRegistry::OpenHandleCount() const { return state_->openHandles; }

// openHandles is left alone, since it tracks live handles rather than calls.
void MemoryRegistry::ResetCounters() {
  state_->opens = 0;
  state_->writes = 0;
}

}  // namespace tavrel
