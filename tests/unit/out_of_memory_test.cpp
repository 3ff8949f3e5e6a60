// Memory that cannot be had, wherever in the run it is asked for: the whole
// run over a fake Kernel32, with each of its allocations failed in turn.
// Every such run ends in the one-line report with status 1, never in a
// crash; a run in which nothing fails shows the whole listing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "collay.h"
#include "expected_listings.h"
#include "fake_kernel32.h"
#include "runtime/allocation.h"

namespace collay {
namespace {

// Allocations counted from the start of a run; the one numbered failAt
// (from 1) fails, and 0 lets all of them succeed.
int allocationsMade = 0;
int failAt = 0;

void* countingSource(void* storage, std::size_t bytes) {
  if (++allocationsMade == failAt) return nullptr;
  return std::realloc(storage, bytes);
}

// A whole run with three Enters; its written blocks joined.
std::string runFailingAllocation(int number) {
  allocationsMade = 0;
  failAt = number;
  StorageSource previous = useStorageSource(&countingSource);
  std::string written;
  {
    testing::FakeKernel32 fake;
    fake.input = "\r\n\r\n\r\n";
    Kernel32 kernel32(fake);
    ConsoleIo console(kernel32);
    startUp(kernel32, console);
    for (const std::string& block : fake.written) written += block;
  }
  useStorageSource(previous);
  return written;
}

TEST(CollayOutOfMemory, EachAllocationOfARunFailedInTurnEndsInTheOneLineReport) {
  const std::string whole =
      expected::withLineEnds(expected::columnMajorBlock(1) + "\n" + expected::columnMajorBlock(2) +
                                 "\n" + expected::columnMajorBlock(3),
                             "\r\n");
  ASSERT_EQ(runFailingAllocation(0), whole);
  const int allocations = allocationsMade;
  // Four arrays, each block's text as it grows, and each block's write.
  ASSERT_GE(allocations, 4 + 3 + 3);

  for (int number = 1; number <= allocations; ++number) {
    // Exactly the report: one line, nothing before or after it.
    EXPECT_EXIT(runFailingAllocation(number), ::testing::ExitedWithCode(1),
                "^collay: run-time error: out of memory\r?\n$")
        << "allocation " << number << " of " << allocations;
  }
}

}  // namespace
}  // namespace collay
