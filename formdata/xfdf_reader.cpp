/*
 * Reads answers from XFDF with Qt's streaming XML reader. XfdfReader::run pulls tokens and refuses
 * a document type or an entity reference at once. start and end keep a stack of open elements in
 * step, and each entry records whether it is a field and its dotted full name. A value element
 * directly inside a field is read whole as that field's answer. Failures and limits throw
 * UserMessageError through refuse.
 */
#include "formdata/xfdf_reader.h"

#include <QXmlStreamReader>
#include <optional>
#include <vector>

#include "errors/user_message_error.h"
#include "formdata/answer_file_limits.h"

namespace quillet {

namespace {

// [[noreturn]] lets the DTD and entity cases in run end in refuse without a break.
[[noreturn]] void refuse(ErrorKind kind, const std::string& sentence) {
    throw UserMessageError(kind, sentence);
}

class XfdfReader {
public:
    explicit XfdfReader(std::string_view bytes)
        : xml_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))) {
        xml_.setEntityExpansionLimit(0);
    }

    GivenAnswers run() {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::DTD:
                    refuse(ErrorKind::unsupported,
                           "The answers file declares a document type, which XFDF files never need; it was "
                           "not read.");
                case QXmlStreamReader::EntityReference:
                    refuse(ErrorKind::unsupported, "The answers file refers to an entity; it was not read.");
                case QXmlStreamReader::StartElement:
                    start();
                    break;
                case QXmlStreamReader::EndElement:
                    end();
                    break;
                default:
                    break;
            }
        }
        // A parse error, or an input with no root element (empty, or only a prolog), is refused
        // here.
        if (xml_.hasError() || !sawRoot_)
            refuse(ErrorKind::damaged, "The answers file is not an XFDF file that can be read.");
        return std::move(answers_);
    }

private:
    // There is one entry for each open element, not only for fields, so end can pop one entry per
    // end tag. answered makes any later value elements of the same field ignored.
    struct Open {
        bool field = false;
        std::string name;  // the field's full name
        bool answered = false;
    };

    void start() {
        // The nesting limit counts every open element, not only fields.
        if (open_.size() >= static_cast<size_t>(kMaxAnswerNesting))
            refuse(ErrorKind::beyondLimits, "The answers file nests its fields too deeply.");
        const QStringView element = xml_.name();
        // The first element must be xfdf.
        if (open_.empty()) {
            if (element != u"xfdf")
                refuse(ErrorKind::damaged, "The answers file is not an XFDF file that can be read.");
            sawRoot_ = true;
        }
        Open* field = innermostField();
        // readElementText consumes the value up to its end tag, including text inside child
        // elements, so no EndElement reaches end for it. The early return pushes nothing, which
        // keeps the two stacks in step.
        if (element == u"value" && field && !field->answered) {
            field->answered = true;
            const std::string name = field->name;
            if (answers_.size() >= kMaxAnswersInFile)
                refuse(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
            answers_.push_back(
                {name, xml_.readElementText(QXmlStreamReader::IncludeChildElements).toStdString(), true});
            return;
        }
        Open entry;
        // A field counts only directly inside fields or another field: fields, then field "a",
        // then field "b" gives "a.b". A field anywhere else is pushed as a plain element. A
        // missing name attribute gives an empty part.
        if (element == u"field" && (field || parentIs(u"fields"))) {
            const std::string part = xml_.attributes().value(QStringLiteral("name")).toString().toStdString();
            entry.field = true;
            entry.name = field ? field->name + "." + part : part;
        }
        elementNames_.push_back(element.toString());
        open_.push_back(std::move(entry));
    }

    void end() {
        // Skips an end tag when nothing is open.
        if (open_.empty()) return;
        open_.pop_back();
        elementNames_.pop_back();
    }

    // Only the directly enclosing element is checked, so a field wrapped in some other element
    // does not join its outer field's name.
    Open* innermostField() { return !open_.empty() && open_.back().field ? &open_.back() : nullptr; }
    bool parentIs(QStringView name) const { return !elementNames_.empty() && elementNames_.back() == name; }

    QXmlStreamReader xml_;
    std::vector<Open> open_;
    std::vector<QString> elementNames_;
    GivenAnswers answers_;
    bool sawRoot_ = false;
};

}  // namespace

GivenAnswers readXfdfAnswers(std::string_view bytes) {
    if (bytes.size() > kMaxAnswerFileBytes)
        refuse(ErrorKind::beyondLimits, "The answers file holds more than can be read.");
    return XfdfReader(bytes).run();
}

}  // namespace quillet
