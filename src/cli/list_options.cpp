/*
 * Parses the arguments of the list command one at a time. Each argument is tried as --scope, then
 * --reg, then --format, each in the "--name value" or "--name=value" form. The first bad argument
 * stops the parse and sets the error text. Any argument that matches none of them is an error.
 */
#include "cli/list_options.h"

namespace tavrel::cli {
namespace {

// "--name value" or "--name=value".
bool TakeValue(const std::vector<std::wstring>& args, std::size_t& i, std::wstring_view name, std::wstring& value,
               bool& matched) {
  // Returns false only when the name stands alone as the last argument, with no value after it. A
  // text like "--scope2", which has no "=" after the name, does not match. For example,
  // "--reg=a.reg" gives the value "a.reg", while "--reg=" matches with an empty value.
  const std::wstring& arg = args[i];
  matched = false;
  if (arg == name) {
    matched = true;
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
  }
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == L'=') {
    matched = true;
    value = arg.substr(name.size() + 1);
    return true;
  }
  return true;
}

}  // namespace

bool ParseListArguments(const std::vector<std::wstring>& args, ListOptions& options, std::wstring& error) {
  // Options are reset first, so anything not given keeps its default. A repeated --scope or
  // --format keeps the last value, while each --reg is appended.
  options = {};
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::wstring value;
    bool matched = false;
    if (!TakeValue(args, i, L"--scope", value, matched)) {
      error = L"--scope に値がありません";
      return false;
    }
    if (matched) {
      if (value != L"0" && value != L"1" && value != L"2") {
        error = L"--scope は 0, 1, 2 のいずれかです: " + value;
        return false;
      }
      // The value is exactly "0", "1" or "2" here, so subtracting the digit zero gives 0 to 2.
      options.scope = value[0] - L'0';
      continue;
    }
    if (!TakeValue(args, i, L"--reg", value, matched)) {
      error = L"--reg にファイル名がありません";
      return false;
    }
    if (matched) {
      if (value.empty()) {
        error = L"--reg にファイル名がありません";
        return false;
      }
      options.regFiles.push_back(value);
      continue;
    }
    if (!TakeValue(args, i, L"--format", value, matched)) {
      error = L"--format に値がありません";
      return false;
    }
    if (matched) {
      if (value == L"tsv") {
        options.format = ListFormat::Tsv;
      } else if (value == L"jsonl") {
        options.format = ListFormat::Jsonl;
      } else {
        error = L"--format は tsv か jsonl です: " + value;
        return false;
      }
      continue;
    }
    error = L"不明な引数です: " + args[i];
    return false;
  }
  return true;
}

}  // namespace tavrel::cli
