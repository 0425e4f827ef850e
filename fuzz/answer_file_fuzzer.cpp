// Reads arbitrary bytes as every kind of answers file: FDF, XFDF, JSON, JSON
// Lines and CSV. A reader either refuses with a sentence or gives answers
// within the limits; answers read from an FDF file, written as FDF again,
// read back the same. A crash, a sanitizer report, a hang or an abort here
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

#include "errors/user_message_error.h"
#include "formdata/answer_file_limits.h"
#include "formdata/csv_rows.h"
#include "formdata/fdf_reader.h"
#include "formdata/fdf_writer.h"
#include "formdata/json_answers.h"
#include "formdata/xfdf_reader.h"

namespace {

using namespace quillet;

void check(bool condition) {
    if (!condition) std::abort();
}

template <typename Read>
void readOrRefuse(Read read) {
    try {
        read();
    } catch (const UserMessageError&) {
    }
}

// Text fields bearing the answers' names; the FDF written for them reads back as the same answers.
void checkFdfRoundTrip(const GivenAnswers& answers) {
    std::vector<FormField> fields;
    FieldAnswers byName;
    for (const GivenAnswer& answer : answers) {
        if (!byName.find(answer.name)) {
            fields.emplace_back();
            fields.back().fullName = answer.name;
        }
        byName.set(answer.name, answer.value);
    }
    std::map<std::string, std::string> before, after;
    for (const auto& [name, value] : byName.entries()) before[name] = value;
    for (const GivenAnswer& answer : readFdfAnswers(fdfOfAnswers(fields, byName)))
        after[answer.name] = answer.value;
    check(before == after);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readOrRefuse([&] {
        const GivenAnswers answers = readFdfAnswers(bytes);
        check(answers.size() <= kMaxAnswersInFile);
        checkFdfRoundTrip(answers);
    });
    readOrRefuse([&] { check(readXfdfAnswers(bytes).size() <= kMaxAnswersInFile); });
    readOrRefuse([&] { check(readJsonAnswers(bytes).size() <= kMaxAnswersInFile); });
    readOrRefuse([&] {
        for (const AnswerRow& row : readJsonLinesRows(bytes)) check(row.problem || row.number > 0);
    });
    readOrRefuse([&] {
        for (const AnswerRow& row : readCsvRows(bytes)) check(!row.problem || row.cells.empty());
    });
    return 0;
}
