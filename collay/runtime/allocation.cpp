#include "allocation.h"

#include <cstdlib>

#include "run_time_error.h"

namespace collay {
namespace {

void* fromTheHeap(void* storage, std::size_t bytes) {
  return std::realloc(storage, bytes);
}

constinit StorageSource source = &fromTheHeap;

}  // namespace

void* reallocateStorage(void* storage, std::size_t bytes) {
  // A request for nothing may be answered with null; ask for a byte.
  void* block = source(storage, bytes == 0 ? 1 : bytes);
  if (block == nullptr) raiseRunTimeError(RunTimeErrorKind::OutOfMemory);
  return block;
}

void freeStorage(void* storage) {
  std::free(storage);
}

StorageSource useStorageSource(StorageSource replacement) {
  StorageSource previous = source;
  source = replacement;
  return previous;
}

}  // namespace collay
