// The number texts of both editions beside std::to_chars of the same value:
// the azimuth field "###.#", the QRB plain number and a whole number, over
// the values of the random pairs; and shortestText, the tables' text of a
// real, which writes std::to_chars's bytes, also of the whole kilometres the
// batch prints. The append forms write into one reserved
// buffer, as qthcalc's reports do.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "editions/edition.hpp"
#include "editions/number_format.hpp"
#include "editions/shortest_text.hpp"
#include "geometry/great_circle.hpp"
#include "geometry/locator.hpp"
#include "pairs.hpp"

namespace {

enum class Rule { field, plain, whole, toChars, shortest };

enum class Values { azimuth, qrb, wholeQrb };

template <class R>
std::vector<R> pathValues(Values kind) {
    std::vector<R> values;
    for (const auto& [own, correspondent] : benchmarks::locatorPairs()) {
        const auto path = geometry::solvePath(geometry::stationAt<R>(own), geometry::stationAt<R>(correspondent));
        values.push_back(kind == Values::azimuth ? path.ownAzimuth
                         : kind == Values::qrb   ? path.qrbKm
                                                 : std::round(path.qrbKm));
    }
    return values;
}

template <class E, Rule rule>
void numberText(benchmark::State& state, Values kind) {
    using R = typename E::Real;
    const std::vector<R> values = pathValues<R>(kind);
    constexpr int digits = E::digits;
    std::string out;
    out.reserve(1 << 16);
    std::size_t i = 0;
    for (auto _ : state) {
        const R value = values[i++ % values.size()];
        if (out.size() > (1 << 15)) out.clear();
        if constexpr (rule == Rule::field) editions::appendFieldText(out, value, "###.#", digits);
        if constexpr (rule == Rule::plain) editions::appendPlainNumberText(out, value, digits);
        if constexpr (rule == Rule::whole) editions::appendWholeNumberText(out, value);
        if constexpr (rule == Rule::toChars) {
            char text[32];
            const auto result = std::to_chars(text, text + sizeof text, value);
            out.append(text, result.ptr);
        }
        if constexpr (rule == Rule::shortest) {
            char text[64];
            const auto result = editions::shortestText(text, text + sizeof text, value);
            out.append(text, result.ptr);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The values of 2^17 random pairs (more than the branch predictor learns
// in the turns of a benchmark's loop, as in a batch, where no value comes
// twice).
template <class R>
std::vector<R> manyPathValues(Values kind) {
    std::mt19937 random(20261226u);
    std::vector<R> values;
    for (int i = 0; i < (1 << 17); ++i) {
        const std::string own = benchmarks::randomLocator(random);
        const std::string correspondent = benchmarks::randomLocator(random);
        const auto path = geometry::solvePath(geometry::stationAt<R>(own), geometry::stationAt<R>(correspondent));
        values.push_back(kind == Values::azimuth ? path.ownAzimuth
                         : kind == Values::qrb   ? path.qrbKm
                                                 : std::round(path.qrbKm));
    }
    return values;
}

// std::to_chars and shortestText alone, over all values in turn, each text
// written into the same buffer: what a value costs them without the
// string a row is appended to.
template <class E, Rule rule>
void intoBuffer(benchmark::State& state, Values kind) {
    using R = typename E::Real;
    static const std::vector<R> sets[] = {manyPathValues<R>(Values::azimuth), manyPathValues<R>(Values::qrb),
                                          manyPathValues<R>(Values::wholeQrb)};
    const std::vector<R>& values = sets[static_cast<int>(kind)];
    char text[64];
    for (auto _ : state) {
        for (const R value : values) {
            std::to_chars_result result{};
            if constexpr (rule == Rule::toChars) result = std::to_chars(text, text + sizeof text, value);
            if constexpr (rule == Rule::shortest) result = editions::shortestText(text, text + sizeof text, value);
            benchmark::DoNotOptimize(result.ptr);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

template <class E, Rule rule>
void registerBufferRow(const char* name, const char* edition, Values kind) {
    const char* const kindName = kind == Values::azimuth ? "/azimuth" : kind == Values::qrb ? "/qrb" : "/qrb_whole";
    benchmark::RegisterBenchmark((std::string(name) + "_buffer/" + edition + kindName).c_str(),
                                 [kind](benchmark::State& s) { intoBuffer<E, rule>(s, kind); });
}

template <class E, Rule rule>
void registerRow(const char* name, const char* edition, Values kind) {
    const char* const kindName = kind == Values::azimuth ? "/azimuth" : kind == Values::qrb ? "/qrb" : "/qrb_whole";
    benchmark::RegisterBenchmark((std::string(name) + "/" + edition + kindName).c_str(),
                                 [kind](benchmark::State& s) { numberText<E, rule>(s, kind); });
}

template <class E>
void registerEdition(const char* edition) {
    registerRow<E, Rule::toChars>("to_chars", edition, Values::azimuth);
    registerRow<E, Rule::shortest>("shortestText", edition, Values::azimuth);
    registerRow<E, Rule::field>("appendFieldText_###.#", edition, Values::azimuth);
    registerRow<E, Rule::plain>("appendPlainNumberText", edition, Values::azimuth);
    registerRow<E, Rule::toChars>("to_chars", edition, Values::qrb);
    registerRow<E, Rule::shortest>("shortestText", edition, Values::qrb);
    registerRow<E, Rule::plain>("appendPlainNumberText", edition, Values::qrb);
    registerRow<E, Rule::whole>("appendWholeNumberText", edition, Values::qrb);
    // The batch's distances, whole kilometres.
    registerRow<E, Rule::toChars>("to_chars", edition, Values::wholeQrb);
    registerRow<E, Rule::shortest>("shortestText", edition, Values::wholeQrb);
    for (const Values kind : {Values::azimuth, Values::qrb, Values::wholeQrb}) {
        registerBufferRow<E, Rule::toChars>("to_chars", edition, kind);
        registerBufferRow<E, Rule::shortest>("shortestText", edition, kind);
    }
}

const bool registered = [] {
    registerEdition<editions::MenuEdition>("menu_float");
    registerEdition<editions::PanelEdition>("panel_double");
    return true;
}();

}  // namespace
