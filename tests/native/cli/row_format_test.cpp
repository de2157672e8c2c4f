/*
 * Tests the TSV and JSON Lines forms of a list row and the parsing of the list command's
 * arguments. MakeRow fills every column except the icon, which shows up as the empty sixth field
 * in both formats.
 */
#include "cli/row_format.h"

#include <gtest/gtest.h>

#include "cli/list_options.h"

namespace tavrel::cli {
namespace {

AssociationRow MakeRow(std::wstring extension, std::wstring description) {
  AssociationRow row;
  row.extension = std::move(extension);
  row.sub[kFileType] = L"txtfile";
  row.sub[kDescription] = std::move(description);
  row.sub[kAction] = L"open";
  row.sub[kProgram] = L"\"C:\\Tools\\ed.exe\" \"%1\"";
  row.sub[kUser] = L"P PA";
  return row;
}

TEST(RowFormat, TsvSeparatesTheSevenColumnsAndBlanksLineBreaksAndTabs) {
  // A tab, a CR and an LF each become one space, so "\r\n" gives two spaces. The output is UTF-8.
  EXPECT_EQ(FormatTsvLine(MakeRow(L".txt", L"テキスト\tの\r\n種類")),
            ".txt\ttxtfile\tテキスト の  種類\topen\t\"C:\\Tools\\ed.exe\" \"%1\"\t\tP PA\n");
}

TEST(RowFormat, JsonLinesKeepEveryTextExactly) {
  EXPECT_EQ(FormatJsonlLine(MakeRow(L"", L"a\"b\\c\td\x01\x7f")),
            "[\"\",\"txtfile\",\"a\\\"b\\\\c\\td\\u0001\\u007f\",\"open\",\"\\\"C:\\\\Tools\\\\ed.exe\\\" \\\"%1\\\"\",\"\","
            "\"P PA\"]\n");
  std::wstring lone = L"x";
  lone += static_cast<wchar_t>(0xD800);
  EXPECT_EQ(FormatJsonlLine(MakeRow(lone, L"日本")).substr(0, 20), "[\"x\\ud800\",\"txtfile\"");
}

TEST(ListOptions, ParsesScopeFilesAndFormat) {
  ListOptions options;
  std::wstring error;
  ASSERT_TRUE(ParseListArguments({}, options, error));
  // With no arguments, the scope is 1, the format is TSV and there are no files.
  EXPECT_EQ(options.scope, 1);
  EXPECT_EQ(options.format, ListFormat::Tsv);
  EXPECT_TRUE(options.regFiles.empty());

  // --reg accepts both the separate and the "=" form, and repeats keep their order.
  ASSERT_TRUE(ParseListArguments({L"--reg", L"a.reg", L"--scope", L"2", L"--reg=b.reg", L"--format", L"jsonl"}, options, error));
  EXPECT_EQ(options.scope, 2);
  EXPECT_EQ(options.format, ListFormat::Jsonl);
  EXPECT_EQ(options.regFiles, (std::vector<std::wstring>{L"a.reg", L"b.reg"}));

  // Each list is refused with a non-empty error: a scope of 3 or -1, a missing value, an unknown
  // format, an empty file name, or a stray word.
  const std::vector<std::vector<std::wstring>> bad = {
      {L"--scope", L"3"}, {L"--scope"}, {L"--scope", L"-1"}, {L"--format", L"csv"}, {L"--reg"}, {L"--reg="}, {L"extra"},
  };
  for (const auto& args : bad) {
    error.clear();
    EXPECT_FALSE(ParseListArguments(args, options, error)) << args.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tavrel::cli
