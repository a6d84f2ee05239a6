// dezedaza-gen: writes consistent station, goods and office databases of any size. Its options
// are those of GeneratorCommandLine.h; --help and man/dezedaza-gen.1 describe them.
#include <iostream>

#include "Generator.h"
#include "GeneratorCommandLine.h"
#include "runtime/Exceptions.h"

int main(int argc, char** argv) {
  dz::gen::CommandLine line;
  try {
    line = dz::gen::ReadCommandLine(argc, argv);
  } catch (const dz::gen::UsageError& e) {
    std::cerr << "dezedaza-gen: " << e.what() << "\n(dezedaza-gen --help lists the options)\n";
    return 2;
  }
  if (line.help) {
    std::cout << dz::gen::Help();
    return 0;
  }
  try {
    const dz::gen::GenSummary s = dz::gen::GenerateAll(line.options);
    std::cout << "shifts " << s.shifts << ", sales " << s.sales << ", refunds " << s.refunds << ", unperformed refunds "
              << s.backCards << ", receipts " << s.receipts << ", pump-outs " << s.pumpOuts << ", statement sales "
              << s.statementSales << ", coupon sales " << s.couponSales << ", card sales " << s.cardSales
              << ", goods documents " << s.goodsDocuments << "\n";
  } catch (const dz::Exception& e) {
    std::cerr << "dezedaza-gen: " << e.Message() << "\n";
    return 1;
  }
  return 0;
}
