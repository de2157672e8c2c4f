/*
 * Tests how the catalogue decides whether an extension or file type lives nowhere (0), for all
 * users (1) or per user (2), and how those codes become the text of the user column. UserLetter
 * and ScopeOfLetter convert between the codes and the letters " ", "A" and "P". Every TEST_F
 * starts from the keys in kScopes, which SetUp loads. InsertRow is covered here as well, with a
 * bare AssociationList.
 */
#include "catalogue/user_scope.h"

#include <gtest/gtest.h>

#include "catalogue/association_list.h"
#include "catalogue_fixture.h"

namespace tavrel {
namespace {

// Names by where they live: ".n"/"N" nowhere, ".a"/"A" all users, ".p"/"P" per user.
constexpr std::wstring_view kScopes = LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.a]
[HKEY_LOCAL_MACHINE\Software\Classes\A]
[HKEY_CURRENT_USER\Software\Classes\.p]
[HKEY_CURRENT_USER\Software\Classes\P]
[HKEY_LOCAL_MACHINE\Software\Classes\.both]
[HKEY_CURRENT_USER\Software\Classes\.both]
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.chosen\UserChoice]
"ProgId"="A"
[HKEY_LOCAL_MACHINE\Software\Classes\.chosen]
)";

class UserScopeTest : public CatalogueTest {
 protected:
  void SetUp() override { LoadReg(kScopes); }
};

TEST_F(UserScopeTest, FindClassScopeLooksAtPerUserClassesThenUserChoiceThenMachine) {
  // The counters are reset first, so that OpenCount reflects only the opens made by the calls that
  // follow.
  registry.ResetCounters();
  EXPECT_EQ(FindClassScope(registry, L""), 0);
  EXPECT_EQ(registry.OpenCount(), 0u) << "an empty name touches no key";

  EXPECT_EQ(FindClassScope(registry, L".p"), 2);
  EXPECT_EQ(FindClassScope(registry, L".both"), 2);
  // .chosen exists only among machine classes. Its per-user UserChoice still makes it count as per
  // user.
  EXPECT_EQ(FindClassScope(registry, L".chosen"), 2);
  EXPECT_EQ(FindClassScope(registry, L".a"), 1);
  EXPECT_EQ(FindClassScope(registry, L"A"), 1);
  // "a" finds the machine key "A".
  EXPECT_EQ(FindClassScope(registry, L"a"), 1) << "key names ignore case";
  EXPECT_EQ(FindClassScope(registry, L".n"), 0);
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST_F(UserScopeTest, UserChoiceThatRefusesAllAccessCountsAsAbsent) {
  // A UserChoice key that cannot be opened at all is treated as missing. .chosen then falls back
  // to its machine key, giving 1.
  registry.InjectFault(Hive::CurrentUser,
                       L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.chosen\\UserChoice",
                       MemoryRegistry::Fault::DenyAllAccess);
  EXPECT_EQ(FindClassScope(registry, L".chosen"), 1);
}

TEST_F(UserScopeTest, UserMarkOfPairGivesTheTextOfEveryScopePair) {
  struct Case {
    const wchar_t* extension;
    const wchar_t* fileType;
    const wchar_t* mark;
  };
  // Two empty names give empty text. Otherwise the mark is "A" when one side is all-users and
  // neither side is per-user. It is "P" plus a space and the extension and type letters when one
  // side is per-user and the other exists, so .p with A gives "P PA". In every remaining case,
  // including neither name existing, it is plain "P".
  const Case cases[] = {
      {L"", L"", L""},          {L".n", L"N", L"P"},      {L".p", L"N", L"P"},      {L".n", L"P", L"P"},
      {L".a", L"N", L"A"},      {L".n", L"A", L"A"},      {L".a", L"A", L"A"},      {L".p", L"P", L"P PP"},
      {L".p", L"A", L"P PA"},   {L".a", L"P", L"P AP"},   {L"", L"A", L"A"},        {L".p", L"", L"P"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserMarkOfPair(registry, c.extension, c.fileType), c.mark) << ToUtf8(c.extension) << " " << ToUtf8(c.fileType);
  }
}

TEST_F(UserScopeTest, UserMarkOfRowGivesTheTextOfEveryScannedRow) {
  struct Case {
    int scope;
    const wchar_t* fileType;
    const wchar_t* mark;
  };
  // ".x" exists nowhere, so only the scanned scope stands for the extension here. The results
  // match UserMarkOfPair with an extension in that scope: scope 2 with A gives "P PA", as .p with
  // A does.
  const Case cases[] = {
      {2, L"N", L"P"}, {2, L"A", L"P PA"}, {2, L"P", L"P PP"}, {2, L"", L"P"},
      {1, L"N", L"A"}, {1, L"A", L"A"},    {1, L"P", L"P AP"}, {1, L"", L"A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserMarkOfRow(registry, c.scope, L".x", c.fileType), c.mark) << c.scope << " " << ToUtf8(c.fileType);
  }
}

TEST(UserLetters, MapBetweenCodesAndLetters) {
  EXPECT_EQ(UserLetter(0), L" ");
  EXPECT_EQ(UserLetter(1), L"A");
  EXPECT_EQ(UserLetter(2), L"P");
  EXPECT_EQ(ScopeOfLetter(L" "), 0);
  EXPECT_EQ(ScopeOfLetter(L"A"), 1);
  EXPECT_EQ(ScopeOfLetter(L"P"), 2);
  EXPECT_EQ(ScopeOfLetter(L""), -1) << "a one-letter user text has no third character";
  EXPECT_EQ(ScopeOfLetter(L"X"), -1);
  // The letters match case-sensitively, so lowercase "a" is unknown.
  EXPECT_EQ(ScopeOfLetter(L"a"), -1);
}

TEST(InsertRow, AppendsOrInsertsWithTextsInColumnOrder) {
  AssociationList list;
  // InsertRow returns the index where the row landed. The first call appends with -1, giving 0.
  // Inserting .a at 0 pushes .b to 1. Appending .c then gives 2. The second argument becomes the
  // row's image.
  EXPECT_EQ(InsertRow(list, -1, 3, {L".b", L"bfile", L"B", L"open", L"b.exe", L"b.ico", L"A"}), 0);
  EXPECT_EQ(InsertRow(list, 0, -1, {L".a", L"afile"}), 0);
  EXPECT_EQ(InsertRow(list, -1, -1, {L".c"}), 2);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Row(0).extension, L".a");
  const AssociationRow& b = list.Row(1);
  const std::vector<std::wstring> expected = {L".b", L"bfile", L"B", L"open", L"b.exe", L"b.ico", L"A"};
  for (int c = 0; c < kColumnCount; ++c) EXPECT_EQ(b.Column(c), expected[static_cast<std::size_t>(c)]);
  EXPECT_EQ(b.image, 3);
  // New rows start neither marked nor selected.
  EXPECT_FALSE(b.marked);
  EXPECT_FALSE(b.selected);
}

}  // namespace
}  // namespace tavrel
