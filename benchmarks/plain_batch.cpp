// The yardstick of qthcalc --batch --format=tsv: the plain program anyone
// would write with libm in double precision. It reads "OWN CORRESPONDENT"
// lines with scanf, takes the centres of the 6-character locators, computes
// both legs by the law of cosines and atan2, and prints the same columns
// with printf (%.17g reads back to the value, as qthcalc's shortest texts
// do). No checks, no exactness: the cost of the work itself.
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

struct Point {
    double latitude;
    double longitude;
};

Point centre(const char* l) {
    return {(l[1] - 'A') * 10.0 + (l[3] - '0') + (l[5] - 'A') / 24.0 + 1.0 / 48 - 90,
            (l[0] - 'A') * 20.0 + (l[2] - '0') * 2 + (l[4] - 'A') / 12.0 + 1.0 / 24 - 180};
}

double leg(Point a, Point b, double& azimuth) {
    constexpr double radians = std::numbers::pi / 180;
    const double f1 = a.latitude * radians, f2 = b.latitude * radians;
    const double dl = (b.longitude - a.longitude) * radians;
    const double cosine = std::sin(f1) * std::sin(f2) + std::cos(f1) * std::cos(f2) * std::cos(dl);
    azimuth = std::atan2(std::sin(dl) * std::cos(f2),
                         std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(dl)) /
              radians;
    if (azimuth < 0) azimuth += 360;
    return std::round(std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))) / radians * 111.195);
}

}  // namespace

int main() {
    char own[16], correspondent[16];
    std::printf(
        "own\tcorrespondent\tedition\tcase\tqrb_km\town_azimuth\town_azimuth_turned\tcorrespondent_azimuth"
        "\treturn_qrb_km\town_horizon_km\tcorrespondent_horizon_km\texcess_km\tin_sight\n");
    while (std::scanf("%15s %15s", own, correspondent) == 2) {
        const Point a = centre(own), b = centre(correspondent);
        double azimuth = 0, returnAzimuth = 0;
        const double qrb = leg(a, b, azimuth);
        const double returnQrb = leg(b, a, returnAzimuth);
        const double turned = azimuth >= 180 ? azimuth - 180 : azimuth + 180;
        std::printf("%s\t%s\tpanel\tordinary\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t\t\t\t\n", own, correspondent, qrb,
                    azimuth, turned, returnAzimuth, returnQrb);
    }
    return 0;
}
