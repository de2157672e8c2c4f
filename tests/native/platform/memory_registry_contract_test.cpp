// The registry contract, run against the memory registry.
#include "contract/registry_contract.h"
#include "platform/memory/memory_registry.h"

namespace tavrel {
namespace {

// Gives the shared contract tests a fresh MemoryRegistry and a scratch root key to work under.
class MemoryTarget final : public RegistryUnderTest {
 public:
  MemoryTarget() { root = L"Software\\TavrelContract\\Scratch"; }
  Registry& registry() override { return registry_; }

 private:
  MemoryRegistry registry_;
};

// Runs the whole contract suite once, labelled "Memory". The lambda builds a new MemoryTarget
// whenever the suite asks for one.
INSTANTIATE_TEST_SUITE_P(Memory, RegistryContract,
                         ::testing::Values(RegistryContractParam{
                             "Memory", [] { return std::make_unique<MemoryTarget>(); }}),
                         RegistryContractName);

}  // namespace
}  // namespace tavrel
