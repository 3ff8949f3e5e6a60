// ColumnMajorArray: a fixed-size array of unsigned bytes described by an
// Automation SAFEARRAY descriptor and stored column-major: the first
// subscript varies fastest. Arrays are made from constant templates, one
// per shape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/allocation.h"
#include "runtime/run_time_error.h"

namespace collay {

inline constexpr std::uint32_t VT_UI1 = 17;  // variant type of an unsigned byte

inline constexpr std::uint16_t FADF_STATIC = 0x0002;  // descriptor lives in its owner
inline constexpr std::uint16_t FADF_FIXEDSIZE = 0x0010;
inline constexpr std::uint16_t FADF_HAVEVARTYPE = 0x0080;  // variant type precedes descriptor

struct SAFEARRAYBOUND {
  std::uint32_t cElements;
  std::int32_t lLbound;
};

// The Automation SAFEARRAY layout, with room for `Dimensions` bounds. The
// bounds are stored last dimension first.
template <std::size_t Dimensions>
struct SAFEARRAY {
  std::uint16_t cDims;
  std::uint16_t fFeatures;
  std::uint32_t cbElements;
  std::uint32_t cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[Dimensions];
};

// A shape as the program image keeps it: the descriptor's size in bytes,
// then the descriptor with no storage.
template <std::size_t Dimensions>
struct ArrayTemplate {
  std::uint32_t size;
  SAFEARRAY<Dimensions> descriptor;
};

template <std::size_t Dimensions>
constexpr ArrayTemplate<Dimensions> makeTemplate(
    const std::array<SAFEARRAYBOUND, Dimensions>& boundsAsStored) {
  ArrayTemplate<Dimensions> shape{sizeof(SAFEARRAY<Dimensions>),
                                  {static_cast<std::uint16_t>(Dimensions),
                                   FADF_HAVEVARTYPE | FADF_FIXEDSIZE | FADF_STATIC,
                                   1,
                                   0,
                                   nullptr,
                                   {}}};
  for (std::size_t i = 0; i < Dimensions; ++i) shape.descriptor.rgsabound[i] = boundsAsStored[i];
  return shape;
}

// The offset rule of column-major storage, the first subscript fastest:
// with extents c1..cn and subscripts s1..sn counted from each dimension's
// lower bound, both in declaration order, the element lies at
//   s1 + c1 * (s2 + c2 * (... + c(n-1) * sn))
// elements from the first: Horner form, from the last dimension in.
template <std::size_t Dimensions>
constexpr std::size_t columnMajorOffset(const std::array<std::uint32_t, Dimensions>& extents,
                                        const std::array<std::uint32_t, Dimensions>& subscripts) {
  std::size_t offset = 0;
  for (std::size_t d = Dimensions; d-- > 0;) offset = subscripts[d] + extents[d] * offset;
  return offset;
}

// A descriptor's extents in declaration order (it stores them last first).
template <std::size_t Dimensions>
constexpr std::array<std::uint32_t, Dimensions> extentsOf(const SAFEARRAY<Dimensions>& descriptor) {
  std::array<std::uint32_t, Dimensions> extents{};
  for (std::size_t d = 0; d < Dimensions; ++d) {
    extents[d] = descriptor.rgsabound[Dimensions - 1 - d].cElements;
  }
  return extents;
}

// 0..23
inline constexpr ArrayTemplate<1> oneDimensionTemplate = makeTemplate<1>({{{24, 0}}});
// first 0..11, second 0..1
inline constexpr ArrayTemplate<2> twoDimensionTemplate = makeTemplate<2>({{{2, 0}, {12, 0}}});
// first 0..3, second 0..2, third 0..1
inline constexpr ArrayTemplate<3> threeDimensionTemplate =
    makeTemplate<3>({{{2, 0}, {3, 0}, {4, 0}}});

// The rule, for the arrays collay prints: a1(i) is byte i, a2(i, j) byte
// i + 12j, a3(i, j, k) byte i + 4j + 12k.
static_assert(extentsOf(oneDimensionTemplate.descriptor) == std::array<std::uint32_t, 1>{24});
static_assert(extentsOf(twoDimensionTemplate.descriptor) == std::array<std::uint32_t, 2>{12, 2});
static_assert(extentsOf(threeDimensionTemplate.descriptor) ==
              std::array<std::uint32_t, 3>{4, 3, 2});
static_assert(columnMajorOffset<1>({24}, {0}) == 0 && columnMajorOffset<1>({24}, {23}) == 23);
static_assert(columnMajorOffset<2>({12, 2}, {11, 0}) == 11);
static_assert(columnMajorOffset<2>({12, 2}, {0, 1}) == 12);
static_assert(columnMajorOffset<2>({12, 2}, {11, 1}) == 23);
static_assert(columnMajorOffset<3>({4, 3, 2}, {3, 0, 0}) == 3);
static_assert(columnMajorOffset<3>({4, 3, 2}, {0, 1, 0}) == 4);
static_assert(columnMajorOffset<3>({4, 3, 2}, {0, 0, 1}) == 12);
static_assert(columnMajorOffset<3>({4, 3, 2}, {1, 2, 0}) == 9);
static_assert(columnMajorOffset<3>({4, 3, 2}, {3, 2, 1}) == 23);

template <std::size_t Dimensions>
class ColumnMajorArray {
 public:
  using Descriptor = SAFEARRAY<Dimensions>;

  // construct: the template's descriptor, the element type in the word
  // before it, and storage for every element.
  ColumnMajorArray(const ArrayTemplate<Dimensions>& shape, std::uint32_t elementType) {
    record_.descriptor = shape.descriptor;
    record_.variantTypeWords.back() = elementType;
    record_.descriptor.pvData = allocateStorage(storageSize());
  }
  ~ColumnMajorArray() { destroy(); }
  ColumnMajorArray(const ColumnMajorArray&) = delete;
  ColumnMajorArray& operator=(const ColumnMajorArray&) = delete;

  // lLbound + cElements - 1 of a dimension; dimension 1 is the leftmost.
  std::int32_t upperBound(int dimension) const {
    if (dimension < 1 || dimension > static_cast<int>(Dimensions)) {
      raiseRunTimeError(RunTimeErrorKind::SubscriptOutOfRange);
    }
    // Unsigned 32-bit arithmetic, as the descriptor's bounds are reckoned:
    // a bound near the end of the range wraps around instead of overflowing.
    const SAFEARRAYBOUND& bound = boundOf(static_cast<std::size_t>(dimension));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bound.lLbound) + bound.cElements -
                                     1u);
  }

  template <typename... Subscripts>
  std::uint8_t& elementAt(Subscripts... subscripts) {
    static_assert(sizeof...(Subscripts) == Dimensions, "one subscript per dimension");
    const std::int16_t given[] = {subscripts...};
    checkSubscripts(given);
    return static_cast<std::uint8_t*>(record_.descriptor.pvData)[offsetOf(given)];
  }

  void* firstElement() const { return record_.descriptor.pvData; }

  // Frees the element storage; the descriptor belongs to the array's owner.
  void destroy() {
    freeStorage(record_.descriptor.pvData);
    record_.descriptor.pvData = nullptr;
  }

  const Descriptor& descriptor() const { return record_.descriptor; }
  // The word just before the descriptor.
  std::uint32_t variantType() const { return record_.variantTypeWords.back(); }

  // Product of the element counts, times the element size.
  std::size_t storageSize() const {
    std::size_t size = record_.descriptor.cbElements;
    for (const SAFEARRAYBOUND& bound : record_.descriptor.rgsabound) size *= bound.cElements;
    return size;
  }

 private:
  // The variant type is the last word of the padding that aligns the
  // descriptor, so that it always sits directly before it.
  struct Record {
    std::array<std::uint32_t, alignof(Descriptor) / sizeof(std::uint32_t)> variantTypeWords{};
    Descriptor descriptor;
  };
  static_assert(offsetof(Record, descriptor) ==
                sizeof(std::uint32_t) * (alignof(Descriptor) / sizeof(std::uint32_t)));

  // Bounds are stored last dimension first.
  const SAFEARRAYBOUND& boundOf(std::size_t dimension) const {
    return record_.descriptor.rgsabound[Dimensions - dimension];
  }

  // s - l in unsigned 32-bit arithmetic: defined for every subscript and
  // bound, and below cElements exactly when s lies in the dimension.
  static std::uint32_t fromLowest(std::int16_t given, const SAFEARRAYBOUND& bound) {
    return static_cast<std::uint32_t>(given) - static_cast<std::uint32_t>(bound.lLbound);
  }

  // First subscript to last; one unsigned comparison rejects values below
  // the lower bound and at or past its end alike.
  void checkSubscripts(const std::int16_t (&given)[Dimensions]) const {
    for (std::size_t d = 1; d <= Dimensions; ++d) {
      const SAFEARRAYBOUND& bound = boundOf(d);
      if (fromLowest(given[d - 1], bound) >= bound.cElements) {
        raiseRunTimeError(RunTimeErrorKind::SubscriptOutOfRange);
      }
    }
  }

  // The offset rule, in bytes, of subscripts already checked.
  std::size_t offsetOf(const std::int16_t (&given)[Dimensions]) const {
    std::array<std::uint32_t, Dimensions> subscripts{};
    for (std::size_t d = 1; d <= Dimensions; ++d)
      subscripts[d - 1] = fromLowest(given[d - 1], boundOf(d));
    return columnMajorOffset(extentsOf(record_.descriptor), subscripts) *
           record_.descriptor.cbElements;
  }

  Record record_;
};

}  // namespace collay
