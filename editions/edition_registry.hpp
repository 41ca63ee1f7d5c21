// Every edition, found by its name: the one list of them. An edition is
// added by defining it (edition.hpp) and naming it here, in AllEditions and
// in EDITIONS_EACH (checked to agree); qthcalc's --edition, its help, its
// reports and the tests that go over every edition follow.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "editions/edition.hpp"

namespace editions {

// The default edition first.
using AllEditions = std::tuple<PanelEdition, MenuEdition>;
using DefaultEdition = std::tuple_element_t<0, AllEditions>;

// The same list for the explicit instantiations of code compiled once for
// each edition (qthcalc's reports): X(E) is written once per edition.
#define EDITIONS_EACH(X) X(editions::PanelEdition) X(editions::MenuEdition)

namespace detail {
template <class...>
struct TypeList {};
template <class... E>
TypeList<E..., void> listEndingInVoid(std::tuple<E...>*);
#define EDITIONS_LISTED(E) E,
static_assert(std::is_same_v<TypeList<EDITIONS_EACH(EDITIONS_LISTED) void>,
                             decltype(listEndingInVoid(static_cast<AllEditions*>(nullptr)))>,
              "EDITIONS_EACH names the editions of AllEditions, in its order");
#undef EDITIONS_LISTED
}  // namespace detail

namespace detail {

template <class... E>
constexpr std::array<std::string_view, sizeof...(E)> namesOf(std::tuple<E...>*) {
    return {E::name...};
}

template <class F, class... E>
auto withEditionIn(std::string_view name, F& f, std::tuple<E...>*) {
    using Result = std::common_type_t<decltype(f(E{}))...>;
    std::optional<Result> result;
    (void)((name == E::name && (result.emplace(f(E{})), true)) || ...);
    if (result) return *result;
    return Result(f(DefaultEdition{}));
}

}  // namespace detail

inline constexpr auto editionNames = detail::namesOf(static_cast<AllEditions*>(nullptr));

inline constexpr bool isEditionName(std::string_view name) {
    for (const std::string_view known : editionNames) {
        if (known == name) return true;
    }
    return false;
}

// Calls f with a value of the edition of that name (f(MenuEdition{})) and
// gives what it gives; f answers every edition alike in type and gives a
// value. A name that is no edition's gets the default edition: names are
// checked where they are read.
template <class F>
auto withEdition(std::string_view name, F&& f) {
    return detail::withEditionIn(name, f, static_cast<AllEditions*>(nullptr));
}

}  // namespace editions
