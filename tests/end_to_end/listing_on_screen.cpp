/*
 * Builds the expected listing from the expected_listings helpers, splits a program's captured
 * output back into blocks, and checks on a live terminal that a pause keeps waiting after a block.
 * expectWaitingAfter finds a block on screen through showsBlock, which takes that block's last
 * line from listingBlock; blocksOf works only on the captured text.
 */
#include "listing_on_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "expected_listings.h"

namespace end_to_end {

using std::chrono::milliseconds;

std::string listingBlock(Program program, int block) {
  return program == Program::Rowlay ? expected::rowMajorBlock(block)
                                    : expected::columnMajorBlock(block);
}

std::string wholeListing(Program program, const std::string& lineEnd) {
  return expected::withLineEnds(
      listingBlock(program, 1) + "\n" + listingBlock(program, 2) + "\n" + listingBlock(program, 3),
      lineEnd);
}

// Example: "a\r\nb\r\n\r\nc\r\n" becomes "a\nb\n\nc\n", which splits into "a\nb\n" and "c\n".
std::vector<std::string> blocksOf(const std::string& output) {
  std::string text;
  for (std::size_t i = 0; i < output.size(); ++i) {
    // Only a '\r' directly before '\n' is dropped; a lone '\r' is kept.
    if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n') continue;
    text += output[i];
  }
  std::vector<std::string> blocks;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\n\n", start);
    // The last block has no empty line after it, so it runs to the final character.
    if (end == std::string::npos) end = text.size() - 1;
    blocks.push_back(text.substr(start, end + 1 - start));
    // Skips the two newlines at the split, so the next block starts after the empty line.
    start = end + 2;
  }
  return blocks;
}

bool showsBlock(const std::string& screen, Program program, int block) {
  std::string lastLine = listingBlock(program, block);
  // Drops the block's closing "\n" so that rfind finds the newline before the last line, not the
  // one after it.
  lastLine.pop_back();
  lastLine = lastLine.substr(lastLine.rfind('\n') + 1);
  return contains(screen, lastLine);
}

void expectWaitingAfter(TerminalSession& terminal, Program program, int block) {
  // The first start of a Wine prefix takes its time.
  ASSERT_TRUE(terminal.waitForScreen(
      [&](const std::string& screen) { return showsBlock(screen, program, block); },
      milliseconds(30000)))
      << "block " << block << " never showed:\n"
      << terminal.screen();
  // The next block would show, if at all, before the program next sleeps
  // (or ends): only then does its absence say that the pause waits.
  const std::string image = std::filesystem::path(commandFor(program).back()).stem();
  // The process name is the file name without its extension, such as "collay" for a path ending in
  // "collay.exe".
  ASSERT_TRUE(terminal.waitUntilAsleep(image, milliseconds(30000)))
      << nameOf(program) << " never settled after block " << block << ":\n"
      << terminal.screen();
  EXPECT_TRUE(terminal.running()) << "the pause after block " << block << " did not wait";
  // Block 3 has no next block, so only the running check applies to it.
  if (block < 3) {
    EXPECT_FALSE(showsBlock(terminal.screen(), program, block + 1))
        << "block " << block + 1 << " showed before the pause ended";
  }
}

}  // namespace end_to_end
