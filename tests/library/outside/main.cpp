// Reads a case file, computes it and prints its result-file report.
#include <gascomp/gascomp.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

// Exit status 2 means a wrong number of arguments and 1 a rejected case.
int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  // A file that cannot be opened leaves this empty, and read_case_text rejects empty text.
  std::stringstream text;
  text << in.rdbuf();
  const gascomp::CaseText read = gascomp::read_case_text(text.str());
  if (!read.ok) {
    std::cerr << read.diagnostic;
    return 1;
  }
  const gascomp::CaseResults results = gascomp::compute(read.calculation, read.inputs);
  std::cout << gascomp::render_report(read.calculation, results, gascomp::ReportCopy::result_file,
                                      read.type_of_service);
  return 0;
}
