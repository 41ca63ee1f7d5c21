// The map as a whole: a valid XML document that a real SVG renderer turns
// into a picture with land and sea where they belong.
#include "map/svg_map.hpp"

#include <gtest/gtest.h>

#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "map/map_layout.hpp"

// POSIX leaves it to the program to declare this variable. It is passed on so that the child gets
// the same environment as the test.
extern char** environ;

namespace {

constexpr double kmPerDegree = 111.195;

// The first path has a long path label and the second has none. The test of the long path relies
// on this: clearing the label of the first leaves no long path in the request.
map::MapRequest amsterdamRequest(int sizePx) {
    map::MapRequest request;
    request.ownLocator = "JO22AA";
    // The decimal form of the coordinates in the title: 52 + 1/60 + 15/3600 and 4 + 2/60 +
    // 30/3600.
    request.centre = {52.020833333333336, 4.041666666666667};
    request.kmPerDegree = kmPerDegree;
    request.title = "Locator Proprio JO22AA   52° 1'15\" N   4° 2'30\" E";
    request.sizePx = sizePx;
    request.paths.push_back({"IO91WM", {51.520833333333336, -0.125}, "292 Km  260.7°", "39738 Km  80.7°"});
    request.paths.push_back({"QF56OD", {-33.854166666666664, 151.20833333333334}, "16645 Km  62.4°", ""});
    return request;
}

// Runs a program found on PATH, without a shell; its exit status, or -1.
int runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which outlive the call. The cast is needed
    // because posix_spawnp takes pointers to non-const characters. The first argument must be the
    // program's name.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument list has to end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not through errno. On failure there is no child to
    // wait for.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // Waiting collects the child and ensures that it has finished writing its output before the
    // caller reads it.
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and also counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Owns a fresh folder for one test and removes it with its contents when the test leaves its
// scope, including when a failed ASSERT returns early.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string ending in
        // them.
        std::string pattern = (std::filesystem::temp_directory_path() / "map-test-XXXXXX").string();
        // The path stays empty if the folder could not be made, and the destructor then removes
        // nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        // The overload with an error code doesn't report failure by throwing, which a destructor
        // must not do.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void writeFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as they are. The stream is closed on return, so the file is
    // complete before a program is started on it.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Four bytes per pixel in the order red, green, blue, alpha, row after row from the top without
// padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

bool readPng(const std::string& path, Picture& picture) {
    // libpng expects the structure to be zeroed and its version set before reading begins.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set between the two reading calls, this makes libpng convert whatever the file holds to
    // 8-bit RGBA.
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The size depends on the format, so it can be computed only after the format is set.
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 stands for rows packed without gaps, which hasColour counts on when it
    // works out an index.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return false;
    return true;
}

// "#rrggbb" as the renderer gives it back, give or take a step of rounding.
bool hasColour(const Picture& picture, map::PixelPoint at, const char* colour) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // A point outside the picture has no pixel to compare and must not reach the indexing below.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return false;
    // In a picture 400 wide, the point (10, 2) starts at byte (2 * 400 + 10) * 4 = 3240.
    const unsigned char* pixel = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    // Skips the # and reads the rest as one hexadecimal number, from which the shifts take the
    // channels: #102030 gives 16, 32 and 48.
    const long wanted = std::strtol(colour + 1, nullptr, 16);
    const int channels[3] = {static_cast<int>(wanted >> 16) & 255, static_cast<int>(wanted >> 8) & 255,
                             static_cast<int>(wanted) & 255};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(pixel[i] - channels[i]) > 2) return false;
    }
    return pixel[3] == 255;
}

TEST(SvgMap, IsValidXmlByXmllint) {
    TempFolder folder;
    const std::string svg = folder.file("map.svg");
    map::MapRequest request = amsterdamRequest(800);
    request.title = "Locator <&> \"JO22AA\"";  // markup in a text stays text
    writeFile(svg, map::svgMap(request));
    // With --nonet xmllint fetches nothing from the network, and with --noout the exit status is
    // the whole answer. A missing xmllint also fails here, since the status is then not 0.
    EXPECT_EQ(runProgram({"xmllint", "--noout", "--nonet", svg}), 0) << "xmllint refused " << svg;
}

TEST(SvgMap, RendersWithRsvgConvertWithLandAndSeaWhereTheyBelong) {
    TempFolder folder;
    const std::string svg = folder.file("map.svg");
    const std::string png = folder.file("map.png");
    constexpr int sizePx = 400;
    const map::MapRequest request = amsterdamRequest(sizePx);
    writeFile(svg, map::svgMap(request));
    // ASSERT rather than EXPECT, because the steps after it need the picture.
    ASSERT_EQ(runProgram({"rsvg-convert", "--format=png", "--output", png, svg}), 0);
    Picture picture;
    ASSERT_TRUE(readPng(png, picture));
    // The points below are in the pixels of the layout, so they fit only if the renderer kept the
    // size at one to one.
    ASSERT_EQ(picture.width, sizePx);
    ASSERT_EQ(picture.height, sizePx);

    const map::Projection projection = map::makeProjection(request.centre, kmPerDegree);
    const map::MapLayout layout = map::mapLayout(sizePx, projection);
    // Finds the pixel of a place through the same projection and layout functions that the library
    // offers for drawing.
    const auto at = [&](double lat, double lon) {
        return map::toPixels(layout, map::project(projection, map::GeoPoint{lat, lon}));
    };
    EXPECT_TRUE(hasColour(picture, at(22, 12), map::landColour)) << "the Sahara";
    EXPECT_TRUE(hasColour(picture, at(62, 100), map::landColour)) << "Siberia";
    EXPECT_TRUE(hasColour(picture, at(-12, -55), map::landColour)) << "Brazil";
    EXPECT_TRUE(hasColour(picture, at(25, -50), map::seaColour)) << "the North Atlantic";
    EXPECT_TRUE(hasColour(picture, at(-10, 75), map::seaColour)) << "the Indian Ocean";
    EXPECT_TRUE(hasColour(picture, at(-50, -150), map::seaColour)) << "the South Pacific, near the rim";
    // This is the point (397, 40), about 254 pixels from the middle of a picture whose half width
    // is 200.
    EXPECT_TRUE(hasColour(picture, {sizePx - 3.0, sizePx * 0.1}, map::paperColour)) << "outside the rim";
}

TEST(SvgMap, DrawsTheLongPathOnlyWhenAsked) {
    map::MapRequest request = amsterdamRequest(800);
    const std::string withBoth = map::svgMap(request);
    // An empty label is what switches the long path off. The second path has none from the start,
    // so after this no dashed line may remain.
    request.paths[0].longPathLabel.clear();
    const std::string shortOnly = map::svgMap(request);
    EXPECT_NE(withBoth.find("39738 Km  80.7°"), std::string::npos);
    EXPECT_NE(withBoth.find("stroke-dasharray"), std::string::npos);
    EXPECT_EQ(shortOnly.find("stroke-dasharray"), std::string::npos);
    for (const char* text :
         {"IO91WM", "QF56OD", "292 Km  260.7°", "16645 Km  62.4°", "1000 Km", "15000 Km", ">N<", ">E<", ">S<", ">W<"}) {
        EXPECT_NE(shortOnly.find(text), std::string::npos) << text;
    }
}

// The text-anchor of the text element that holds the content.
std::string anchorOf(const std::string& svg, const std::string& content) {
    // Matches the content as the complete text of an element, in its escaped form, and takes the
    // first such element.
    const std::size_t at = svg.find(">" + content + "<");
    const std::size_t start = svg.rfind("<text ", at);
    const std::size_t anchor = svg.find("text-anchor=\"", start);
    // The searches above may run with npos: rfind then looks from the end and find finds nothing.
    // Their results are sorted out here. An anchor beyond the content belongs to a later element
    // and doesn't count.
    if (at == std::string::npos || start == std::string::npos || anchor > at) return "";
    // 13 is the length of text-anchor=" including the quote, so this is where the value begins.
    const std::size_t first = anchor + 13;
    return svg.substr(first, svg.find('"', first) - first);
}

TEST(SvgMap, LabelsStandAwayFromTheCentreUnlessTheyWouldRunOffThePicture) {
    map::MapRequest request;
    request.ownLocator = "JJ00AA";
    request.centre = {0, 0};
    request.kmPerDegree = kmPerDegree;
    // All four lie on the equator. At 10 degrees there is room on the outer side of the point; at
    // 170 of 180 degrees the point is close to the rim, and the label has to turn back towards the
    // centre.
    request.paths = {{"NEAREAST", {0, 10}, "1112 Km  90.0°", ""},
                     {"NEARWEST", {0, -10}, "1112 Km  270.0°", ""},
                     {"FAREAST", {0, 170}, "18903 Km  90.0°", ""},
                     {"FARWEST", {0, -170}, "18903 Km  270.0°", ""}};
    const std::string svg = map::svgMap(request);
    EXPECT_EQ(anchorOf(svg, "NEAREAST"), "start");
    EXPECT_EQ(anchorOf(svg, "NEARWEST"), "end");
    EXPECT_EQ(anchorOf(svg, "FAREAST"), "end");
    EXPECT_EQ(anchorOf(svg, "FARWEST"), "start");
    // The line with the distance has to turn together with the name.
    EXPECT_EQ(anchorOf(svg, "18903 Km  90.0°"), "end");
}

}  // namespace
