#include "tools/qthcalc/batch.hpp"

#include <atomic>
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

template <class E>
void appendFormatted(std::string& out, const PairLine& pair, const Options& options) {
    const PathReport<E> report =
        computePath<E>(pair.own, pair.correspondent, pair.ownAltitudeM, pair.correspondentAltitudeM);
    // Text results are set apart by an empty line: every one starts with
    // it, and the writer leaves out the very first.
    if (options.format == Format::text) out += '\n';
    appendPath(out, report, options);
}

// A line whose correspondent is a call: the path to its entity, or why
// there is none.
template <class E>
std::string appendCallFormatted(std::string& out, const PairLine& pair, const cty::CountryFile* file,
                                const Options& options) {
    if (file == nullptr) return "no country file for the call " + quoted(pair.correspondent);
    const Parsed<cty::CallEntity> entity = entityOfCall(*file, pair.correspondent);
    if (!entity.ok) return "correspondent " + entity.error;
    if (options.format == Format::text) out += '\n';
    appendCall(out, computeCallPath<E>(pair.own, entity.value), options);
    return {};
}

// Every line of the block, its results formatted straight into the
// block's output and its refusals into the block's messages. file is the
// country file, read before the first block that names a call.
void computeBlock(const Options& options, const cty::CountryFile* file, BatchBlock& block) {
    block.output.clear();
    block.errors.clear();
    block.refused = false;
    const std::string_view input = block.input;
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
            const std::string why = editions::withEdition(options.edition, [&](auto edition) {
                return appendCallFormatted<decltype(edition)>(block.output, pair, file, options);
            });
            if (!why.empty()) {
                block.errors += lineRefusedMessage(lineNumber, why);
                block.refused = true;
            }
            continue;
        }
        editions::withEdition(options.edition, [&](auto edition) {
            appendFormatted<decltype(edition)>(block.output, pair, options);
            return true;
        });
    }
}

// Whether a line of the block names a call as its correspondent.
bool namesACall(std::string_view input) {
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view text = input.substr(start, end - start);
        start = end + 1;
        if (parsePairLine(text, text.size() > maxBatchLineBytes).correspondentIsCall) return true;
    }
    return false;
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
    // The country file is read by the reading stage, once, before it hands
    // on the first block that names a call; the computing stages see it
    // through the atomic, the writing stage says that it is missing just
    // before the messages of that block, as reading them one at a time
    // would (it may still be writing earlier blocks when the file fails).
    CountryFileSource source(options, io);
    bool countryFileTried = false;
    std::atomic<const cty::CountryFile*> countryFile{nullptr};
    std::atomic<long> countryFileFailedAt{-1};  // the block whose read found no country file
    bool failureSaid = false;
    BatchStages stages;
    stages.read = [&](BatchBlock& block, bool& shortRead) {
        const BlockReader::Status status = reader.next(block, shortRead);
        if (status == BlockReader::Status::block && !countryFileTried && namesACall(block.input)) {
            countryFileTried = true;
            if (const cty::CountryFile* file = source.file()) {
                countryFile.store(file, std::memory_order_release);
            } else {
                countryFileFailedAt.store(block.sequence, std::memory_order_release);
            }
        }
        return status;
    };
    stages.compute = [&options, &countryFile](BatchBlock& block) {
        computeBlock(options, countryFile.load(std::memory_order_acquire), block);
    };
    stages.write = [&](const BatchBlock& block) {
        const long failedAt = countryFileFailedAt.load(std::memory_order_acquire);
        if (!failureSaid && failedAt >= 0 && block.sequence >= failedAt) {
            failureSaid = true;
            io.writeError("qthcalc: " + source.error() + "\n");
        }
        if (!block.errors.empty()) io.writeError(block.errors);
        refused = refused || block.refused;
        if (block.output.empty()) return true;
        std::string_view output = block.output;
        if (options.format == Format::text && !anyOutput) output.remove_prefix(1);
        anyOutput = true;
        return io.writeOutput(output);
    };
    switch (runBatchPipeline(stages, workerCount(options))) {
        case BatchEnd::writeError: io.writeError(outputFailedMessage(io)); return 1;
        case BatchEnd::readError: io.writeError(unreadableInputMessage(reader.linesRead())); return 1;
        case BatchEnd::end: break;
    }
    return refused ? 1 : 0;
}

}  // namespace qthcalc
