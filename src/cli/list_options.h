#pragma once
// The arguments of "tavrelc list".
#include <string>
#include <vector>

namespace tavrel::cli {

enum class ListFormat { Tsv, Jsonl };

struct ListOptions {
  int scope = 1;                        // ReadScope of the scan
  std::vector<std::wstring> regFiles;   // loaded in this order; none: the live registry
  ListFormat format = ListFormat::Tsv;
};

inline constexpr const char* kListUsage =
    "使い方: tavrelc list [--scope 0|1|2] [--reg FILE]... [--format tsv|jsonl]\n"
    "  --scope   0 拡張子のあるデータのみ, 1 プログラムのあるデータすべて (既定), 2 全データ\n"
    "  --reg     この .reg ファイルを指定順に読み込んだレジストリを調べる (繰り返し可)\n"
    "  --format  tsv (既定) または jsonl\n";

// Parses the arguments after "list". On failure, error says what is wrong.
[[nodiscard]] bool ParseListArguments(const std::vector<std::wstring>& args, ListOptions& options,
                                      std::wstring& error);

}  // namespace tavrel::cli
