// ColumnMajorArray: the descriptor's layout, the templates, addressing with
// the first subscript fastest, and the subscript check.
#include "column_major_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <numeric>
#include <string>

#include "run_time_error_expectation.h"

namespace collay {
namespace {

// Fills the storage with the bytes 0..23, as the listing's raw copy does.
template <std::size_t Dimensions>
void fillWithByteValues(ColumnMajorArray<Dimensions>& array) {
  // Each template filled here stores 24 one-byte elements, and the assertion checks that before
  // the copy; a failed ASSERT returns from this helper early.
  unsigned char bytes[24];
  std::iota(bytes, bytes + 24, 0);
  ASSERT_EQ(array.storageSize(), sizeof bytes);
  std::memcpy(array.firstElement(), bytes, sizeof bytes);
}

template <std::size_t Dimensions>
bool storageStillHoldsByteValues(const ColumnMajorArray<Dimensions>& array) {
  const auto* bytes = static_cast<const unsigned char*>(array.firstElement());
  for (int n = 0; n < 24; ++n) {
    if (bytes[n] != n) return false;
  }
  return true;
}

// The dimension count and the feature word are 16-bit and the next two fields 32-bit, so the
// storage pointer sits at 12, or at 16 once 64-bit alignment pads it; the bounds follow the
// pointer directly.
TEST(SafeArrayDescriptor, FieldsLieInAutomationOrderAndWidths) {
  using Descriptor = SAFEARRAY<3>;
  EXPECT_EQ(offsetof(Descriptor, cDims), 0u);
  EXPECT_EQ(offsetof(Descriptor, fFeatures), 2u);
  EXPECT_EQ(offsetof(Descriptor, cbElements), 4u);
  EXPECT_EQ(offsetof(Descriptor, cLocks), 8u);
  EXPECT_EQ(offsetof(Descriptor, pvData), sizeof(void*) == 4 ? 12u : 16u);
  EXPECT_EQ(offsetof(Descriptor, rgsabound), offsetof(Descriptor, pvData) + sizeof(void*));
  EXPECT_EQ(sizeof(SAFEARRAYBOUND), 8u);
  // Each bound is a 32-bit element count followed by the 32-bit lower bound.
  EXPECT_EQ(offsetof(SAFEARRAYBOUND, lLbound), 4u);
}

TEST(ArrayTemplates, HoldTheirSizeThenAnEmptyDescriptor) {
  EXPECT_EQ(oneDimensionTemplate.size, sizeof(SAFEARRAY<1>));
  EXPECT_EQ(twoDimensionTemplate.size, sizeof(SAFEARRAY<2>));
  EXPECT_EQ(threeDimensionTemplate.size, sizeof(SAFEARRAY<3>));
  // Four 32-bit fields and the storage pointer (padded to its alignment),
  // then eight bytes per bound.
  if (sizeof(void*) == 4) {
    // Here 16 bytes of fields and pointer make 24 with one bound, plus 8 for each further bound:
    // 32 and 40.
    EXPECT_EQ(oneDimensionTemplate.size, 24u);
    EXPECT_EQ(twoDimensionTemplate.size, 32u);
    EXPECT_EQ(threeDimensionTemplate.size, 40u);
  } else {
    ASSERT_EQ(sizeof(void*), 8u);
    // Here 12 bytes of fields, 4 of padding and the 8-byte pointer make 24, plus 8 per bound: 32,
    // 40 and 48.
    EXPECT_EQ(oneDimensionTemplate.size, 32u);
    EXPECT_EQ(twoDimensionTemplate.size, 40u);
    EXPECT_EQ(threeDimensionTemplate.size, 48u);
  }
  const SAFEARRAY<3>& d = threeDimensionTemplate.descriptor;
  EXPECT_EQ(d.cDims, 3);
  EXPECT_EQ(d.fFeatures, 0x0092);
  // One byte per element, as the VT_UI1 arrays below use.
  EXPECT_EQ(d.cbElements, 1u);
  EXPECT_EQ(d.cLocks, 0u);
  EXPECT_EQ(d.pvData, nullptr);
}

TEST(ArrayTemplates, StoreTheBoundsLastDimensionFirst) {
  auto boundsOf = [](const auto& descriptor) {
    std::vector<std::pair<std::uint32_t, std::int32_t>> bounds;
    for (const SAFEARRAYBOUND& b : descriptor.rgsabound)
      bounds.emplace_back(b.cElements, b.lLbound);
    return bounds;
  };
  using Bounds = std::vector<std::pair<std::uint32_t, std::int32_t>>;
  EXPECT_EQ(boundsOf(oneDimensionTemplate.descriptor), (Bounds{{24, 0}}));
  // Read in reverse, the entries give the dimensions leftmost first: a2 is 12 by 2 and a3 is 4 by
  // 3 by 2, each 24 elements.
  EXPECT_EQ(boundsOf(twoDimensionTemplate.descriptor), (Bounds{{2, 0}, {12, 0}}));
  EXPECT_EQ(boundsOf(threeDimensionTemplate.descriptor), (Bounds{{2, 0}, {3, 0}, {4, 0}}));
}

TEST(ColumnMajorArrayConstruct, CopiesTheTemplateAndPutsTheVariantTypeJustBeforeIt) {
  ColumnMajorArray<2> array(twoDimensionTemplate, VT_UI1);
  // The variant type reads back as the VT_UI1 passed in, whose value is 17.
  EXPECT_EQ(array.variantType(), 17u);
  std::uint32_t wordBefore;
  // Reads the four bytes that end where the descriptor starts, where construction stores the
  // variant type.
  std::memcpy(&wordBefore, reinterpret_cast<const unsigned char*>(&array.descriptor()) - 4, 4);
  EXPECT_EQ(wordBefore, VT_UI1);
  EXPECT_EQ(array.descriptor().cDims, 2);
  EXPECT_EQ(array.descriptor().fFeatures, 0x0092);
  EXPECT_NE(array.firstElement(), nullptr);
  EXPECT_EQ(array.firstElement(), array.descriptor().pvData);
  // 12 by 2 elements of one byte each.
  EXPECT_EQ(array.storageSize(), 24u);
  array.destroy();
  EXPECT_EQ(array.firstElement(), nullptr);
}

TEST(ColumnMajorArrayUpperBound, IsTheLastSubscriptOfEachDimensionLeftmostFirst) {
  ColumnMajorArray<1> one(oneDimensionTemplate, VT_UI1);
  ColumnMajorArray<3> three(threeDimensionTemplate, VT_UI1);
  // Each upper bound is the lower bound plus the count minus one, dimension 1 being the last bound
  // stored: 0 + 24 - 1 = 23 for a1, and 0 + 4 - 1 = 3 for a3.
  EXPECT_EQ(one.upperBound(1), 23);
  EXPECT_EQ(three.upperBound(1), 3);
  EXPECT_EQ(three.upperBound(2), 2);
  EXPECT_EQ(three.upperBound(3), 1);
  // Dimensions are numbered from 1, so both 0 and one past the dimension count are rejected.
  testing::expectRunTimeError([&] { three.upperBound(4); }, "subscript out of range");
  testing::expectRunTimeError([&] { one.upperBound(0); }, "subscript out of range");
}

// One set of subscripts and the byte offset it should reach; k is 0 where it is unused.
struct Addressing {
  std::int16_t i, j, k;
  int byte;
};

TEST(ColumnMajorArrayElementAt, FirstSubscriptVariesFastest) {
  ColumnMajorArray<1> a1(oneDimensionTemplate, VT_UI1);
  ColumnMajorArray<2> a2(twoDimensionTemplate, VT_UI1);
  ColumnMajorArray<3> a3(threeDimensionTemplate, VT_UI1);
  fillWithByteValues(a1);
  fillWithByteValues(a2);
  fillWithByteValues(a3);

  for (std::int16_t i : {std::int16_t{0}, std::int16_t{7}, std::int16_t{23}})
    EXPECT_EQ(a1.elementAt(i), i);
  // With two dimensions the offset is i + 12 * j, so (11, 1) reaches 11 + 12 = 23.
  for (Addressing c : std::vector<Addressing>{
           {0, 0, 0, 0}, {1, 0, 0, 1}, {11, 0, 0, 11}, {0, 1, 0, 12}, {11, 1, 0, 23}}) {
    EXPECT_EQ(a2.elementAt(c.i, c.j), c.byte) << "a2(" << c.i << ", " << c.j << ")";
  }
  // With three dimensions the offset is i + 4 * j + 12 * k, so (1, 2, 0) is 1 + 8 = 9 and (3, 2,
  // 1) is 3 + 8 + 12 = 23.
  for (Addressing c : std::vector<Addressing>{
           {0, 0, 0, 0}, {3, 0, 0, 3}, {0, 1, 0, 4}, {0, 0, 1, 12}, {1, 2, 0, 9}, {3, 2, 1, 23}}) {
    EXPECT_EQ(a3.elementAt(c.i, c.j, c.k), c.byte)
        << "a3(" << c.i << ", " << c.j << ", " << c.k << ")";
  }
  // elementAt gives a writable reference: (2, 1, 1) lands at offset 2 + 4 + 12 = 18.
  a3.elementAt(std::int16_t{2}, std::int16_t{1}, std::int16_t{1}) = 99;
  EXPECT_EQ(static_cast<unsigned char*>(a3.firstElement())[2 + 4 * 1 + 12 * 1], 99);
}

TEST(ColumnMajorArrayElementAt, RejectsMinusOneAndCountInEveryDimensionEndingTheRun) {
  ColumnMajorArray<3> a3(threeDimensionTemplate, VT_UI1);
  fillWithByteValues(a3);
  const std::int16_t counts[] = {4, 3, 2};
  for (int dimension = 0; dimension < 3; ++dimension) {
    // Tries just below zero and exactly at the dimension's count, with the other subscripts left
    // at 0.
    for (std::int16_t bad : {std::int16_t{-1}, counts[dimension]}) {
      std::int16_t s[] = {0, 0, 0};
      s[dimension] = bad;
      testing::expectRunTimeError(
          [&] { a3.elementAt(s[0], s[1], s[2]) = 99; }, "subscript out of range",
          "subscript " + std::to_string(bad) + " in dimension " + std::to_string(dimension + 1));
    }
  }
  ColumnMajorArray<1> a1(oneDimensionTemplate, VT_UI1);
  fillWithByteValues(a1);
  // One past the last element, and the most negative 16-bit subscript.
  for (std::int16_t bad : {std::int16_t{24}, std::int16_t{-32768}}) {
    testing::expectRunTimeError([&] { a1.elementAt(bad) = 99; }, "subscript out of range",
                                "subscript " + std::to_string(bad));
  }
}

// Lower bounds other than 0 are never used by the program, but the
// descriptor allows them: the offset counts from each lower bound, and the
// bounds' arithmetic is unsigned 32-bit, so even the extremes are defined.
TEST(ColumnMajorArrayElementAt, CountsEachSubscriptFromItsOwnLowerBound) {
  // first -3..8, second 5..6
  constexpr ArrayTemplate<2> shifted = makeTemplate<2>({{{2, 5}, {12, -3}}});
  // Offsets count from each lower bound as (i + 3) + 12 * (j - 5), so (0, 6) is 3 + 12 = 15.
  ColumnMajorArray<2> array(shifted, VT_UI1);
  fillWithByteValues(array);
  // The upper bounds are -3 + 12 - 1 = 8 and 5 + 2 - 1 = 6.
  EXPECT_EQ(array.upperBound(1), 8);
  EXPECT_EQ(array.upperBound(2), 6);
  for (Addressing c : std::vector<Addressing>{
           {-3, 5, 0, 0}, {8, 5, 0, 11}, {-3, 6, 0, 12}, {0, 6, 0, 15}, {8, 6, 0, 23}}) {
    EXPECT_EQ(array.elementAt(c.i, c.j), c.byte) << "(" << c.i << ", " << c.j << ")";
  }
  // Each pair steps one outside an end of one dimension.
  for (auto [i, j] :
       std::vector<std::pair<std::int16_t, std::int16_t>>{{-4, 5}, {9, 5}, {0, 4}, {0, 7}}) {
    testing::expectRunTimeError([&] { array.elementAt(i, j) = 99; }, "subscript out of range",
                                "(" + std::to_string(i) + ", " + std::to_string(j) + ")");
  }
}

TEST(ColumnMajorArrayUpperBound, BoundsAtTheEndsOfTheRangeWrapAroundWithoutOverflow) {
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
  constexpr ArrayTemplate<1> high = makeTemplate<1>({{{24, most - 9}}});
  constexpr ArrayTemplate<1> low = makeTemplate<1>({{{24, least}}});
  ColumnMajorArray<1> highArray(high, VT_UI1);
  ColumnMajorArray<1> lowArray(low, VT_UI1);
  // most - 9 + 24 - 1 passes the 32-bit maximum by 14 and wraps to least + 13, while the low
  // array's bound is least + 23 with no wrap.
  EXPECT_EQ(highArray.upperBound(1), least + 13);
  EXPECT_EQ(lowArray.upperBound(1), least + 23);
  // No 16-bit subscript reaches either range.
  testing::expectRunTimeError([&] { highArray.elementAt(std::int16_t{0}) = 99; },
                              "subscript out of range");
  testing::expectRunTimeError([&] { lowArray.elementAt(std::int16_t{0}) = 99; },
                              "subscript out of range");
}

}  // namespace
}  // namespace collay
