// Prints one block of the listing a program must show, "\n" line ends, for
// the tests that are not written in C++.
//   print_expected_block rowlay|collay 1|2|3
#include <cstdio>
#include <string>
#include <string_view>

#include "expected_listings.h"

int main(int argc, char** argv) {
  std::string_view program = argc == 3 ? argv[1] : "";
  std::string_view block = argc == 3 ? argv[2] : "";
  if ((program != "rowlay" && program != "collay") || block.size() != 1 || block[0] < '1' ||
      block[0] > '3') {
    std::fputs("usage: print_expected_block rowlay|collay 1|2|3\n", stderr);
    return 2;
  }
  int number = block[0] - '0';
  std::string text =
      program == "rowlay" ? expected::rowMajorBlock(number) : expected::columnMajorBlock(number);
  std::fputs(text.c_str(), stdout);
  return 0;
}
