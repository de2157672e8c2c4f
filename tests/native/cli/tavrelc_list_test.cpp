// Runs the built tavrelc binary on .reg fixtures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// status stays -1 when the child did not exit normally.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The file is read as raw bytes. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// ctest runs tests in parallel processes: every file name carries the test's name.
std::string Scratch(const std::string& name) {
  return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// The text is written in binary mode, so kMachine keeps its CRLF endings and kUser its bare LF.
std::string WriteFixture(const std::string& name, const std::string& text) {
  const std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

RunResult Tavrelc(const std::string& args) {
  const std::string out = Scratch("tavrelc.out");
  const std::string err = Scratch("tavrelc.err");
  // args are pasted into the shell line as they are. Stdout and stderr go to this test's own
  // scratch files, which are read back after the run.
  const std::string command = std::string(TAVREL_BINARY_DIR) + "/tavrelc " + args + " >" + out + " 2>" + err;
  RunResult run;
  const int raw = std::system(command.c_str());
  // A child killed by a signal has no exit code, so it is reported as -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

// Drops one trailing newline, then returns the text after the last newline left. For example,
// "a\nb\n" gives "b", and text with no newline is returned whole.
std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  if (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  return trimmed.substr(trimmed.rfind('\n') == std::string::npos ? 0 : trimmed.rfind('\n') + 1);
}

// .txt is mapped through HKEY_CLASSES_ROOT, txtfile's description contains a real tab, and Bare is
// a type that no extension points to.
const char* const kMachine =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CLASSES_ROOT\\.txt]\r\n@=\"txtfile\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\txtfile]\r\n@=\"テキスト\tドキュメント\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\txtfile\\shell\\open\\command]\r\n"
    "@=\"\\\"C:\\\\Windows\\\\notepad.exe\\\" \\\"%1\\\"\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Bare]\r\n@=\"bare\"\r\n";
const char* const kUser =
    "Windows Registry Editor Version 5.00\n\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt\\UserChoice]\n"
    "\"ProgId\"=\"txtfile\"\n";

TEST(TavrelcList, PrintsTsvRowsInListOrderAndTheStatusLast) {
  const std::string machine = WriteFixture("machine.reg", kMachine);
  // At scope 2, Bare is printed first as a type-only row, with an empty extension and " -" as its
  // action. The tab in the description becomes a space. The status line goes to stderr.
  const RunResult run = Tavrelc("list --reg " + machine + " --scope 2");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "\tBare\tbare\t -\t\t\tA\n"
            ".txt\ttxtfile\tテキスト ドキュメント\topen\t\"C:\\Windows\\notepad.exe\" \"%1\"\t\tA\n");
  EXPECT_EQ(LastLine(run.err), "ファイルタイプのみ1行, 拡張子1行 読み込みました.");
}

TEST(TavrelcList, LoadsFilesInOrderAndPrintsJsonLines) {
  const std::string machine = WriteFixture("machine.reg", kMachine);
  const std::string user = WriteFixture("user.reg", kUser);
  // The second file's UserChoice makes .txt per user, so its user column is "P PA". At the default
  // scope 1, Bare is not listed, and the status counts 0 type-only rows.
  const RunResult run = Tavrelc("list --format jsonl --reg " + machine + " --reg " + user);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "[\".txt\",\"txtfile\",\"テキスト\\tドキュメント\",\"open\",\"\\\"C:\\\\Windows\\\\notepad.exe\\\" "
            "\\\"%1\\\"\",\"\",\"P PA\"]\n");
  EXPECT_EQ(LastLine(run.err), "ファイルタイプのみ0行, 拡張子1行 読み込みました.");
}

TEST(TavrelcList, RefusesBadArgumentsAndBadFiles) {
  struct Case {
    std::string args;
    int status;
    std::string errPart;
  };
  const std::string bad = WriteFixture("bad.reg", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\X]\n@=nonsense\n");
  const Case cases[] = {
      {"", 2, "使い方"},
      {"list --scope 5 --reg x.reg", 2, "使い方"},
      {"list --format csv --reg x.reg", 2, "使い方"},
      {"list", 2, "--reg"},
      {"list --reg " + testing::TempDir() + "missing.reg", 1, "missing.reg"},
      {"list --reg " + bad, 1, "bad.reg:4:"},
  };
  for (const auto& c : cases) {
    const RunResult run = Tavrelc(c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.args << "\n" << run.err;
  }
}

}  // namespace
