// A platform function bound by name at its first call; the address found
// is kept and used for every later call.
#pragma once

#include <utility>

#include "library.h"
#include "runtime/run_time_error.h"

namespace collay {

template <typename Function>
class BoundFunction;

// Called with the function's own parameter types, so that each argument is
// converted where it is written, as in a direct call.
template <typename Result, typename... Parameters>
class BoundFunction<Result(KERNEL32_CALL*)(Parameters...)> {
 public:
  using Function = Result(KERNEL32_CALL*)(Parameters...);

  BoundFunction(Library& library, const char* name) : library_(library), name_(name) {}

  Result operator()(Parameters... arguments) { return address()(arguments...); }

 private:
  Function address() {
    if (address_ == nullptr) {
      Library::RawFunction found = library_.findFunction(name_);
      if (found == nullptr) raiseRunTimeError(RunTimeErrorKind::UnboundFunction, name_);
      address_ = reinterpret_cast<Function>(found);
    }
    return address_;
  }

  Library& library_;
  const char* name_;
  Function address_ = nullptr;
};

}  // namespace collay
