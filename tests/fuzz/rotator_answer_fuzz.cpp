// The reader of rotctld's answers over any bytes: a complete answer takes
// at least one byte and no more than it was given, holds a bounded number of
// bounded lines, and a number it accepts is finite and within a million;
// bytes that cannot be an answer are refused with a reason, and an answer
// that would need more than its bound is never still waiting for bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rotator/answer.hpp"
#include "tests/fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Answers one after another, as a session reads them from its buffer.
    for (int answers = 0; answers < 8 && !bytes.empty(); ++answers) {
        const rotator::ReadResult result = rotator::readAnswer(bytes);
        if (result.status == rotator::ReadStatus::incomplete) {
            fuzz::expect(bytes.size() <= (rotator::maxAnswerLines + 1) * (rotator::maxLineLength + 2),
                         "an answer past its bound still waits for bytes");
            break;
        }
        if (result.status == rotator::ReadStatus::unreadable) {
            fuzz::expect(!result.problem.empty(), "bytes refused without a reason");
            break;
        }
        fuzz::expect(result.consumed > 0 && result.consumed <= bytes.size(), "an answer of a wrong length");
        fuzz::expect(result.answer.lines.size() <= rotator::maxAnswerLines, "too many lines in an answer");
        for (const rotator::AnswerLine& line : result.answer.lines) {
            fuzz::expect(line.label.size() + line.value.size() <= rotator::maxLineLength, "an answer line too long");
            if (const std::optional<double> number = rotator::checkedNumber(line.value))
                fuzz::expect(std::isfinite(*number) && std::fabs(*number) <= 1e6, "a number off its bounds");
        }
        (void)rotator::labelledNumber(result.answer, "Azimuth");
        (void)rotator::errorMeaning(result.answer.code);
        bytes.remove_prefix(result.consumed);
    }
    return 0;
}
