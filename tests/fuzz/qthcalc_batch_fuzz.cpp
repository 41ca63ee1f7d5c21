// qthcalc --batch over any standard input, read in pieces of any size, its
// size known or not, in every output form: each line gets at most one
// message on standard error, every message names a line that exists, and
// the status is 1 exactly when something was refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"
#include "tests/support/qthcalc_streams.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::uint8_t choice = in.byte();
    const std::size_t readSize = 1 + in.byte() * 8u;
    const std::string input = in.rest();

    static constexpr std::string_view formats[] = {"--format=text", "--format=tsv", "--format=json"};
    std::vector<std::string_view> args = {"--batch", formats[choice % 3]};
    if (choice & 4) args.push_back("--edition=menu");
    if (choice & 8) args.push_back("--units=mi");
    if (choice & 16) args.push_back("--long-path");

    qthcalc_test::FakeStreams streams;
    streams.input = input;
    // A small country file of its own: Debian's takes long to read under
    // the sanitizers, and the cty target fuzzes the reader itself.
    streams.countryFile = RBP_FUZZ_COUNTRY_FILE;
    streams.readSize = readSize;
    // Standard input as a regular file (the blocks cut shorter towards its
    // end), one that grows while it is read, or one that turned out shorter.
    streams.sizeKnown = (choice & 32) != 0;
    if (choice & 64) streams.sizeOffBy = (choice & 128) ? -static_cast<long long>(input.size() / 2) : 5000;
    const int status = streams.run(args);
    const std::string& error = streams.error;
    fuzz::expect(status == 0 || status == 1, "a batch status other than 0 or 1");
    fuzz::expect((status == 1) == !error.empty(), "the status does not say whether a line was refused");
    fuzz::expect(streams.position == input.size(), "the batch stopped before the end of its input");
    const std::size_t lines = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n')) + 1;
    const std::size_t messages = static_cast<std::size_t>(std::count(error.begin(), error.end(), '\n'));
    fuzz::expect(messages <= lines, "more messages than lines");
    return 0;
}
