// libFuzzer target: Bstr texts built by any sequence of what collay does
// with them (a text made, a text or a part of itself appended, numbers in
// decimal, concatenation onto a temporary, moves), each text checked after
// every step against a std::u16string: the same characters, a length
// prefix of twice their count, and a NUL after them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz_check.h"
#include "runtime/bstr.h"

namespace {

using collay::Bstr;

// Long enough for a text to grow its storage many times over; short
// enough that appends of a text to itself, doubling it, cost little.
constexpr std::size_t longestText = 1 << 12;

std::u16string textFrom(FuzzedDataProvider& data) {
  std::u16string text(data.ConsumeIntegralInRange<std::size_t>(0, 40), u'\0');
  for (char16_t& unit : text) unit = data.ConsumeIntegral<char16_t>();
  return text;
}

std::u16string widened(const std::string& digits) {
  return std::u16string(digits.begin(), digits.end());
}

template <typename Integer>
void checkDecimal(Integer value) {
  fuzzCheck(collay::decimalText(value).view() == widened(std::to_string(value)),
            "a number in decimal is not as std::to_string writes it");
}

void checkText(const Bstr& text, const std::u16string& model) {
  fuzzCheck(text.view() == model, "a text does not hold the characters it was given");
  fuzzCheck(text.byteLengthPrefix() == 2 * model.size(), "a length prefix is not twice the length");
  fuzzCheck(text.view().data() == nullptr || text.view().data()[model.size()] == u'\0',
            "a text is not followed by a NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  Bstr texts[3];
  std::u16string models[3];
  while (data.remaining_bytes() > 0) {
    auto i = data.ConsumeIntegralInRange<std::size_t>(0, 2);
    auto j = data.ConsumeIntegralInRange<std::size_t>(0, 2);
    switch (data.ConsumeIntegralInRange(0, 6)) {
      case 0: {
        std::u16string text = textFrom(data);
        texts[i] = Bstr(text);
        models[i] = text;
        break;
      }
      case 1: {
        std::u16string tail = textFrom(data);
        texts[i].append(tail);
        models[i] += tail;
        break;
      }
      case 2: {
        // Any part of any text, this one's own included: its storage may
        // move while the part is read.
        std::u16string_view whole = texts[j].view();
        auto start = data.ConsumeIntegralInRange<std::size_t>(0, whole.size());
        auto length = data.ConsumeIntegralInRange<std::size_t>(0, whole.size() - start);
        if (models[i].size() + length > longestText) break;
        std::u16string part(whole.substr(start, length));
        texts[i].append(whole.substr(start, length));
        models[i] += part;
        break;
      }
      case 3: {
        std::u16string tail = textFrom(data);
        auto value = data.ConsumeIntegral<std::int16_t>();
        checkDecimal(value);
        texts[i] = std::move(texts[i]) & tail & collay::decimalText(value) & u"\r\n";
        models[i] += tail + widened(std::to_string(value)) + u"\r\n";
        break;
      }
      case 4: {
        auto value = data.ConsumeIntegral<std::uint8_t>();
        checkDecimal(value);
        texts[i] = std::move(texts[i]) & collay::decimalText(value);
        models[i] += widened(std::to_string(value));
        break;
      }
      case 5: {
        if (i == j) break;  // a text moved onto itself is left unspecified
        texts[i] = std::move(texts[j]);
        models[i] = std::exchange(models[j], u"");
        break;
      }
      default: {
        Bstr taken(std::move(texts[i]));
        checkText(texts[i], u"");
        texts[i] = std::move(taken);
      }
    }
    for (std::size_t k = 0; k < 3; ++k) checkText(texts[k], models[k]);
  }
  return 0;
}
