// Costs of the localization paths the game takes: building the shipped table (once per process,
// at the first lookup), a lookup of a hot key (every label refresh), and shaping one long Arabic
// line (every Arabic lookup).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "localization/ArabicFixer.h"
#include "localization/ArabicFixerTool.h"
#include "localization/LocalizationController.h"
#include "localization/LocalizationTable.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/unicode/Unicode.h"

namespace {

using namespace Tavrin::Localization;

std::string ShippedTable() {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/Localization/Languages.csv", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// About 200 characters of running Arabic text: words of every joining kind, a lam-alef, digits and
// a placeholder.
std::u32string LongArabicLine() {
  const std::u32string sentence = U"\u0627\u0643\u0633\u0628 {0} \u0639\u0645\u0644\u0629 \u0641\u064A "
                                  U"\u0627\u0644\u0645\u0639\u0631\u0643\u0629 \u0631\u0642\u0645 12 "
                                  U"\u0648\u0644\u0627 \u062A\u062A\u0648\u0642\u0641! ";
  std::u32string line;
  while (line.size() < 200) line += sentence;
  line.resize(200);
  return line;
}

void BM_BuildShippedTable(benchmark::State& state) {
  const std::string csv = ShippedTable();
  for (auto _ : state) {
    TableBuild build = BuildTable(csv);
    benchmark::DoNotOptimize(build);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_BuildShippedTable)->Unit(benchmark::kMicrosecond);

void LookupBench(benchmark::State& state, const char* language, const char* key) {
  Engine::ResetRegistry::ResetAll();
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
  LocalizationController::Language().SetValue(language);
  LocalizationController::KeysValues();
  for (auto _ : state) benchmark::DoNotOptimize(LocalizationController::Get(key));
}
BENCHMARK_CAPTURE(LookupBench, HotKey, "English", "ui.play");
BENCHMARK_CAPTURE(LookupBench, HotKeyRussian, "Russian", "ui.dailytasks.task.grenadekill");
BENCHMARK_CAPTURE(LookupBench, HotKeyArabic, "Arabic", "ui.dailytasks.task.grenadekill");

void BM_FixLine200(benchmark::State& state) {
  const std::u32string line = LongArabicLine();
  for (auto _ : state) benchmark::DoNotOptimize(ArabicFixerTool::FixLine(line));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_FixLine200);

void BM_Fix200Utf8(benchmark::State& state) {
  const std::string text = Engine::Unicode::EncodeUtf8(LongArabicLine());
  for (auto _ : state) benchmark::DoNotOptimize(ArabicFixer::Fix(text));
}
BENCHMARK(BM_Fix200Utf8);

}  // namespace
