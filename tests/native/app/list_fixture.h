#pragma once
// A context over the memory platform for the list commands, which touch only the rows, the
// text comparison, the Ctrl key and the main view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/test_platform.h"

namespace tavrel::testing_list {

// One row as its seven column texts, left to right.
struct RowSpec {
  std::wstring extension{}, fileType{}, description{}, action{}, program{}, icon{}, user{};
};

class ListTest : public ::testing::Test {
 protected:
  void SetRows(std::initializer_list<RowSpec> specs) {
    rows.Clear();
    for (const RowSpec& s : specs) {
      AssociationRow row;
      row.extension = s.extension;
      row.sub = {s.fileType, s.description, s.action, s.program, s.icon, s.user};
      rows.Insert(-1, std::move(row));
    }
  }
  // Rows named by extension only; the other columns are empty.
  void SetExtensions(std::initializer_list<std::wstring> extensions) {
    rows.Clear();
    for (const std::wstring& e : extensions) {
      AssociationRow row;
      row.extension = e;
      rows.Insert(-1, std::move(row));
    }
  }
  void Select(std::initializer_list<int> indexes) {
    for (int i : indexes) rows.Row(i).selected = true;
  }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < rows.Count(); ++i) {
      if (rows.Row(i).selected) out.push_back(i);
    }
    return out;
  }
  std::vector<int> Marked() const {
    std::vector<int> out;
    for (int i = 0; i < rows.Count(); ++i) {
      if (rows.Row(i).marked) out.push_back(i);
    }
    return out;
  }
  std::vector<std::wstring> Column(int column) const {
    std::vector<std::wstring> out;
    for (const AssociationRow& r : rows.Rows()) out.push_back(r.Column(column));
    return out;
  }
  TestPlatform platform;
  AppContext& ctx = platform.ctx;
  AssociationList& rows = platform.rows;
  RecordingMainView& view = platform.view;
  MemorySystem& system = platform.system;
};

}  // namespace tavrel::testing_list
