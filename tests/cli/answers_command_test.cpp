// Form answers in and out of files as a user runs quillet: info --answers,
// export to JSON, FDF and XFDF, sign --answers from them and from files
// other programs write, batches of rows; judged by qpdf and poppler.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <map>
#include <set>

#include "pdf_builder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Where the command under test and the folder of real forms lie; the real forms may be missing,
// and the test that uses them then skips.
const fs::path kQuillet = QUILLET_CLI;
const fs::path kRealForms = QUILLET_REAL_PDFS;

// A form of every kind that takes an answer: text, multiline, a MaxLen of 5,
// a check box whose state is "Yes", a combo that takes only its options,
// and "person.city", the kid of a field "person".
std::string smallForm() {
    PdfBuilder b;
    // Each widget is a 200 by 20 box at height y on page 3, carrying the given field entries; the
    // fields are stacked from 700 down to 480.
    auto widget = [](const std::string& entries, int y) {
        return "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [100 " + std::to_string(y) + " 300 " +
               std::to_string(y + 20) + "] " + entries + " >>";
    };
    // The AcroForm lists fields 10 to 15, while the page's Annots list the widgets 10 to 14 and
    // 16: field 15, person, has no widget and reaches the page only through its kid 16.
    b.object(
         1,
         "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R] "
         "/DA (/Helv 0 Tf 0 g) >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
        .object(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R "
                "14 0 R 16 0 R] >>")
        .object(10, widget("/T (name) /FT /Tx", 700))
        .object(11, widget("/T (notes) /FT /Tx /Ff 4096", 640))
        .object(12, widget("/T (code) /FT /Tx /MaxLen 5", 600))
        .object(13, widget("/T (agree) /FT /Btn /V /Off /AS /Off /AP << /N << /Yes 20 0 R /Off 21 0 R >> >>",
                           560))
        .object(14, widget("/T (fruit) /FT /Ch /Ff 131072 /Opt [(Apple) (Pear)]", 520))
        .object(15, "<< /T (person) /Kids [16 0 R] >>")
        .object(16, widget("/T (city) /FT /Tx /Parent 15 0 R", 480))
        .stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 1 1 12 12 re f")
        .stream(21, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 1 1 12 12 re S");
    return b.withXrefTable();
}

// Answers changing every field `quillet info` lists as taking one: a text of
// its own (cut to MaxLen), a button turned on or off, another option.
std::string newAnswers(const std::string& infoJson) {
    // A malformed info output gives an empty fields array and so an empty answers object.
    const auto fields =
        QJsonDocument::fromJson(QByteArray::fromStdString(infoJson)).object()["fields"].toArray();
    QJsonObject answers;
    int index = 0;
    for (const auto& item : fields) {
        const QJsonObject field = item.toObject();
        const QString kind = field["kind"].toString(), value = field["value"].toString();
        const QJsonArray options = field["options"].toArray();
        // Read-only, signature and push-button fields get no answer and use up no index.
        if (field["readOnly"].toBool() || kind == "signature" || kind == "push") continue;
        QString answer = "Answer " + QString::number(++index);
        // With a MaxLen the answer is only the index's last digits so it fits: index 12 with
        // MaxLen 1 gives "2".
        if (!field["maxLen"].isNull()) answer = QString::number(index).right(field["maxLen"].toInt());
        if (kind == "checkbox" || kind == "radio" || kind == "combo" || kind == "list") {
            if (options.isEmpty()) continue;
            // The last option unless it is already the value, then the first; with two or more
            // distinct options the answer therefore differs from the current value.
            answer =
                options.last().toString() == value ? options.first().toString() : options.last().toString();
            // A check box holding any value is answered "Off" instead, overriding the option
            // picked above.
            if (kind == "checkbox" && !value.isEmpty()) answer = "Off";
        }
        // Keyed by the full name as info reports it; a repeated name keeps its last answer.
        answers[field["name"].toString()] = answer;
    }
    return QJsonDocument(answers).toJson().toStdString();
}

// Each test gets a fresh fixture with its own temporary folder holding form.pdf, and helpers that
// run quillet and read the results back through qpdf and poppler.
class Answers : public ::testing::Test {
protected:
    void SetUp() override {
        // Both tools judge the results, so without either the suite skips rather than fails.
        if (runCommand("qpdf --version").exitCode != 0 || runCommand("pdftotext -v").exitCode != 0)
            GTEST_SKIP() << "qpdf and poppler-utils are installed by scripts/setup.sh";
        writeFile(folder_ / "form.pdf", smallForm());
    }

    CommandResult quillet(const std::string& arguments) {
        return runCommand(quoted(kQuillet) + " " + arguments);
    }

    std::string at(const std::string& name) { return quoted(folder_ / name); }

    // Field name to value as qpdf reads them; a name given by several widgets once.
    std::map<std::string, std::string> values(const fs::path& file) {
        // Only the acroform key is asked for; qpdf reports text values with a "u:" prefix and
        // button states as names with their slash.
        const std::string json = runCommand("qpdf --json --json-key=acroform " + quoted(file), false).output;
        std::map<std::string, std::string> result;
        const auto fields = QJsonDocument::fromJson(QByteArray::fromStdString(json))
                                .object()["acroform"]
                                .toObject()["fields"]
                                .toArray();
        for (const auto& field : fields)
            result[field.toObject()["fullname"].toString().toStdString()] =
                field.toObject()["value"].toString().toStdString();
        return result;
    }

    std::string pageText(const fs::path& file) {
        // poppler's text of every page, read from standard output; comparing it checks the drawn
        // appearances, not only the stored values.
        return runCommand("pdftotext -enc UTF-8 " + quoted(file) + " -", false).output;
    }

    TemporaryFolder folder_{"quillet-answers"};
};

}  // namespace

TEST_F(Answers, AnswerTakesBackslashNAsALineBreakInMultilineFields) {
    // The C++ escape leaves a backslash and an n inside the shell's single quotes, so quillet
    // receives those two characters rather than a line break and must turn them into one itself.
    ASSERT_EQ(quillet("sign " + at("form.pdf") + " -o " + at("out.pdf") +
                      " --answer 'notes=one\\ntwo' --answer 'name=Ann\\nLee'")
                  .exitCode,
              0);
    const auto filled = values(folder_ / "out.pdf");
    // notes has the multiline flag in smallForm, so its value keeps the break.
    EXPECT_EQ(filled.at("notes"), "u:one\ntwo");
    EXPECT_EQ(filled.at("name"), "u:Ann Lee");  // one line: the break becomes a space
}

TEST_F(Answers, ExportedAnswersFillAFreshCopyTheSameInEveryFormat) {
    // The answers carry characters that XML and PDF strings must escape, a line break, a code
    // exactly at its MaxLen of 5, a check box, a combo option and a kid field.
    ASSERT_EQ(quillet("sign " + at("form.pdf") + " -o " + at("filled.pdf") +
                      " --answer 'name=Jos\xC3\xA9 <&>' --answer 'notes=a (b)\\nc' --answer code=12345"
                      " --answer agree=Yes --answer fruit=Pear --answer person.city=Paris")
                  .exitCode,
              0);
    // One compact JSON line in the form's field order, with the line break written back as \n.
    const CommandResult info = quillet("info " + at("filled.pdf") + " --answers");
    EXPECT_EQ(info.output,
              "{\"name\":\"Jos\xC3\xA9 <&>\",\"notes\":\"a (b)\\nc\",\"code\":\"12345\",\"agree\":\"Yes\","
              "\"fruit\":\"Pear\",\"person.city\":\"Paris\"}\n");
    const auto filled = values(folder_ / "filled.pdf");
    // Each format must round-trip: export from the filled form, import into a fresh copy of
    // form.pdf, and match both qpdf's values and poppler's page text.
    for (const std::string format : {"json", "fdf", "xfdf"}) {
        SCOPED_TRACE(format);
        const std::string file = "answers." + format, copy = "copy-" + format + ".pdf";
        ASSERT_EQ(quillet("export " + at("filled.pdf") + " -o " + at(file)).exitCode, 0);
        const CommandResult imported =
            quillet("sign " + at("form.pdf") + " -o " + at(copy) + " --answers " + at(file));
        ASSERT_EQ(imported.exitCode, 0) << imported.output;
        EXPECT_EQ(values(folder_ / copy), filled);
        EXPECT_EQ(pageText(folder_ / copy), pageText(folder_ / "filled.pdf"));
    }
    // An export to an extension other than the three formats must fail.
    EXPECT_NE(quillet("export " + at("filled.pdf") + " -o " + at("answers.txt")).exitCode, 0);
}

TEST_F(Answers, ReadsFilesOtherProgramsWriteWarnsOfUnknownNamesAndLetsAnswerOverride) {
    // As the formats' published examples write them: nested fields, a button
    // by its state name, an answer for a field the form does not have.
    writeFile(
        folder_ / "given.fdf",
        "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [ << /T (person) /Kids [ << /T (city) /V (Lyon) >> ] >>\n"
        "<< /T (agree) /V /Yes >> << /T (name) /V (From FDF) >> << /T (Phone) /V (555) >> ] >> >>\n"
        "endobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
    // The same answers in XFDF, nested by name; both files give person.city, agree and name, plus
    // Phone, which form.pdf lacks.
    writeFile(
        folder_ / "given.xfdf",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" "
        "xml:space=\"preserve\"><fields><field name=\"person\"><field name=\"city\"><value>Lyon</value>"
        "</field></field><field name=\"agree\"><value>Yes</value></field><field name=\"name\"><value>From "
        "FDF</value></field><field name=\"Phone\"><value>555</value></field></fields></xfdf>\n");
    for (const std::string file : {"given.fdf", "given.xfdf"}) {
        SCOPED_TRACE(file);
        // The single --answer must override the file's answer for name.
        const CommandResult result = quillet("sign " + at("form.pdf") + " -o " + at(file + ".pdf") +
                                             " --answers " + at(file) + " --answer 'name=Given here'");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // An unknown name only warns: the command still succeeds and every other answer is filled.
        EXPECT_NE(result.output.find("The form has no field named \"Phone\"; its answer was left out."),
                  std::string::npos)
            << result.output;
        const auto filled = values(folder_ / (file + ".pdf"));
        EXPECT_EQ(filled.at("person.city"), "u:Lyon");
        // A button's answer is its state name, which qpdf shows with the slash.
        EXPECT_EQ(filled.at("agree"), "/Yes");
        EXPECT_EQ(filled.at("name"), "u:Given here");
        EXPECT_TRUE(passesQpdfCheck(folder_ / (file + ".pdf")));
    }
}

TEST_F(Answers, RefusesBadAnswersAndHostileFilesWritingNothing) {
    // A chain of entities: l0 is "lol" and each of l1 to l10 holds ten references to the one
    // before, so &l10; would expand to 10^10 copies, 3×10^10 characters; quillet must refuse at
    // the document type declaration itself.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE xfdf [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i <= 10; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">\n";
    }
    writeFile(
        folder_ / "laughs.xfdf",
        laughs + "]>\n<xfdf><fields><field name=\"name\"><value>&l10;</value></field></fields></xfdf>\n");
    // An entity naming an outside file meets the same refusal, so its contents never reach an
    // answer.
    writeFile(folder_ / "external.xfdf",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE xfdf [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
              "<xfdf><fields><field name=\"name\"><value>&e;</value></field></fields></xfdf>\n");
    // A valid answer beside an invalid one: the whole file is refused and nothing is written.
    writeFile(folder_ / "maybe.json", "{\"name\":\"fine\",\"agree\":\"maybe\"}");
    writeFile(folder_ / "fruit.json", "{\"fruit\":\"Plum\"}");
    // Six characters against a MaxLen of 5 are refused, not cut.
    writeFile(folder_ / "long.json", "{\"code\":\"123456\"}");
    // The right extension with content that is not FDF.
    writeFile(folder_ / "not.fdf", "%PDF-1.4\nnot an FDF file\n");
    // missing.json is never written, and answers.pdf ends in an extension no answers format uses;
    // each sentence need only appear somewhere in the output.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"laughs.xfdf", "The answers file declares a document type"},
        {"external.xfdf", "The answers file declares a document type"},
        {"maybe.json", "\"maybe\" is not an option of \"agree\"."},
        {"fruit.json", "\"Plum\" is not an option of \"fruit\"."},
        {"long.json", "\"code\" allows at most 5 characters."},
        {"not.fdf", "The answers file is not an FDF file that can be read."},
        {"missing.json", "The answers file could not be read."},
        {"answers.pdf", "The answers file must end in"},
    };
    for (const auto& [file, sentence] : cases) {
        const CommandResult result =
            quillet("sign " + at("form.pdf") + " -o " + at("out.pdf") + " --answers " + at(file));
        // Exit code 1 in particular, and no out.pdf; every case shares that path, so a file left
        // by one would also fail each later case.
        EXPECT_EQ(result.exitCode, 1) << file;
        EXPECT_NE(result.output.find(sentence), std::string::npos) << file << ": " << result.output;
        EXPECT_FALSE(fs::exists(folder_ / "out.pdf")) << file;
    }
}

TEST_F(Answers, RealFormsTravelThroughEveryFormatUnchanged) {
    if (!fs::exists(kRealForms)) GTEST_SKIP() << "no real forms at " << kRealForms;
    for (const std::string form : {"create_form", "fancy_fields", "fill_form", "sample_form",
                                   "form_to_flatten", "with_combed_fields"}) {
        SCOPED_TRACE(form);
        const fs::path original = kRealForms / (form + ".pdf");
        // The answers come from info's own listing of each real form, so they change the fields it
        // lists as taking one.
        writeFile(folder_ / "new.json", newAnswers(quillet("info " + quoted(original)).output));
        const fs::path filled = folder_ / (form + "-filled.pdf");
        const CommandResult fill =
            quillet("sign " + quoted(original) + " -o " + quoted(filled) + " --answers " + at("new.json"));
        ASSERT_EQ(fill.exitCode, 0) << fill.output;
        // The fill must change something, or the round trips below would compare a form with
        // itself and prove nothing.
        ASSERT_NE(values(filled), values(original));
        for (const std::string format : {"json", "fdf", "xfdf"}) {
            SCOPED_TRACE(format);
            const std::string file = form + "." + format, copy = form + "-" + format + ".pdf";
            // Exports and copies go into the temporary folder; the real forms are only read.
            ASSERT_EQ(quillet("export " + quoted(filled) + " -o " + at(file)).exitCode, 0);
            const CommandResult result =
                quillet("sign " + quoted(original) + " -o " + at(copy) + " --answers " + at(file));
            ASSERT_EQ(result.exitCode, 0) << result.output;
            // Each copy is compared with the filled form rather than with the answers file, so a
            // loss in either export or import shows.
            EXPECT_EQ(values(folder_ / copy), values(filled));
            EXPECT_EQ(pageText(folder_ / copy), pageText(filled));
        }
    }
}
