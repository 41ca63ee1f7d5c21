// The append forms write into the caller's buffer and allocate nothing of
// their own, on the fast way and on the exact one alike: every allocation
// of this test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "editions/edition.hpp"
#include "editions/number_format.hpp"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace editions {
namespace {

TEST(NumberTextAppend, AllocatesNothingInAReservedBuffer) {
    std::string out;
    out.reserve(1 << 16);
    const long before = allocations.load();
    // Fast values, exact halves, whole numbers past 2^63 and exponent forms.
    for (const double value : {292.0, 45.35, 0.25, 1234566.5, -12345678.0, 1e300, 3.0e-300, 123456.5}) {
        for (const int precision : {MenuEdition::digits, PanelEdition::digits}) {
            appendPlainNumberText(out, value, precision);
            appendFieldText(out, value, "[###.#°]", precision);
            appendFieldText(out, value, "#.#", precision);
        }
        appendWholeNumberText(out, value);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_LT(out.size(), out.capacity());
}

TEST(NumberTextAppend, KeepsWhatTheBufferHeld) {
    std::string out = "QRB ";
    appendPlainNumberText(out, 292, MenuEdition::digits);
    out += " Km, ";
    appendFieldText(out, 45.35, "###.#°", PanelEdition::digits);
    out += ", ";
    appendWholeNumberText(out, 2.5);
    EXPECT_EQ(out, "QRB  292 Km,  45.4°,  2");
}

}  // namespace
}  // namespace editions
