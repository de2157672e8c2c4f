#pragma once
// The memory platform for the catalogue tests, with the registry given as .reg text and
// the rows read back as their column texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "support/test_platform.h"

namespace tavrel {

class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() { ctx.pathDirectories = {L"C:\\Windows\\system32\\", L"C:\\Windows\\"}; }

  void LoadReg(std::wstring_view text) { t.LoadReg(text); }

  // The rows as their seven column texts, in list order.
  std::vector<std::vector<std::wstring>> Columns() const {
    std::vector<std::vector<std::wstring>> table;
    for (const auto& row : rows.Rows()) {
      std::vector<std::wstring> columns;
      for (int c = 0; c < kColumnCount; ++c) columns.push_back(row.Column(c));
      table.push_back(std::move(columns));
    }
    return table;
  }

  // The first row with this caption and file type, or nullptr.
  const AssociationRow* FindRow(std::wstring_view extension, std::wstring_view fileType) const {
    for (const auto& row : rows.Rows()) {
      if (row.extension == extension && row.FileType() == fileType) return &row;
    }
    return nullptr;
  }

  TestPlatform t;
  MemoryRegistry& registry = t.registry;
  MemorySystem& system = t.system;
  MemoryTextCompare& text = t.text;
  ScriptedPrompter& prompter = t.prompter;
  RecordingMainView& view = t.view;
  MemoryIconList& icons = t.icons;
  AssociationList& rows = t.rows;
  Settings& settings = t.settings;
  AppContext& ctx = t.ctx;
};

}  // namespace tavrel
