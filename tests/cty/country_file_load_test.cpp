// The country file from disk: which file is chosen, the DXCC numbers of the
// cty.csv beside it, and the messages of a missing or damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "cty/country_file_load.hpp"

namespace {

const std::string data = RBP_CTY_TEST_DATA;

TEST(CountryFileLoad, ChoosesTheCommandLineThenTheEnvironmentThenDebians) {
    EXPECT_EQ(cty::chooseCountryFile("a.dat", "b.dat").path, "a.dat");
    EXPECT_EQ(cty::chooseCountryFile("", "b.dat").path, "b.dat");
    EXPECT_EQ(cty::chooseCountryFile("", "b.dat").origin, "RBP_CTY");
    EXPECT_EQ(cty::chooseCountryFile("", "").path, "/usr/share/hamradio-files/cty.dat");
    EXPECT_EQ(cty::chooseCountryFile("", nullptr).path, "/usr/share/hamradio-files/cty.dat");
}

TEST(CountryFileLoad, TakesTheNumbersOfTheCsvBesideIt) {
    const cty::LoadedCountryFile loaded = cty::loadCountryFile({data + "/plain/cty.dat", "--cty"});
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_TRUE(loaded.numbered);
    ASSERT_EQ(loaded.file.entities.size(), 2u);
    EXPECT_EQ(loaded.file.entities[0].dxcc, 230);
    EXPECT_EQ(loaded.file.entities[1].dxcc, 29);
}

TEST(CountryFileLoad, NamesTheFileAndLineOfADamage) {
    const cty::LoadedCountryFile loaded = cty::loadCountryFile({data + "/damaged/cty.dat", "--cty"});
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, "the country file '" + data +
                                "/damaged/cty.dat' is damaged: line 4: an override not closed by ']' in 'EH8(33)[36'");
}

TEST(CountryFileLoad, NamesTheOtherWaysWhenTheFileIsMissing) {
    const cty::LoadedCountryFile fromVariable = cty::loadCountryFile({data + "/none/cty.dat", "RBP_CTY"});
    EXPECT_FALSE(fromVariable.ok);
    EXPECT_NE(fromVariable.error.find("No such file"), std::string::npos);
    EXPECT_NE(fromVariable.error.find("/usr/share/hamradio-files/cty.dat"), std::string::npos) << fromVariable.error;
    const cty::LoadedCountryFile fromDefault = cty::loadCountryFile({"/nonexistent/cty.dat", "the default"});
    EXPECT_NE(fromDefault.error.find("RBP_CTY"), std::string::npos) << fromDefault.error;
    EXPECT_NE(fromDefault.error.find("--cty"), std::string::npos) << fromDefault.error;
    const cty::LoadedCountryFile folder = cty::loadCountryFile({data, "--cty"});
    EXPECT_NE(folder.error.find("not a regular file"), std::string::npos) << folder.error;
}

// A file of holes a terabyte long (sparse: no disk is used) is refused
// from its first 64 MiB; read to its end it would take the better part of
// an hour. The country file itself, then the cty.csv beside a sound one.
TEST(CountryFileLoad, RefusesAHugeFileWithoutReadingItAll) {
    for (const std::string huge : {"cty.dat", "cty.csv"}) {
        const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / ("cty_huge_" + huge);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const char* name : {"cty.dat", "cty.csv"}) {
            std::filesystem::copy_file(data + "/plain/" + name, folder / name);
        }
        std::error_code error;
        std::filesystem::resize_file(folder / huge, std::uintmax_t{1} << 40, error);
        if (error) GTEST_SKIP() << "no sparse file of a terabyte here: " << error.message();
        const cty::LoadedCountryFile loaded = cty::loadCountryFile({(folder / "cty.dat").string(), "--cty"});
        EXPECT_FALSE(loaded.ok) << huge;
        EXPECT_NE(loaded.error.find("larger than 64 MiB"), std::string::npos) << loaded.error;
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
