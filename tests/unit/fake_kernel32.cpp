/*
 * Serves the console functions from free functions that record each call, with its arguments, in
 * the one live FakeKernel32, reached through a file-level pointer that the constructor sets and
 * the destructor clears. findFunction counts every lookup by name, then hands out the matching
 * function, or null for a name listed as missing or one it does not know. Reads take the input one
 * byte per call, and writes and reads can each be set to fail.
 */
#include "fake_kernel32.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/kernel32.h"

namespace collay::testing {
namespace {

using win::Bool;
using win::Dword;
using win::Handle;

FakeKernel32* active = nullptr;

// Stand-ins for the two standard handles, told apart in the records.
Handle const outputHandle = reinterpret_cast<Handle>(0x1100);
Handle const inputHandle = reinterpret_cast<Handle>(0x1000);

std::string nameOf(Handle handle) {
  if (handle == outputHandle) return "output";
  if (handle == inputHandle) return "input";
  return "unknown handle";
}

// Keeps the reason as the last error and returns the failure value 0.
Bool refuse(const char* why) {
  active->lastError = why;
  return 0;
}

Bool KERNEL32_CALL fakeAllocConsole() {
  active->calls.push_back("AllocConsole()");
  return 1;
}

Bool KERNEL32_CALL fakeFreeConsole() {
  active->calls.push_back("FreeConsole()");
  return 1;
}

Handle KERNEL32_CALL fakeGetStdHandle(Dword which) {
  // The handle number is shown signed, so the output handle records as -11 and the input as -10.
  active->calls.push_back("GetStdHandle(" + std::to_string(static_cast<std::int32_t>(which)) + ")");
  if (which == win::STD_OUTPUT_HANDLE) return outputHandle;
  if (which == win::STD_INPUT_HANDLE) return inputHandle;
  return nullptr;
}

// The count each call finds on entry shows whether it was reset to 0.
Bool KERNEL32_CALL fakeWriteConsoleA(Handle console, const void* characters, Dword count,
                                     Dword* written, void* reserved) {
  active->calls.push_back("WriteConsoleA(" + nameOf(console) + ", " + std::to_string(count) +
                          ", count " + std::to_string(*written) +
                          (reserved == nullptr ? ", null)" : ", reserved)"));
  // The text is recorded before the failure check, so a refused write still appears in written.
  active->written.emplace_back(static_cast<const char*>(characters), count);
  if (active->writesFail) return refuse("the fake console refused");
  *written = count;
  return 1;
}

Bool KERNEL32_CALL fakeReadConsoleA(Handle console, void* characters, Dword count, Dword* read,
                                    void* control) {
  active->calls.push_back("ReadConsoleA(" + nameOf(console) + ", " + std::to_string(count) +
                          ", count " + std::to_string(*read) +
                          (control == nullptr ? ", null)" : ", control)"));
  // The counter moves on every call, failed or not, so emptyReadsAt numbers all reads from zero.
  int number = active->readsMade++;
  if (active->readsFail) return refuse("the fake console refused");
  // A failure outranks an empty read, and an empty read outranks the end of input: it succeeds and
  // leaves *read as the caller set it.
  if (active->readsDeliverNothing || active->emptyReadsAt.count(number) != 0) return 1;
  if (active->input.empty()) return refuse("end of file");
  *static_cast<char*>(characters) = active->input.front();
  active->input.erase(0, 1);
  *read = 1;
  return 1;
}

void KERNEL32_CALL fakeRtlMoveMemory(void* destination, const void* source, std::size_t length) {
  active->calls.push_back("RtlMoveMemory(" + std::to_string(length) + ")");
  std::memmove(destination, source, length);
}

}  // namespace

FakeKernel32::FakeKernel32() {
  // The fake functions carry no context of their own, so a second fake would take over the pointer
  // they all use.
  if (active != nullptr) throw std::logic_error("one fake Kernel32 at a time");
  active = this;
}

FakeKernel32::~FakeKernel32() {
  active = nullptr;
}

Library::RawFunction FakeKernel32::findFunction(const char* name) {
  std::string wanted(name);
  // The count goes up before the missing check, so a lookup that finds nothing still counts.
  ++lookups[wanted];
  if (std::find(missing.begin(), missing.end(), wanted) != missing.end()) return nullptr;
  if (wanted == "AllocConsole") return asRawFunction(&fakeAllocConsole);
  if (wanted == "FreeConsole") return asRawFunction(&fakeFreeConsole);
  if (wanted == "GetStdHandle") return asRawFunction(&fakeGetStdHandle);
  if (wanted == "WriteConsoleA") return asRawFunction(&fakeWriteConsoleA);
  if (wanted == "ReadConsoleA") return asRawFunction(&fakeReadConsoleA);
  if (wanted == "RtlMoveMemory") return asRawFunction(&fakeRtlMoveMemory);
  return nullptr;
}

}  // namespace collay::testing
