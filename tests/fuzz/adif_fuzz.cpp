// The ADIF reader over any bytes fed in pieces of any size: every byte comes
// back exactly once and in order, either copied as it stands or inside a
// whole record, and every field of a record lies within the record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logs/adif_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::size_t piece = 1 + in.byte();
    const std::string log = in.rest();

    std::string back;
    std::size_t records = 0;
    logs::AdifSink sink;
    sink.copy = [&](std::string_view bytes) { back += bytes; };
    sink.record = [&](const logs::AdifRecord& record) {
        ++records;
        fuzz::expect(record.number == records, "records numbered out of order");
        fuzz::expect(record.eorStart < record.bytes.size(), "an <EOR> outside its record");
        for (const logs::AdifField& field : record.fields) {
            fuzz::expect(field.tagStart < field.dataStart && field.dataStart <= field.dataEnd &&
                             field.dataEnd <= record.bytes.size(),
                         "a field outside its record");
            (void)record.data(field);
        }
        (void)record.value("GRIDSQUARE");
        back += record.bytes;
    };
    sink.problem = [](const std::string& text) { fuzz::expect(!text.empty(), "a problem without words"); };

    logs::AdifReader reader(sink);
    for (std::size_t at = 0; at < log.size(); at += piece) reader.feed(std::string_view(log).substr(at, piece));
    reader.finish();
    fuzz::expect(reader.records() == records, "a record count that is not the records given");
    fuzz::expect(back == log, "bytes lost, doubled or moved");
    return 0;
}
