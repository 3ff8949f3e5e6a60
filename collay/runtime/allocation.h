// The one way collay's own code obtains memory. Storage that cannot be had
// is the out-of-memory run-time error, raised here, so no caller ever sees
// a null block.
#pragma once

#include <cstddef>

namespace collay {

// `bytes` of storage, the contents of `storage` (null for new storage)
// moved into it up to the smaller size.
void* reallocateStorage(void* storage, std::size_t bytes);
inline void* allocateStorage(std::size_t bytes) {
  return reallocateStorage(nullptr, bytes);
}
void freeStorage(void* storage);

// Where storage comes from: the C heap's realloc unless a test stands
// something else in, to make a chosen allocation fail. Returns the source
// that was in use.
using StorageSource = void* (*)(void* storage, std::size_t bytes);
StorageSource useStorageSource(StorageSource source);

}  // namespace collay
