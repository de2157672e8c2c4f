// The registry contract, run against Wine's registry through Win32Registry.
#include "contract/registry_contract.h"
#include "platform/win32/win32_registry.h"
#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

constexpr const wchar_t* kContractParent = L"Software\\TavrelContract";

class Win32Target final : public RegistryUnderTest {
 public:
  Win32Target() {
    hive = Hive::CurrentUser;
    root = JoinKeyPath(kContractParent, test::UniqueName(L"run_"));
  }
  // The suite deletes the scratch key; the shared parent goes too once no run uses it.
  ~Win32Target() override {
    if (registry_.OpenRead(hive, kContractParent).Info().subkeys == 0) {
      (void)registry_.DeleteTree(hive, kContractParent);
    }
  }
  Registry& registry() override { return registry_; }

 private:
  Win32Registry registry_;
};

INSTANTIATE_TEST_SUITE_P(Win32, RegistryContract,
                         ::testing::Values(RegistryContractParam{"Win32", [] { return std::make_unique<Win32Target>(); }}),
                         RegistryContractName);

}  // namespace
}  // namespace tavrel
