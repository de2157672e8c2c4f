#pragma once
// The behaviour every Registry implementation shares, as one value-parameterised suite.
//
// To run it against an implementation, give a factory that makes a fresh registry and a
// scratch key path of its own (which need not exist yet):
//
//   class MyTarget final : public RegistryUnderTest {
//    public:
//     MyTarget() { hive = Hive::CurrentUser; root = L"Software\\TavrelContract\\" + unique; }
//     Registry& registry() override { return registry_; }
//    private:
//     MyRegistry registry_;
//   };
//   INSTANTIATE_TEST_SUITE_P(Mine, RegistryContract,
//       ::testing::Values(RegistryContractParam{"Mine", [] { return std::make_unique<MyTarget>(); }}),
//       RegistryContractName);
//
// The suite creates the scratch key before each test and deletes it with its subkeys after.
// Orders the suite checks are only those Windows and Wine agree on: subkeys whose names
// are letters and digits come sorted case-insensitively. Finer orders (punctuation in key
// names, values in creation order) are Windows behaviour that Wine does not share; the
// memory registry's own tests check them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace tavrel {

class RegistryUnderTest {
 public:
  virtual ~RegistryUnderTest() = default;
  virtual Registry& registry() = 0;

  Hive hive = Hive::CurrentUser;
  std::wstring root;  // the scratch key, relative to hive
};

struct RegistryContractParam {
  std::string name;  // the instantiation's name in test names: letters and digits
  std::function<std::unique_ptr<RegistryUnderTest>()> make;
};

class RegistryContract : public ::testing::TestWithParam<RegistryContractParam> {
 protected:
  void SetUp() override;
  void TearDown() override;

  Registry& registry() { return target_->registry(); }
  Hive hive() const { return target_->hive; }
  // A path below the scratch key.
  std::wstring At(std::wstring_view sub) const { return JoinKeyPath(target_->root, sub); }
  // Creates the key below the scratch key with full access.
  RegKey Make(std::wstring_view sub);

  std::unique_ptr<RegistryUnderTest> target_;
};

std::string RegistryContractName(const ::testing::TestParamInfo<RegistryContractParam>& info);

}  // namespace tavrel
