// The reports are keyed on the edition, not on its number type: a third
// edition that computes in double, as the panel edition does, is a type of
// its own that they take. (Its explicit instantiations come with its entry
// in editions/edition_registry.hpp.)
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "editions/edition.hpp"
#include "tools/qthcalc/call_report.hpp"
#include "tools/qthcalc/location_report.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace {

struct WidePanelEdition : editions::PanelEdition {
    static constexpr std::string_view name = "wide";
};

using qthcalc::CallReport;
using qthcalc::LocationReport;
using qthcalc::Options;
using qthcalc::PathReport;

static_assert(editions::Edition<WidePanelEdition>);
static_assert(std::is_same_v<PathReport<WidePanelEdition>::R, double>);
static_assert(std::is_same_v<LocationReport<WidePanelEdition>::R, double>);
static_assert(!std::is_same_v<PathReport<WidePanelEdition>, PathReport<editions::PanelEdition>>,
              "two editions in double are two report types");
static_assert(
    std::is_same_v<decltype(qthcalc::computePath<WidePanelEdition>("", "", 0, 0)), PathReport<WidePanelEdition>>);
static_assert(std::is_same_v<decltype(qthcalc::pathText(std::declval<const PathReport<WidePanelEdition>&>(),
                                                        std::declval<const Options&>())),
                             std::string>);
static_assert(std::is_same_v<decltype(qthcalc::appendCall(std::declval<std::string&>(),
                                                          std::declval<const CallReport<WidePanelEdition>&>(),
                                                          std::declval<const Options&>())),
                             void>);

}  // namespace
