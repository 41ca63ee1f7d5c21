/*
 * Pins the number-to-text rules to texts written out by hand, so a failure shows the broken rule
 * as a readable pair of value and text. Tables of rows feed three value-parameterized suites, one
 * each for plain numbers, whole numbers and pattern fields, and each row runs as a test of its
 * own. Many rows sit on or right beside a half, because the rules round the stored binary value
 * and not the literal in the source. The blank-terminated forms and the non-finite values have
 * small tests of their own.
 */
#include "editions/number_format.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <ostream>
#include <string>

#include "editions/edition.hpp"

namespace editions {
namespace {

// The plain-number rows spell their precision as 7 or 16; these two names serve the field rows and
// the single tests, whose expected texts therefore depend on the editions' digits.
constexpr int menuPrecision = MenuEdition::digits;
constexpr int panelPrecision = PanelEdition::digits;

// The menu edition stores single-precision values; they reach the rules
// widened to double, exactly.
double single(float value) { return value; }

// An aggregate filled in the order value, precision, expected text. The friend operator leaves it
// an aggregate, so the brace lists below keep working.
struct NumberCase {
    double value;
    int precision;
    std::string text;
    friend std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
        // GoogleTest prints a failing row through this operator. Seventeen significant digits tell
        // any two doubles apart; with the stream's default of six, 1234566.5 and 1234566.4999
        // would both read 1.23457e+06.
        return out << std::setprecision(17) << c.value << " P=" << c.precision << " -> \"" << c.text << '"';
    }
};

// The empty fixture only carries the row type. Further tables can be instantiated on it, each
// under a prefix not yet used for this suite.
class PlainNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PlainNumber, Text) { EXPECT_EQ(plainNumberText(GetParam().value, GetParam().precision), GetParam().text); }

// The first position holds the minus or a blank, and no 0 stands before the point. Trailing zeros
// go after rounding: 0.1f widens to 0.10000000149..., which is .1000000 at 7 digits and prints as
// .1. Likewise 0.1 + 0.2 is 0.30000000000000004, whose excess lies past the 16th digit. Negative
// zero shows no minus.
INSTANTIATE_TEST_SUITE_P(SignAndPoint, PlainNumber,
                         ::testing::Values(NumberCase{0.5, 7, " .5"}, NumberCase{-0.5, 7, "-.5"},
                                           NumberCase{0, 7, " 0"}, NumberCase{-0.0, 16, " 0"},
                                           NumberCase{100, 7, " 100"}, NumberCase{single(2.5f), 7, " 2.5"},
                                           NumberCase{-20015, 7, "-20015"}, NumberCase{single(0.1f), 7, " .1"},
                                           NumberCase{0.1, 16, " .1"}, NumberCase{0.1 + 0.2, 16, " .3"}));

// Rounding half up on P significant digits, decided on the stored value:
// the same literal rounds differently as a float and as a double.
INSTANTIATE_TEST_SUITE_P(
    Rounding, PlainNumber,
    ::testing::Values(NumberCase{1234566.5, 7, " 1234567"},  // exact half: up, not to even
                      NumberCase{-1234566.5, 7, "-1234567"}, NumberCase{1234566.4999, 7, " 1234566"},
                      NumberCase{1.0000005, 7, " 1.000001"},    // stored just above the half
                      NumberCase{single(1.0000005f), 7, " 1"},  // stored below it
                      NumberCase{1.0000015, 7, " 1.000001"},    // stored just below the half
                      NumberCase{single(1.0000015f), 7, " 1.000002"},
                      NumberCase{1234567890123456.5, 16, " 1234567890123457"},
                      NumberCase{1.0 / 3, 16, " .3333333333333333"}, NumberCase{2.0 / 3, 16, " .6666666666666666"},
                      NumberCase{single(1.0f / 3), 7, " .3333333"}, NumberCase{single(2.0f / 3), 7, " .6666667"},
                      NumberCase{single(1.0f / 3), 16, " .3333333432674408"}));

// Fixed while at most P digits precede the point and the last digit is at
// most P places after it.
INSTANTIATE_TEST_SUITE_P(
    ExponentForm, PlainNumber,
    ::testing::Values(NumberCase{1234567, 7, " 1234567"}, NumberCase{1e7, 7, " 1E+07"},
                      NumberCase{9999999.5, 7, " 1E+07"},  // rounding carries out of fixed
                      NumberCase{12345678, 7, " 1.234568E+07"}, NumberCase{-12345678, 7, "-1.234568E+07"},
                      NumberCase{single(1e-7f), 7, " .0000001"}, NumberCase{1.5e-7, 7, " 1.5E-07"},
                      NumberCase{single(1e-8f), 7, " 1E-08"}, NumberCase{0.0001234, 7, " .0001234"},
                      NumberCase{1234567890123456, 16, " 1234567890123456"}, NumberCase{1e16, 16, " 1D+16"},
                      NumberCase{2.0 / 3 * 1e-5, 16, " 6.666666666666667D-06"}, NumberCase{1e300, 16, " 1D+300"},
                      NumberCase{-1.5e-300, 16, "-1.5D-300"}));

TEST(PlainNumberOnScreen, OneBlankFollows) {
    EXPECT_EQ(plainNumber(0.5, menuPrecision), " .5 ");
    EXPECT_EQ(plainNumber(-45.5, panelPrecision), "-45.5 ");
}

struct WholeCase {
    double value;
    std::string text;
    friend std::ostream& operator<<(std::ostream& out, const WholeCase& c) {
        return out << std::setprecision(17) << c.value << " -> \"" << c.text << '"';
    }
};

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

// Unlike the plain and field forms, which round halves up: 1234566.5 gives 1234566 here but
// 1234567 as a plain number of 7 digits.
TEST_P(WholeNumber, HalvesGoToEven) { EXPECT_EQ(wholeNumberText(GetParam().value), GetParam().text); }

// The long literals are the doubles next to 2.5 on either side, so only the exact half may go to
// even. -0.5 rounds to zero and loses its minus. 1e20 exceeds every 64-bit integer, yet must come
// out in full digits, never in exponent form.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumber,
                         ::testing::Values(WholeCase{2.5, " 2"}, WholeCase{3.5, " 4"}, WholeCase{-2.5, "-2"},
                                           WholeCase{-3.5, "-4"}, WholeCase{0.5, " 0"}, WholeCase{-0.5, " 0"},
                                           WholeCase{2.4999999999999996, " 2"}, WholeCase{2.5000000000000004, " 3"},
                                           WholeCase{1234566.5, " 1234566"}, WholeCase{20015, " 20015"},
                                           WholeCase{1e20, " 100000000000000000000"}));

TEST(WholeNumberOnScreen, OneBlankFollows) { EXPECT_EQ(wholeNumber(1.5), " 2 "); }

// The precision comes last with a default so that most rows can omit it; it shows only when a
// field overflows into exponent form.
struct FieldCase {
    double value;
    std::string pattern;
    std::string text;
    int precision = menuPrecision;
    friend std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
        return out << c.value << " in \"" << c.pattern << "\" -> \"" << c.text << '"';
    }
};

class Field : public ::testing::TestWithParam<FieldCase> {};

TEST_P(Field, Text) {
    EXPECT_EQ(fieldText(GetParam().value, GetParam().pattern, GetParam().precision), GetParam().text);
}

// Texts are right-aligned to the pattern's width, and a minus uses up one position before the
// point. So -0.5 keeps its 0 in "###.#", where three positions are free, but not in "#.#". Halves
// go up here: 2.5 gives 3, where the whole-number form gives 2. The 0.15 rows mirror 45.35: this
// time the double lies below the half and the float above it.
INSTANTIATE_TEST_SUITE_P(Fits, Field,
                         ::testing::Values(FieldCase{0.5, "###.#", "  0.5"}, FieldCase{45.26, "###.#", " 45.3"},
                                           FieldCase{45.25, "###.#", " 45.3"},           // exact half: up
                                           FieldCase{45.35, "###.#", " 45.4"},           // double just above the half
                                           FieldCase{single(45.35f), "###.#", " 45.3"},  // float just below it
                                           FieldCase{0.15, "###.#", "  0.1"},
                                           FieldCase{single(0.15f), "###.#", "  0.2"}, FieldCase{0, "###.#", "  0.0"},
                                           FieldCase{999.94, "###.#", "999.9"}, FieldCase{-12.34, "###.#", "-12.3"},
                                           FieldCase{-0.5, "###.#", " -0.5"},
                                           FieldCase{-0.5, "#.#", "-.5"},  // the minus takes the 0's place
                                           FieldCase{0.5, ".#", ".5"}, FieldCase{0.5, "#.#", "0.5"},
                                           FieldCase{-0.04, "##.#", " 0.0"},  // rounds to zero: no minus
                                           FieldCase{2.5, "#####", "    3"}, FieldCase{3.5, "#####", "    4"},
                                           FieldCase{0.3, "#####", "    0"}, FieldCase{20015, "#####", "20015"},
                                           FieldCase{5, "###.", "  5."}, FieldCase{1.0 / 3, "#.####", "0.3333"}));

// Characters outside the field are copied as they are. The point of "Az." starts no field, since
// no "#" follows it directly, and "km" has no field at all, so its value is never printed. In
// "[#.#°]" the "%" goes inside the bracket, right before the number: 1234.0 is three positions too
// wide, still within the four allowed.
INSTANTIATE_TEST_SUITE_P(LiteralsAround, Field,
                         ::testing::Values(FieldCase{179.96, "[###.#°]", "[180.0°]"},
                                           FieldCase{7.25, "Az. ###.# gradi", "Az.   7.3 gradi"},
                                           FieldCase{1234, "[#.#°]", "[%1234.0°]"}, FieldCase{5, "km", "km"}));

// Too wide: "%" and the whole number in the field's form; past four extra
// positions in exponent form.
INSTANTIATE_TEST_SUITE_P(
    TooWide, Field,
    ::testing::Values(FieldCase{999.96, "###.#", "%1000.0"},  // only the rounding overflows
                      FieldCase{-123.4, "###.#", "%-123.4"}, FieldCase{-0.5, ".#", "%-.5"},
                      FieldCase{123456, "#####", "%123456"}, FieldCase{12345.5, "#.#", "%12345.5"},  // four extra
                      FieldCase{123456.5, "#.#", "%1.234565E+05"},                                   // five extra
                      FieldCase{-1234567, "#.#", "%-1.234567E+06"},
                      FieldCase{1234567, "#.#", "%1.234567D+06", panelPrecision},
                      FieldCase{1.0 / 3 * 1e9, "###.#", "%3.333333333333333D+08", panelPrecision}));

// The plain and whole forms keep their sign position, a blank for NaN too. A field marks the text
// with "%" and drops the padding, although Inf would fit the five positions of "###.#"; the
// brackets around it stay.
TEST(NonFinite, GetsAReadableText) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(plainNumberText(inf, menuPrecision), " Inf");
    EXPECT_EQ(plainNumberText(-inf, menuPrecision), "-Inf");
    EXPECT_EQ(wholeNumberText(std::numeric_limits<double>::quiet_NaN()), " NaN");
    EXPECT_EQ(fieldText(inf, "[###.#]", menuPrecision), "[%Inf]");
}

}  // namespace
}  // namespace editions
