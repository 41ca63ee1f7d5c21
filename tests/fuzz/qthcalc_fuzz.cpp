// qthcalc's whole command line, and standard input for the modes that read
// it (--batch, --edi=-, --adif=-): the fuzzer's bytes are arguments cut at
// NUL bytes, a blank line, then the input, read in pieces of a size the
// first byte picks. Whatever comes, the run ends with 0, 1 or 2; a refused
// command line says why on standard error, and a status of 1 comes with
// its reason on standard error or, for an EDI log whose claims differ, in
// the report itself.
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
    const std::size_t readSize = 1 + in.byte() * 16u;
    const bool failWrites = (in.byte() & 0x0F) == 0;
    const std::string rest = in.rest();
    const std::size_t split = rest.find("\n\n");
    const std::string_view line = std::string_view(rest).substr(0, split);
    const std::string input = split == std::string::npos ? std::string() : rest.substr(split + 2);

    std::vector<std::string_view> args;
    if (!line.empty()) fuzz::splitAt(line, '\0', args);
    for (std::string_view arg : args) {
        // Never the network (the rotator) and never a path outside the
        // input: a device or a pipe could keep the run waiting.
        if (arg.substr(0, 8) == "--rotate" && arg.substr(0, 16) != "--rotate-timeout") return 0;
        if (arg.find('/') != std::string_view::npos) return 0;
        if (arg.substr(0, 5) == "--cty") return 0;
    }

    // File writes land in memory: a path could be a device or a pipe.
    qthcalc_test::FakeStreams streams;
    streams.input = input;
    // A small country file of its own: Debian's takes long to read under
    // the sanitizers, and the cty target fuzzes the reader itself.
    streams.countryFile = RBP_FUZZ_COUNTRY_FILE;
    streams.readSize = readSize;
    streams.failWrites = failWrites;
    const int status = streams.run(args);
    const std::string& output = streams.output;
    const std::string& error = streams.error;
    fuzz::expect(status >= 0 && status <= 2, "an exit status other than 0, 1 or 2");
    if (status == 2) fuzz::expect(!error.empty(), "a refusal without a word on standard error");
    if (status == 1) fuzz::expect(!error.empty() || !output.empty(), "a failure without a word");
    return 0;
}
