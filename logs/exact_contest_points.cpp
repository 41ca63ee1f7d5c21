#include "logs/exact_contest_points.hpp"

#include <cmath>
#include <cstdlib>

#include <mpfr.h>

namespace logs {

namespace {

constexpr long fullCircle48 = 360 * 48;
constexpr long halfCircle48 = 180 * 48;

// Half a circle is a whole number of km (180 x 111.2 = 20016), and 1/48
// degree a fraction of them (111.2 / 48 = 139 / 60 km).
constexpr long halfCircleKm = 180 * contestKmPerDegree.numerator / contestKmPerDegree.denominator;
static_assert(halfCircleKm * contestKmPerDegree.denominator == 180 * contestKmPerDegree.numerator);
constexpr long km48Numerator = contestKmPerDegree.numerator;
constexpr long km48Denominator = contestKmPerDegree.denominator * 48;

// The computed km is off by well under 1e-9 km (long double, a few
// roundings); anything nearer than this to a whole number is decided again.
constexpr long double nearWhole = 1e-7L;

// One mpfr_t, cleared on every way out.
class Big {
public:
    explicit Big(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
    ~Big() { mpfr_clear(value_); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// The angle of a whole number of 1/48 degrees, in radians.
void radians48(mpfr_ptr out, long degrees48, mpfr_srcptr pi) {
    mpfr_mul_si(out, pi, degrees48, MPFR_RNDN);
    mpfr_div_ui(out, out, 180 * 48, MPFR_RNDN);
}

// The points from the distance evaluated in 256 bits: the km is
// halfCircleKm / pi per radian. A km within 2^-200 of a whole
// number is that number (the computed angle is then exact to far more).
long highPrecisionPoints(const ExactCentre& a, const ExactCentre& b) {
    constexpr mpfr_prec_t bits = 256;
    Big pi(bits), latA(bits), latB(bits), dlon(bits), s(bits), t(bits), u(bits), km(bits), whole(bits);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    radians48(latA.get(), a.latitude48, pi.get());
    radians48(latB.get(), b.latitude48, pi.get());
    radians48(dlon.get(), b.longitude48 - a.longitude48, pi.get());
    // cos c = sin a sin b + cos a cos b cos dlon
    mpfr_sin(s.get(), latA.get(), MPFR_RNDN);
    mpfr_sin(t.get(), latB.get(), MPFR_RNDN);
    mpfr_mul(s.get(), s.get(), t.get(), MPFR_RNDN);
    mpfr_cos(t.get(), latA.get(), MPFR_RNDN);
    mpfr_cos(u.get(), latB.get(), MPFR_RNDN);
    mpfr_mul(t.get(), t.get(), u.get(), MPFR_RNDN);
    mpfr_cos(u.get(), dlon.get(), MPFR_RNDN);
    mpfr_mul(t.get(), t.get(), u.get(), MPFR_RNDN);
    mpfr_add(s.get(), s.get(), t.get(), MPFR_RNDN);
    if (mpfr_cmp_si(s.get(), 1) > 0) mpfr_set_si(s.get(), 1, MPFR_RNDN);
    if (mpfr_cmp_si(s.get(), -1) < 0) mpfr_set_si(s.get(), -1, MPFR_RNDN);
    mpfr_acos(km.get(), s.get(), MPFR_RNDN);
    mpfr_mul_ui(km.get(), km.get(), static_cast<unsigned long>(halfCircleKm), MPFR_RNDN);
    mpfr_div(km.get(), km.get(), pi.get(), MPFR_RNDN);
    mpfr_round(whole.get(), km.get());
    mpfr_sub(t.get(), km.get(), whole.get(), MPFR_RNDN);
    mpfr_abs(t.get(), t.get(), MPFR_RNDN);
    if (mpfr_cmp_ui_2exp(t.get(), 1, -200) < 0) return mpfr_get_si(whole.get(), MPFR_RNDN) + 1;
    mpfr_floor(whole.get(), km.get());
    return mpfr_get_si(whole.get(), MPFR_RNDN) + 1;
}

}  // namespace

long exactContestPoints(const ExactCentre& a, const ExactCentre& b, long double computedKm) {
    const long dlon = std::labs(a.longitude48 - b.longitude48) % fullCircle48;
    long angle48 = -1;
    if (dlon == 0) angle48 = std::labs(a.latitude48 - b.latitude48);
    if (dlon == halfCircle48) angle48 = halfCircle48 - std::labs(a.latitude48 + b.latitude48);
    if (angle48 >= 0) return angle48 * km48Numerator / km48Denominator + 1;
    const long double below = std::floor(computedKm);
    if (computedKm - below > nearWhole && below + 1 - computedKm > nearWhole) return static_cast<long>(below) + 1;
    return highPrecisionPoints(a, b);
}

}  // namespace logs
