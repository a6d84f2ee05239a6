// dz-log-writer LOG WRITER COUNT [THREADS]: writes COUNT lines "writer <WRITER> thread <t>
// line <n> <padding>" to LOG through the log writer, from THREADS threads (default 1). Several
// of these at once, in several processes, must leave every line in the log whole and once.
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "util/LDSLogger.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: dz-log-writer LOG WRITER COUNT [THREADS]\n";
    return 2;
  }
  const std::string writer = argv[2];
  const int count = std::atoi(argv[3]);
  const int threads = argc > 4 ? std::atoi(argv[4]) : 1;
  dz::TLDSLogger log(argv[1]);
  log.SetTag("[stress]");
  // Long lines, so that a write torn by another writer would show inside a line.
  const std::string padding(200, '=');
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int n = 0; n < count; ++n)
        log.Write("writer " + writer + " thread " + std::to_string(t) + " line " + std::to_string(n) + " " + padding,
                  1);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return 0;
}
