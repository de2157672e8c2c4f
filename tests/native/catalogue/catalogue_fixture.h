#pragma once
// A main window's context over the memory platform, with the registry given as .reg text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "base/text.h"
#include "platform/memory/memory_icon_list.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system.h"
#include "platform/memory/memory_text_compare.h"
#include "platform/regfile/reg_file.h"
#include "support/recording_main_view.h"
#include "support/scripted_prompter.h"

namespace tavrel {

class CatalogueTest : public ::testing::Test {
 protected:
  CatalogueTest() { ctx.pathDirectories = {L"C:\\Windows\\system32\\", L"C:\\Windows\\"}; }

  void LoadReg(std::wstring_view text) {
    const RegFileStatus status = LoadRegText(registry, text);
    ASSERT_TRUE(status.ok()) << "line " << status.line << ": " << ToUtf8(status.reason);
  }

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

  MemoryRegistry registry;
  MemorySystem system;
  MemoryTextCompare text;
  ScriptedPrompter prompter;
  RecordingMainView view;
  MemoryIconList icons;
  AssociationList rows;
  Settings settings;
  AppContext ctx{registry, system, prompter, text, view, icons, rows, settings};
};

}  // namespace tavrel
