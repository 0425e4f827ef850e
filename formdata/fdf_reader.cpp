/*
 * Reads the answers of an FDF file. FdfObjects walks the tokens once, collecting numbered objects
 * until the first trailer. readFdfAnswers follows the trailer's Root to its FDF dictionary, and
 * readFields walks Fields and their Kids, joining partial names with dots. Any failure other than
 * a limit, or the not-FDF message itself, is reported as the not-FDF message.
 */
#include "formdata/fdf_reader.h"

#include <charconv>
#include <map>

#include "errors/user_message_error.h"
#include "formdata/answer_file_limits.h"
#include "pdf/read/pdf_scanner.h"
#include "pdf/read/text_string.h"

namespace quillet {

namespace {

constexpr const char* kNotFdf = "The answers file is not an FDF file that can be read.";

[[noreturn]] void notFdf() {
    throw UserMessageError(ErrorKind::damaged, kNotFdf);
}

// Accepts only a whole, non-negative decimal token; "12a", "-1", an empty token and no token all
// give nothing.
std::optional<int64_t> integerOf(std::optional<std::string_view> token) {
    int64_t value = 0;
    if (!token || token->empty()) return std::nullopt;
    auto result = std::from_chars(token->data(), token->data() + token->size(), value);
    if (result.ec != std::errc() || result.ptr != token->data() + token->size() || value < 0)
        return std::nullopt;
    return value;
}

// The indirect objects and the trailer, read in the order they stand; a
// stream's data is stepped over.
class FdfObjects {
public:
    // An xref section is skipped by jumping to the next "trailer" text, and reading stops at the
    // first trailer, so later objects are never read. The generation number must be an integer but
    // is not kept. A repeated object number replaces the earlier object.
    explicit FdfObjects(std::string_view bytes) : scanner_(bytes) {
        while (auto token = scanner_.nextToken()) {
            if (*token == "xref") {
                const size_t trailer = bytes.find("trailer", scanner_.position());
                if (trailer == std::string_view::npos) notFdf();
                scanner_.setPosition(trailer);
                continue;
            }
            if (*token == "trailer") {
                trailer_ = asShared<PdfDict>(scanner_.parseValue());
                return;
            }
            auto number = integerOf(token);
            if (!number || !integerOf(scanner_.nextToken()) || scanner_.nextToken() != "obj") notFdf();
            if (objects_.size() >= kMaxAnswersInFile) tooLarge();
            objects_[*number] = scanner_.parseValue();
            skipStreamAndEnd(bytes);
        }
    }

    // Resolves one level only: a non-reference is returned as it is, and a reference to an object
    // that was not read gives nullptr.
    PdfObjectPtr resolve(const PdfObjectPtr& value) const {
        auto* ref = as<PdfRef>(value);
        if (!ref) return value;
        auto found = objects_.find(ref->number);
        return found == objects_.end() ? nullptr : found->second;
    }

    const std::shared_ptr<PdfDict>& trailer() const { return trailer_; }

    [[noreturn]] static void tooLarge() {
        throw UserMessageError(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
    }

private:
    // Stream data is stepped over by searching for the text "endstream" (9 bytes), not by using
    // the stream's length; endobj must follow either way.
    void skipStreamAndEnd(std::string_view bytes) {
        auto next = scanner_.nextToken();
        if (next == "stream") {
            const size_t end = bytes.find("endstream", scanner_.position());
            if (end == std::string_view::npos) notFdf();
            scanner_.setPosition(end + 9);
            next = scanner_.nextToken();
        }
        if (next != "endobj") notFdf();
    }

    PdfScanner scanner_;
    std::map<int64_t, PdfObjectPtr> objects_;
    std::shared_ptr<PdfDict> trailer_;
};

// An array answers with its first item, and an empty array gives empty text. Strings and names
// give text; a number or a dictionary gives nothing, so the field adds no answer.
std::optional<std::string> valueText(const FdfObjects& objects, PdfObjectPtr value) {
    value = objects.resolve(value);
    if (auto* array = as<PdfArray>(value)) {
        if (array->items.empty()) return std::string();
        value = objects.resolve(array->items.front());
    }
    if (as<PdfString>(value) || as<PdfName>(value)) return textOf(value);
    return std::nullopt;
}

// Example: parent "a" and part "b" give "a.b". Kids are walked even when the field itself has a
// value. namesState is true only when V resolves directly to a name, so an array of names counts
// as not naming a state.
void readFields(const FdfObjects& objects, const PdfObjectPtr& list, const std::string& parent, int depth,
                GivenAnswers& answers) {
    auto* fields = as<PdfArray>(objects.resolve(list));
    if (!fields) return;
    if (depth > kMaxAnswerNesting)
        throw UserMessageError(ErrorKind::beyondLimits, "The answers file nests its fields too deeply.");
    for (const PdfObjectPtr& item : fields->items) {
        auto* field = as<PdfDict>(objects.resolve(item));
        if (!field) continue;
        const std::string part = textOf(objects.resolve(field->get("T")));
        const std::string name = parent.empty() ? part : parent + "." + part;
        if (auto value = valueText(objects, field->get("V"))) {
            if (answers.size() >= kMaxAnswersInFile) FdfObjects::tooLarge();
            answers.push_back({name, *value, as<PdfName>(objects.resolve(field->get("V"))) != nullptr});
        }
        readFields(objects, field->get("Kids"), name, depth + 1, answers);
    }
}

}  // namespace

GivenAnswers readFdfAnswers(std::string_view bytes) {
    if (bytes.size() > kMaxAnswerFileBytes) FdfObjects::tooLarge();
    // The header must start within the first 1024 bytes; parsing begins at it, so anything before
    // it is ignored.
    const size_t header = bytes.substr(0, 1024).find("%FDF-");
    if (header == std::string_view::npos) notFdf();
    GivenAnswers answers;
    try {
        const FdfObjects objects(bytes.substr(header));
        auto* catalog =
            objects.trailer() ? as<PdfDict>(objects.resolve(objects.trailer()->get("Root"))) : nullptr;
        auto* fdf = catalog ? as<PdfDict>(objects.resolve(catalog->get("FDF"))) : nullptr;
        if (!fdf) notFdf();
        readFields(objects, fdf->get("Fields"), std::string(), 0, answers);
    } catch (const UserMessageError& error) {
        // Limits and the not-FDF message are rethrown as they are; any other UserMessageError or
        // std::exception from parsing becomes the not-FDF message.
        if (error.kind() == ErrorKind::beyondLimits || error.message() == kNotFdf) throw;
        notFdf();
    } catch (const std::exception&) {
        notFdf();
    }
    return answers;
}

}  // namespace quillet
