#include "tools/qthcalc/batch.hpp"

#include <mutex>
#include <string_view>

#include "tools/qthcalc/batch_blocks.hpp"
#include "tools/qthcalc/batch_pipeline.hpp"
#include "tools/qthcalc/call_input.hpp"
#include "tools/qthcalc/call_report.hpp"
#include "tools/qthcalc/cpu_count.hpp"
#include "tools/qthcalc/input_lines.hpp"
#include "tools/qthcalc/output_text.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace qthcalc {

namespace {

// A line whose correspondent is a call: the path to its entity, or why
// there is none.
template <class E>
std::string appendCallFormatted(std::string& out, const PairLine& pair, const cty::CountryFile* file,
                                const Options& options) {
    if (file == nullptr) return "no country file for the call " + quoted(pair.call);
    const Parsed<cty::CallEntity> entity = entityOfCall(*file, pair.call);
    if (!entity.ok) return "correspondent " + entity.error;
    if (options.format == Format::text) out += '\n';
    appendCall(out, computeCallPath<E>(pair.own.view(), entity.value), options);
    return {};
}

// The country file of the run, read by the first worker that meets a call;
// a worker that meets one meanwhile waits for that read. The readers of
// standard input never look for calls: that would parse every line twice,
// once on the one thread that every block passes through.
class SharedCountryFile {
public:
    SharedCountryFile(const Options& options, Io& io) : source_(options, io) {}

    // The file; nullptr when it cannot be read (error() then says why).
    const cty::CountryFile* file() {
        std::call_once(once_, [this] { file_ = source_.file(); });
        return file_;
    }
    // Only after file() has returned on this thread.
    const std::string& error() const { return source_.error(); }

private:
    CountryFileSource source_;
    std::once_flag once_;
    const cty::CountryFile* file_ = nullptr;
};

// Every line of the block, its results formatted straight into the
// block's output and its refusals into the block's messages, in the
// edition E (chosen once a block, not once a line).
template <class E>
void computeLines(const Options& options, SharedCountryFile& countryFile, BatchBlock& block) {
    const std::string_view input = block.input;
    PathRows rows(options);
    long lineNumber = block.firstLine;
    for (std::size_t start = 0; start < input.size(); ++lineNumber) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view text = input.substr(start, end - start);
        start = end + 1;
        const PairLine pair = parsePairLine(text, text.size() > maxBatchLineBytes);
        if (!pair.error.empty()) {
            block.errors += lineRefusedMessage(lineNumber, pair.error);
            block.refused = true;
            continue;
        }
        if (pair.skipped) continue;
        if (pair.correspondentIsCall) {
            block.namesCall = true;
            const std::string why = appendCallFormatted<E>(block.output, pair, countryFile.file(), options);
            if (!why.empty()) {
                block.errors += lineRefusedMessage(lineNumber, why);
                block.refused = true;
            }
            continue;
        }
        // Text results are set apart by an empty line: every one starts
        // with it, and the writer leaves out the very first.
        if (options.format == Format::text) block.output += '\n';
        rows.append(block.output, computePath<E>(pair.own.view(), pair.correspondent.view(), pair.ownAltitudeM,
                                                 pair.correspondentAltitudeM));
    }
}

void computeBlock(const Options& options, SharedCountryFile& countryFile, BatchBlock& block) {
    block.output.clear();
    block.errors.clear();
    block.refused = false;
    block.namesCall = false;
    editions::withEdition(options.edition, [&](auto edition) {
        computeLines<decltype(edition)>(options, countryFile, block);
        return true;
    });
}

int workerCount(const Options& options) { return options.jobs > 0 ? options.jobs : usableCpuCount(); }

}  // namespace

int runBatch(const Options& options, Io& io) {
    std::string header;
    appendPathHeader(header, options);
    if (!header.empty() && !io.writeOutput(header)) {
        io.writeError(outputFailedMessage(io));
        return 1;
    }
    BlockReader reader(io);
    bool refused = false;
    bool anyOutput = false;
    // A missing country file is told once, just before the messages of the
    // first block that names a call, as reading the lines one at a time
    // would tell it (later blocks may have met the call first).
    SharedCountryFile countryFile(options, io);
    bool failureSaid = false;
    BatchStages stages;
    stages.read = [&reader](BatchBlock& block, bool& shortRead) { return reader.next(block, shortRead); };
    stages.compute = [&options, &countryFile](BatchBlock& block) { computeBlock(options, countryFile, block); };
    stages.awaitInput = io.awaitInput;
    stages.write = [&](const BatchBlock& block) {
        if (!failureSaid && block.namesCall && countryFile.file() == nullptr) {
            failureSaid = true;
            io.writeError("qthcalc: " + countryFile.error() + "\n");
        }
        if (!block.errors.empty()) io.writeError(block.errors);
        refused = refused || block.refused;
        if (block.output.empty()) return true;
        std::string_view output = block.output;
        if (options.format == Format::text && !anyOutput) output.remove_prefix(1);
        anyOutput = true;
        return io.writeOutput(output);
    };
    const int workers = workerCount(options);
    reader.planFor(io.inputBytesLeft ? io.inputBytesLeft() : -1, workers);
    const auto startAtOnce = static_cast<int>(reader.blocksAhead(workers));
    switch (runBatchPipeline(stages, workers, startAtOnce)) {
        case BatchEnd::writeError: io.writeError(outputFailedMessage(io)); return 1;
        case BatchEnd::readError: io.writeError(unreadableInputMessage(reader.linesRead())); return 1;
        case BatchEnd::end: break;
    }
    return refused ? 1 : 0;
}

}  // namespace qthcalc
