// The country file Debian's hamradio-files installs (scripts/install-deps.sh
// puts it in place for the tests), read once for a test program.
#pragma once

#include <gtest/gtest.h>

#include "cty/country_file_load.hpp"

namespace cty_test {

inline const cty::LoadedCountryFile& debianFile() {
    static const cty::LoadedCountryFile loaded = cty::loadCountryFile(cty::chooseCountryFile("", nullptr));
    return loaded;
}

// Fails the test, with the reason, when the installed file cannot be read.
#define RBP_NEED_DEBIAN_COUNTRY_FILE()       \
    ASSERT_TRUE(::cty_test::debianFile().ok) \
        << ::cty_test::debianFile().error << "\n(the tests need Debian's hamradio-files: scripts/install-deps.sh)"

}  // namespace cty_test
