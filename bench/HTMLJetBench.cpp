// Rendering cost of a grouped HTML report: 10 variables per detail row, 100 groups, group
// totals from running sums and from column sums. The cost per row must not grow with the size
// of the report (rows, groups and tables accumulate in linear time).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "templates/HTMLJet.h"

namespace {

std::string BenchTemplate() {
  std::string text = "<html><head><title>&lt;#Title&gt;</title></head><body>\n";
  for (int i = 0; i < 20; ++i)
    text += "<p>Header line " + std::to_string(i) + ": &lt;#H" + std::to_string(i) + "&gt;</p>\n";
  text += "<table border=1>\n<tr>";
  for (int v = 0; v < 10; ++v) text += "<td>Col " + std::to_string(v) + "</td>";
  text += "</tr>\n<tr><td colspan=10>&lt;#Group&gt;</td></tr>\n<tr><td colspan=10>Group &lt;#Name&gt;</td></tr>\n";
  text += "<tr><td>&lt;#Repeat&gt;</td></tr>\n<tr>";
  for (int v = 0; v < 10; ++v) text += "<td>&lt;#V" + std::to_string(v) + "&gt;</td>";
  text += "</tr>\n<tr><td>&lt;#EndRepeat&gt;</td></tr>\n<tr><td>&lt;#Itog&gt;</td></tr>\n<tr>";
  for (int v = 0; v < 10; ++v) text += "<td>&lt;#V" + std::to_string(v) + "&gt;</td>";
  text += "</tr>\n<tr><td>&lt;#EndItog&gt;</td></tr>\n<tr><td colspan=10>&lt;#EndGroup&gt;</td></tr>\n";
  text +=
      "<tr><td>&lt;#AllItog&gt;</td></tr>\n<tr><td "
      "colspan=10>&lt;#Grand&gt;</td></tr>\n<tr><td>&lt;#EndAllItog&gt;</td></tr>\n";
  text += "</table>\n<p>Footer &lt;#Operator&gt;</p></body></html>\n";
  return text;
}

void BM_GroupedReport(benchmark::State& state) {
  const long rows = state.range(0);
  const long groups = 100;
  const std::string text = BenchTemplate();
  const std::string names[10] = {"V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9"};
  std::vector<std::string> headers;
  for (int i = 0; i < 20; ++i) headers.push_back(std::string("H").append(std::to_string(i)));
  std::size_t size = 0;
  for (auto _ : state) {
    dz::THTML_Jet jet("TempNotUse", "", false, 0);
    jet.SetTemplateText(text);
    jet.Prepare();
    jet.SetParam("Title", "Bench");
    for (const std::string& header : headers) jet.SetParam(header, "value");
    // The row's variables named once, as a report builder names its fields.
    dz::THTML_Jet::TVariable variables[10];
    for (int v = 0; v < 10; ++v) variables[v] = jet.Variable(names[v]);
    std::string cell;
    for (long g = 0; g < groups; ++g) {
      jet.SetParam("Name", std::to_string(g));
      for (long r = 0; r < rows / groups; ++r) {
        // Five numbers summed by the engine, five shown as text and summed from the cells.
        for (int v = 0; v < 5; ++v) jet.SetNumParam(variables[v], "%.2n", 1000.25 * v + r);
        for (int v = 5; v < 10; ++v) {
          cell = std::to_string(r * v);
          cell.append(",5");
          jet.SetParam(variables[v], cell);
        }
        jet.AddRow();
      }
      jet.ApplyTotals("%.2f");
      jet.SumColumns();
      jet.EndGroup();
    }
    jet.SetAllItogNumParam("Grand", "%.2n", 1.0);
    jet.SetParam("Operator", "op");
    jet.Finish();
    size = jet.TakeResult().size();
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * rows);
  state.counters["html_bytes"] = static_cast<double>(size);
}

// A template holding many distinct options ("&lt;#paramrep Name=Value&gt;"), read by Prepare:
// 10x the options must cost at most 11x the time.
void BM_ManyOptions(benchmark::State& state) {
  const long options = state.range(0);
  std::string text = "<html><body>";
  for (long i = 0; i < options; ++i)
    text += "&lt;#paramrep Option" + std::to_string(i) + " = " + std::to_string(i) + "&gt;\n";
  text += "</body></html>";
  for (auto _ : state) {
    dz::THTML_Jet jet("TempNotUse", "", false, 0);
    jet.SetTemplateText(text);
    jet.Prepare();
    benchmark::DoNotOptimize(jet.ParamRep().Count());
  }
  state.SetItemsProcessed(state.iterations() * options);
  state.SetComplexityN(options);
}

BENCHMARK(BM_ManyOptions)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK(BM_GroupedReport)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
