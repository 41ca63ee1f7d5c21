// The contest points taken on the exact distance, checked against an
// independent evaluation in 200-bit arithmetic (MPFR, the haversine form),
// and the totals kept within what a log holds.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <random>
#include <string>

#include "../logs/edi_fixture.hpp"
#include "logs/contest_scoring.hpp"
#include "logs/edi_rewrite.hpp"

namespace {

// The 6-character locator of the sub-square whose centre is at these whole
// 1/48 degrees (odd numbers: centres lie half a sub-square inside).
std::string locatorAt(long latitude48, long longitude48) {
    const long lat = latitude48 + 90 * 48, lon = longitude48 + 180 * 48;
    std::string text(6, ' ');
    text[0] = static_cast<char>('A' + lon / (20 * 48));
    text[1] = static_cast<char>('A' + lat / (10 * 48));
    text[2] = static_cast<char>('0' + lon % (20 * 48) / (2 * 48));
    text[3] = static_cast<char>('0' + lat % (10 * 48) / 48);
    text[4] = static_cast<char>('A' + lon % (2 * 48) / 4);
    text[5] = static_cast<char>('A' + lat % 48 / 2);
    return text;
}

// km truncated + 1 by the haversine form in 200 bits, from the centres'
// exact degrees: no shared code with the scorer.
long independentPoints(long lat1_48, long lon1_48, long lat2_48, long lon2_48) {
    mpfr_t pi, a, b, h, t;
    mpfr_inits2(200, pi, a, b, h, t, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    const auto angle = [&pi](mpfr_ptr out, long degrees48) {
        mpfr_mul_si(out, pi, degrees48, MPFR_RNDN);
        mpfr_div_ui(out, out, 180 * 48, MPFR_RNDN);
    };
    // h = sin^2(dlat/2) + cos lat1 cos lat2 sin^2(dlon/2)
    angle(t, lat2_48 - lat1_48);
    mpfr_div_ui(t, t, 2, MPFR_RNDN);
    mpfr_sin(h, t, MPFR_RNDN);
    mpfr_sqr(h, h, MPFR_RNDN);
    angle(t, lon2_48 - lon1_48);
    mpfr_div_ui(t, t, 2, MPFR_RNDN);
    mpfr_sin(t, t, MPFR_RNDN);
    mpfr_sqr(t, t, MPFR_RNDN);
    angle(a, lat1_48);
    mpfr_cos(a, a, MPFR_RNDN);
    angle(b, lat2_48);
    mpfr_cos(b, b, MPFR_RNDN);
    mpfr_mul(t, t, a, MPFR_RNDN);
    mpfr_mul(t, t, b, MPFR_RNDN);
    mpfr_add(h, h, t, MPFR_RNDN);
    mpfr_sqrt(h, h, MPFR_RNDN);
    mpfr_asin(h, h, MPFR_RNDN);
    mpfr_mul_ui(h, h, 2 * 20016, MPFR_RNDN);  // 180 x 111.2 km per pi
    mpfr_div(h, h, pi, MPFR_RNDN);
    // A whole number is only ever a hair away in 200 bits.
    mpfr_round(t, h);
    mpfr_sub(a, h, t, MPFR_RNDN);
    mpfr_abs(a, a, MPFR_RNDN);
    if (mpfr_cmp_ui_2exp(a, 1, -150) >= 0) mpfr_floor(t, h);
    const long points = mpfr_get_si(t, MPFR_RNDN) + 1;
    mpfr_clears(pi, a, b, h, t, static_cast<mpfr_ptr>(nullptr));
    return points;
}

long pointsOf(const std::string& a, const std::string& b) { return logs::contestDistance(a, b).points; }

// 1.25 degrees is 139.0 km: along a meridian every such pair is a whole
// number of km, and none may lose its point to rounding, either way.
TEST(ContestPoints, WholeKilometresAlongAMeridianInBothDirections) {
    EXPECT_EQ(pointsOf("JN55KK", "JN56KQ"), 140);
    EXPECT_EQ(pointsOf("JN56KQ", "JN55KK"), 140);
    EXPECT_EQ(pointsOf("JO22AA", "AD27AX"), 20017);  // antipodes: 180 x 111.2
    const long longitude48 = 10 * 48 + 42;           // the column of JN55KK
    int checked = 0;
    for (long from = -90 * 48 + 1; from < 90 * 48; from += 2) {
        for (long to = from + 60; to < 90 * 48; to += 60) {
            const long whole = (to - from) / 60 * 139;
            const std::string a = locatorAt(from, longitude48), b = locatorAt(to, longitude48);
            ASSERT_EQ(pointsOf(a, b), whole + 1) << a << " " << b;
            ASSERT_EQ(pointsOf(b, a), whole + 1) << b << " " << a;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100000);
    // Across the pole: the angle is 180 degrees less both latitudes.
    EXPECT_EQ(pointsOf(locatorAt(85 * 48 + 1, 2), locatorAt(85 * 48 + 1, 2 - 180 * 48)),
              independentPoints(85 * 48 + 1, 2, 85 * 48 + 1, 2 - 180 * 48));
}

// Along the equator and over a whole random log the points agree with the
// independent high-precision evaluation.
TEST(ContestPoints, AgreeWithAHighPrecisionEvaluation) {
    const long equator = 1;  // the row just north of it
    for (long lon = -180 * 48 + 2; lon < 180 * 48; lon += 4) {
        ASSERT_EQ(pointsOf(locatorAt(equator, 2), locatorAt(-equator, lon)),
                  independentPoints(equator, 2, -equator, lon))
            << locatorAt(-equator, lon);
    }
    std::mt19937 random(19);
    const long ownLat = 55 * 48 + 45, ownLon = 10 * 48 + 90;
    for (int i = 0; i < 20000; ++i) {
        const long lat = static_cast<long>(random() % (90 * 48)) * 2 - 90 * 48 + 1;
        const long lon = static_cast<long>(random() % (180 * 12)) * 4 - 180 * 48 + 2;
        ASSERT_EQ(pointsOf(locatorAt(ownLat, ownLon), locatorAt(lat, lon)), independentPoints(ownLat, ownLon, lat, lon))
            << locatorAt(lat, lon);
    }
}

// The centre of a 4- or 6-character locator in whole 1/48 degrees, read
// here on its own from the characters.
void centre48(std::string_view locator, long& latitude48, long& longitude48) {
    const auto at = [&locator](std::size_t i, char first) {
        const char c = locator[i] >= 'a' ? static_cast<char>(locator[i] - 'a' + 'A') : locator[i];
        return static_cast<long>(c - first);
    };
    longitude48 = at(0, 'A') * 960 + at(2, '0') * 96 - 8640 + (locator.size() == 6 ? at(4, 'A') * 4 + 2 : 48);
    latitude48 = at(1, 'A') * 480 + at(3, '0') * 48 - 4320 + (locator.size() == 6 ? at(5, 'A') * 2 + 1 : 24);
}

// Every scored QSO of a whole 10^4-QSO log against the independent check.
TEST(ContestPoints, AWholeLogAgreesWithTheHighPrecisionEvaluation) {
    const std::string bytes = logs_test::contestLog(10000);
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    long ownLat = 0, ownLon = 0;
    centre48("JO55WW", ownLat, ownLon);
    long scored = 0;
    for (std::size_t i = 0; i < score.rows.size(); ++i) {
        if (!score.rows[i].hasKm) continue;
        long lat = 0, lon = 0;
        centre48(logs::qsoNames(log, i).locator, lat, lon);
        ASSERT_EQ(score.rows[i].kmPoints, independentPoints(ownLat, ownLon, lat, lon))
            << logs::qsoNames(log, i).locator;
        ++scored;
    }
    EXPECT_EQ(scored, score.validQsos);
    EXPECT_GT(scored, 8000);
}

// A band multiplier of nine digits over half a million long QSOs would
// overflow a 64-bit total: the score stops past what a log holds, is
// refused, and the rewrite writes nothing of it.
TEST(ContestTotals, AMultiplierBeyondWhatALogHoldsIsRefusedNotOverflowed) {
    constexpr int qsos = 500000;
    std::string bytes = "[REG1TEST;1]\nPWWLo=JO22AA\nCQSOs=500000;999999999\nCQSOP=1\n[QSORecords;500000]\n";
    bytes.reserve(bytes.size() + qsos * 48);
    for (int i = 0; i < qsos; ++i) bytes += "260704;1400;X;1;59;1;59;1;;AD27AX;1;;N;;\n";
    const logs::EdiLog log = logs::readEdi(bytes);
    const logs::EdiScore score = logs::scoreEdi(log);
    EXPECT_TRUE(score.beyondFormat);
    EXPECT_GT(score.computedTotal, logs::maxEdiNumber);
    EXPECT_LE(score.computedTotal, logs::maxEdiNumber + 1);
    EXPECT_FALSE(logs::claimsAgree(log, score));
    EXPECT_EQ(logs::rewriteEdi(bytes, log, score), bytes);
}

}  // namespace
