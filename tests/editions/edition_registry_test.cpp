// The registry finds each edition by its name, and the default for any
// other name.
#include <gtest/gtest.h>

#include <string_view>

#include "editions/edition_registry.hpp"

namespace {

// Takes the edition by value only to deduce its type; the name is read from the type itself.
template <class E>
std::string_view nameOf(E) {
    return E::name;
}

TEST(EditionRegistry, EachEditionIsFoundByItsName) {
    for (const std::string_view name : editions::editionNames) {
        // The callback gets a different type for each name, so it is a generic lambda, and its
        // result has one type for all editions.
        EXPECT_EQ(editions::withEdition(name, [](auto edition) { return nameOf(edition); }), name);
        EXPECT_TRUE(editions::isEditionName(name));
    }
    EXPECT_EQ(editions::withEdition("menu", [](auto edition) { return sizeof(typename decltype(edition)::Real); }),
              sizeof(float));
    EXPECT_EQ(editions::withEdition("panel", [](auto edition) { return sizeof(typename decltype(edition)::Real); }),
              sizeof(double));
    // "double" is a number type, not an edition, so the lookup falls back to the default.
    EXPECT_EQ(editions::withEdition("double", [](auto edition) { return nameOf(edition); }),
              editions::DefaultEdition::name);
    EXPECT_FALSE(editions::isEditionName("double"));
    EXPECT_FALSE(editions::isEditionName(""));
}

}  // namespace
