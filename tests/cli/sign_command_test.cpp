// quillet sign as a user runs it, judged by qpdf and poppler.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <filesystem>
#include <map>

#include "pdf_builder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A macro naming the quillet program, which every test starts as a separate process.
const fs::path kQuillet = QUILLET_CLI;

// A two-page form written by hand: text, multiline, comb, checkbox, combo,
// list and read-only fields, and one field written directly in Fields.
std::string handWrittenForm() {
    // Objects 1–5 are the catalog with its AcroForm, the page tree, two pages and page 1's
    // content. Page 2 is rotated 90° and has no content or widgets. Objects 10–16 are the widgets,
    // and 20 and 21 are the checkbox's on and off looks. The /Ff numbers are the PDF field flags
    // for multiline, comb, combo and read-only.
    PdfBuilder b;
    b.object(1,
             "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R "
             "16 0 R "
             "<< /T (inline) /FT /Tx /Rect [300 100 400 120] >>] /DA (/Helv 0 Tf 0 g) >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>")
        .object(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R "
                "/Annots [10 0 R 11 0 R 12 0 R 13 0 R 14 0 R 15 0 R 16 0 R] >>")
        .object(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Rotate 90 >>")
        .stream(5, "", "BT /F1 12 Tf 72 760 Td (Hand-written form) Tj ET")
        .object(10, "<< /Type /Annot /Subtype /Widget /T (name) /FT /Tx /Rect [100 700 300 720] /P 3 0 R >>")
        .object(11,
                "<< /Type /Annot /Subtype /Widget /T (notes) /FT /Tx /Ff 4096 /Rect [100 600 300 680] /P 3 0 "
                "R >>")
        .object(12,
                "<< /Type /Annot /Subtype /Widget /T (code) /FT /Tx /Ff 16777216 /MaxLen 5 /Rect [100 560 "
                "200 580] /P 3 0 R >>")
        .object(13,
                "<< /Type /Annot /Subtype /Widget /T (agree) /FT /Btn /V /Off /AS /Off /Rect [100 520 114 "
                "534] /P 3 0 R "
                "/AP << /N << /Yes 20 0 R /Off 21 0 R >> >> >>")
        .object(14,
                "<< /Type /Annot /Subtype /Widget /T (fruit) /FT /Ch /Ff 131072 /Opt [(Apple) (Pear)] /Rect "
                "[100 480 200 500] /P 3 0 R >>")
        .object(15,
                "<< /Type /Annot /Subtype /Widget /T (size) /FT /Ch /Opt [[(s) (Small)] [(l) (Large)]] /Rect "
                "[100 400 200 460] /P 3 0 R >>")
        .object(16,
                "<< /Type /Annot /Subtype /Widget /T (fixed) /FT /Tx /Ff 1 /V (As it is) /Rect [100 360 200 "
                "380] /P 3 0 R >>")
        .stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 1 1 12 12 re f")
        .stream(21, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 1 1 12 12 re S");
    // SetUp saves this as form.txt.pdf and has qpdf rewrite it into the two files the tests sign.
    return b.withXrefTable();
}

// Describes one signed file. Texts are searched with pdftotext page by page, and values are
// checked against qpdf's JSON. Locked means qpdf must list no fields at all.
struct Expected {
    std::vector<std::pair<int, std::string>> texts;  // page from 1, text found there
    std::map<std::string, std::string> values;       // field value as qpdf shows it
    bool locked = false;
};

// Fixture that builds each input file through qpdf and quillet itself, runs quillet sign through
// the shell, and inspects the results with qpdf and pdftotext.
class QuilletSign : public ::testing::Test {
protected:
    void SetUp() override {
        // Every check below relies on these tools, so the tests skip rather than fail without
        // them.
        if (runCommand("qpdf --version").exitCode != 0 || runCommand("pdftotext -v").exitCode != 0)
            GTEST_SKIP() << "qpdf and poppler-utils are installed by scripts/setup.sh";
        writeFile(folder_ / "form.txt.pdf", handWrittenForm());
        // The same form is written twice, once plainly and once with object streams, so tests can
        // sign both layouts.
        runCommand("qpdf " + quoted(folder_ / "form.txt.pdf") + " " + quoted(folder_ / "form.pdf"));
        runCommand("qpdf " + quoted(folder_ / "form.txt.pdf") + " --object-streams=generate " +
                   quoted(folder_ / "form-objstm.pdf"));
        runCommand(quoted(kQuillet) + " sample -o " + quoted(folder_ / "sample.pdf"));
        // Ink input for --ink; its second stroke holds only two numbers.
        writeFile(folder_ / "drawing.json",
                  "{\"aspect\":2,\"strokes\":[[100,500,300,200,500,800,900,400],[200,900]]}");
    }

    // Arguments are pasted in unquoted, so callers single-quote anything containing spaces, as the
    // tests do.
    CommandResult sign(const std::string& input, const std::string& output, const std::string& arguments) {
        return runCommand(quoted(kQuillet) + " sign " + quoted(folder_ / input) + " -o " +
                          quoted(folder_ / output) + " " + arguments);
    }

    // Maps each field's full name to the value string in qpdf's acroform JSON; a file without a
    // form gives an empty map.
    std::map<std::string, std::string> fieldValues(const std::string& file) {
        const std::string json =
            runCommand("qpdf --json --json-key=acroform " + quoted(folder_ / file), false).output;
        std::map<std::string, std::string> values;
        const auto fields = QJsonDocument::fromJson(QByteArray::fromStdString(json))
                                .object()["acroform"]
                                .toObject()["fields"]
                                .toArray();
        // A field with no value maps to "" through QJsonValue::toString, and a repeated full name
        // keeps the last value.
        for (const auto& field : fields)
            values[field.toObject()["fullname"].toString().toStdString()] =
                field.toObject()["value"].toString().toStdString();
        return values;
    }

    // Checks one output: it exists, passes qpdf's check, starts with the input's exact bytes,
    // shows each expected text on its page, and holds the expected field values.
    void expectSigned(const std::string& input, const std::string& output, const Expected& expected) {
        SCOPED_TRACE(input + " -> " + output);
        const fs::path out = folder_ / output;
        ASSERT_TRUE(fs::exists(out));
        EXPECT_TRUE(passesQpdfCheck(out));
        const std::string in = readFile(folder_ / input), bytes = readFile(out);
        // compare returns 0 only when the first in.size() bytes equal the input, so the signing
        // must append to the file and not rewrite it.
        EXPECT_EQ(bytes.compare(0, in.size(), in), 0) << "the input is not a prefix of the output";
        for (const auto& [page, text] : expected.texts) {
            const std::string pageText = runCommand("pdftotext -enc UTF-8 -f " + std::to_string(page) +
                                                    " -l " + std::to_string(page) + " " + quoted(out) + " -")
                                             .output;
            EXPECT_NE(pageText.find(text), std::string::npos) << "page " << page << " lacks " << text << ":\n"
                                                              << pageText;
        }
        const auto values = fieldValues(output);
        if (expected.locked) {
            // After --lock, qpdf lists no fields at all, so no values are compared.
            EXPECT_TRUE(values.empty());
        } else {
            // at() throws when an expected field is missing, failing the test. Fields left out of
            // expected.values, such as notes, are not checked.
            for (const auto& [name, value] : expected.values) EXPECT_EQ(values.at(name), value) << name;
        }
    }

    TemporaryFolder folder_{"quillet-sign"};
};

}  // namespace

// Six items (two texts, a date, a check, a cross and ink) and six answers go into each input, and
// this matches the counts in the summary line.
TEST_F(QuilletSign, SignsAndAnswersFormsOfEveryKind) {
    const std::string items =
        "--text '1:72,150:Jane Q. Public\\nSecond line' --font-size 16 --text '2:40,40:Caf\xC3\xA9 "
        "na\xC3\xAFve' "
        "--date 1:400,150:iso --check 1:72,200 --cross 2:100,100 --ink 1:300,300,120:" +
        quoted(folder_ / "drawing.json");
    const std::string answers =
        "--answer name='Jane Q. Public' --answer notes='one\\ntwo' --answer code=12 --answer agree=Yes "
        "--answer fruit=Pear --answer size=Large";
    // fixed was never answered and keeps its read-only value, while notes is not checked.
    const Expected expected{{{1, "Jane Q. Public"}, {1, "Second line"}, {2, "Caf\xC3\xA9 na\xC3\xAFve"}},
                            {{"name", "u:Jane Q. Public"},
                             {"code", "u:12"},
                             {"agree", "/Yes"},
                             {"fruit", "u:Pear"},
                             {"size", "u:Large"},
                             {"fixed", "u:As it is"}}};
    // The same steps run on the plain and the object-stream layout.
    for (const char* input : {"form.pdf", "form-objstm.pdf"}) {
        const std::string output = std::string("signed-") + input;
        CommandResult result = sign(input, output, items + " " + answers);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, "Checked after saving: 2 pages intact, 6 items placed, 6 fields saved.\n");
        expectSigned(input, output, expected);
        // A second save on top of the first: two updates in a chain.
        const std::string again = std::string("again-") + input;
        // The first signed file becomes the input here, so expectSigned also requires it to be a
        // prefix of the second. The new name replaces the old one, and every other value carries
        // over.
        result = sign(output, again, "--text '1:72,100:Witness' --answer name=Janet");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        Expected second = expected;
        second.texts.emplace_back(1, "Witness");
        second.values["name"] = "u:Janet";
        expectSigned(output, again, second);
    }
}

// Any script a shipped font writes is accepted in texts and answers, and
// info gives the answer back as UTF-8.
TEST_F(QuilletSign, TextsAndAnswersInOtherScripts) {
    const std::string arabic = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD8\xA8\xD8\xAF";  // محمد عبد
    const std::string russian = "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2\xD0\xB0";
    const std::string chinese = "\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82";  // 北京市
    CommandResult result = sign("sample.pdf", "scripts.pdf",
                                "--text '1:72,500:" + russian + "' --text '1:72,540:" + chinese +
                                    "' --answer client_name='" + arabic + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Two items are the two texts, and one field is the answer.
    EXPECT_EQ(result.output, "Checked after saving: 2 pages intact, 2 items placed, 1 field saved.\n");
    // The answer is not looked for in the page text; it is checked through info below.
    expectSigned("sample.pdf", "scripts.pdf", {{{1, russian}, {1, chinese}}, {}});
    const std::string info = runCommand(quoted(kQuillet) + " info " + quoted(folder_ / "scripts.pdf")).output;
    // The answer must appear as a quoted string in info's output.
    EXPECT_NE(info.find("\"" + arabic + "\""), std::string::npos) << info;
}

// The signed copy's bytes are copied from the input while it opens; a piped
// input is read once, by the open, and signs as the file itself does.
TEST_F(QuilletSign, APipedFileSignsAsTheFileItself) {
    const std::string arguments = "--text 1:72,150:Jane --answer name=Jane";
    ASSERT_EQ(sign("form.pdf", "direct.pdf", arguments).exitCode, 0);
    CommandResult piped =
        runCommand("cat " + quoted(folder_ / "form.pdf") + " | " + quoted(kQuillet) + " sign /dev/stdin -o " +
                   quoted(folder_ / "piped.pdf") + " " + arguments);
    ASSERT_EQ(piped.exitCode, 0) << piped.output;
    // Signing from the pipe must give the same bytes as signing the file directly.
    EXPECT_EQ(readFile(folder_ / "piped.pdf"), readFile(folder_ / "direct.pdf"));
}

TEST_F(QuilletSign, SampleSignedAndLocked) {
    const std::string answers =
        "--answer client_name='Jane Q. Public' --answer client_email=jane@example.com --answer "
        "accept_terms=Yes "
        "--date 1:330,392";
    CommandResult signedSample = sign("sample.pdf", "sample-signed.pdf", answers);
    ASSERT_EQ(signedSample.exitCode, 0) << signedSample.output;
    // The date is the one item, and the three answers are the fields saved.
    EXPECT_EQ(signedSample.output, "Checked after saving: 2 pages intact, 1 item placed, 3 fields saved.\n");
    expectSigned("sample.pdf", "sample-signed.pdf",
                 {{{1, "Jane Q. Public"}},
                  {{"client_name", "u:Jane Q. Public"},
                   {"client_email", "u:jane@example.com"},
                   {"accept_terms", "/Yes"}}});

    CommandResult locked = sign("sample.pdf", "sample-locked.pdf", answers + " --lock");
    ASSERT_EQ(locked.exitCode, 0) << locked.output;
    // The locked copy still shows the name and email as page text, although qpdf lists no fields.
    expectSigned("sample.pdf", "sample-locked.pdf",
                 {{{1, "Jane Q. Public"}, {1, "jane@example.com"}}, {}, /*locked=*/true});
    const std::string info =
        runCommand(quoted(kQuillet) + " info " + quoted(folder_ / "sample-locked.pdf")).output;
    // info on the locked copy reports an empty fields list.
    EXPECT_NE(info.find("\"fields\":[]"), std::string::npos) << info;
}

TEST_F(QuilletSign, RepairedFilesBecomeCompleteNewFiles) {
    std::string damaged = readFile(folder_ / "form.txt.pdf");
    // Cutting at the last startxref removes the way to the cross-reference table, so the file must
    // be repaired before it can be opened.
    damaged = damaged.substr(0, damaged.rfind("startxref"));  // no way to the cross-reference table
    writeFile(folder_ / "damaged.pdf", damaged);
    CommandResult result =
        sign("damaged.pdf", "repaired.pdf", "--text '1:72,150:Repaired' --answer name=Jane");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string bytes = readFile(folder_ / "repaired.pdf");
    // The output starts with a fresh header, so a repaired input is written out whole rather than
    // updated.
    EXPECT_EQ(bytes.rfind("%PDF-1.7\n", 0), 0u);
    EXPECT_TRUE(passesQpdfCheck(folder_ / "repaired.pdf"));
    EXPECT_NE(runCommand("pdftotext " + quoted(folder_ / "repaired.pdf") + " -").output.find("Repaired"),
              std::string::npos);
    EXPECT_EQ(fieldValues("repaired.pdf").at("name"), "u:Jane");
}

TEST_F(QuilletSign, ProtectedFiles) {
    const auto encrypt = [&](const std::string& name, const std::string& options) {
        runCommand("qpdf " + quoted(folder_ / "form.pdf") + " --encrypt " + options + " -- " +
                   quoted(folder_ / name));
    };
    // These are qpdf encryption options: a user password, an owner password and 256-bit keys. The
    // next two files have an empty user password and forbid all changes or allow only form
    // filling.
    encrypt("locked.pdf", "user owner 256");
    encrypt("no-changes.pdf", "'' owner 256 --modify=none");
    encrypt("fill-only.pdf", "'' owner 256 --modify=form");
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"locked.pdf", "This PDF could not be opened. It may be damaged or need a password."},
        {"locked.pdf --password wrong", "This PDF could not be opened with that password."},
        {"no-changes.pdf", "The author of this PDF does not allow changes to it."},
    };
    for (const auto& [arguments, message] : refused) {
        // The first word is the input file. rest keeps its leading space so it can follow "--check
        // 1:10,10".
        const std::string input = arguments.substr(0, arguments.find(' '));
        const std::string rest = arguments.size() > input.size() ? arguments.substr(input.size()) : "";
        CommandResult result = sign(input, "out.pdf", "--check 1:10,10" + rest);
        EXPECT_EQ(result.exitCode, 1) << arguments;
        EXPECT_EQ(result.output, message + "\n") << arguments;
        // Each refusal leaves no output file.
        EXPECT_FALSE(fs::exists(folder_ / "out.pdf")) << arguments;
    }
    const std::string notice =
        "This PDF was protected. Its permissions allow changes, so the signed copy is saved without the "
        "protection.\n";
    // With the right user password, or with permission to fill forms, signing goes ahead. The copy
    // is saved unencrypted, and the notice is printed before the summary.
    for (const std::string arguments : {"locked.pdf --password user", "fill-only.pdf"}) {
        const std::string input = arguments.substr(0, arguments.find(' '));
        const std::string output = "signed-" + input;
        const std::string rest = arguments.size() > input.size() ? arguments.substr(input.size()) : "";
        CommandResult result = sign(input, output, "--text 1:72,150:Jane --answer name=Jane" + rest);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output,
                  notice + "Checked after saving: 2 pages intact, 1 item placed, 1 field saved.\n");
        EXPECT_TRUE(passesQpdfCheck(folder_ / output));
        EXPECT_EQ(runCommand("qpdf --show-encryption " + quoted(folder_ / output)).output,
                  "File is not encrypted\n");
        EXPECT_EQ(fieldValues(output).at("name"), "u:Jane");
    }
}

TEST_F(QuilletSign, SignatureFromAPhoto) {
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(QColor(235, 235, 230));
    QPainter painter(&photo);
    painter.setPen(QPen(QColor(20, 30, 120), 6));
    painter.drawLine(40, 150, 200, 40);
    painter.drawLine(200, 40, 360, 160);
    painter.end();
    ASSERT_TRUE(photo.save(QString::fromStdString((folder_ / "ink.png").string())));
    QImage blank(200, 100, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(QString::fromStdString((folder_ / "blank.jpg").string())));

    CommandResult result =
        sign("form.pdf", "photo.pdf", "--image 1:300,300,150:" + quoted(folder_ / "ink.png"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(passesQpdfCheck(folder_ / "photo.pdf"));
    const std::string images = runCommand("pdfimages -list " + quoted(folder_ / "photo.pdf")).output;
    // pdfimages lists an smask when the placed image carries transparency.
    EXPECT_NE(images.find("smask"), std::string::npos) << images;  // the cut-out and its transparency

    result = sign("form.pdf", "none.pdf", "--image 1:300,300,150:" + quoted(folder_ / "blank.jpg"));
    // A plain white picture has no dark ink, so nothing is placed and no file is written.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "No signature was found in this picture. Use dark ink on light paper.\n");
    EXPECT_FALSE(fs::exists(folder_ / "none.pdf"));
    // drawing.json is not a picture, so it fails with the read message instead.
    result = sign("form.pdf", "none.pdf", "--image 1:300,300,150:" + quoted(folder_ / "drawing.json"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "This picture could not be read.\n");
}

// The engine program the command starts (QUILLET_ENGINE names it) speaks
// another version of the messages: one sentence says what mends it.
TEST_F(QuilletSign, AnEngineOfAnotherVersionIsRefusedInOneSentence) {
    CommandResult result =
        runCommand("QUILLET_ENGINE=" + quoted(OTHER_VERSION_ENGINE) + " " + quoted(kQuillet) + " sign " +
                   quoted(folder_ / "form.pdf") + " -o " + quoted(folder_ / "out.pdf") + " --check 1:10,10");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "The PDF engine does not match this version of Quillet. Reinstall Quillet.\n");
    EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
}

TEST_F(QuilletSign, BadInputLeavesNoFile) {
    // Three strokes of 10000, 10000 and 1 coordinate pairs, 20001 in all, which the command
    // refuses as too many points.
    std::string manyPoints = "{\"aspect\":1,\"strokes\":[";
    for (int stroke = 0; stroke < 3; ++stroke) {
        manyPoints += stroke ? ",[" : "[";
        const int points = stroke < 2 ? 10000 : 1;
        for (int i = 0; i < points; ++i) manyPoints += std::string(i ? "," : "") + "500,500";
        manyPoints += "]";
    }
    writeFile(folder_ / "many.json", manyPoints + "]}");
    writeFile(folder_ / "not.pdf", "hello");
    // Each case is refused with exit code 1 and its exact message: a page that does not exist,
    // characters that cannot be written, option values the fields lack, too many comb boxes, a
    // field written directly in Fields, a field name in the wrong case, and a read-only field.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"form.pdf --check 3:10,10", "An item is placed on a page that does not exist."},
        {"form.pdf --text '1:10,10:Hello \xF0\x9F\x98\x80'",
         "These characters cannot be written into a PDF here: \xF0\x9F\x98\x80"},
        {"form.pdf --ink 1:10,10,50:" + quoted(folder_ / "many.json"), "The signature has too many points."},
        {"form.pdf --answer agree=Maybe", "\"Maybe\" is not an option of \"agree\"."},
        {"form.pdf --answer fruit=Plum", "\"Plum\" is not an option of \"fruit\"."},
        {"form.pdf --answer code=123456", "\"code\" has 5 boxes; this answer needs 6."},
        {"form.pdf --answer name=\xF0\x9F\x98\x80",
         "These characters cannot be written into \"name\": \xF0\x9F\x98\x80"},
        {"form.pdf --answer inline=x", "The field \"inline\" cannot be changed in this file."},
        {"form.pdf --answer Name=x", "The form has no field named \"Name\"."},
        {"form.pdf --answer fixed=x", "The field \"fixed\" cannot be changed."},
        {"not.pdf --check 1:10,10", "This file is not a PDF."},
        {"missing.pdf --check 1:10,10", "No such file: " + (folder_ / "missing.pdf").string()},
    };
    for (const auto& [arguments, message] : cases) {
        const std::string input = arguments.substr(0, arguments.find(' '));
        // Everything after the first space is passed on as the arguments.
        CommandResult result = sign(input, "out.pdf", arguments.substr(arguments.find(' ') + 1));
        EXPECT_EQ(result.exitCode, 1) << arguments;
        EXPECT_EQ(result.output, message + "\n") << arguments;
        EXPECT_FALSE(fs::exists(folder_ / "out.pdf")) << arguments;
    }
    // Usage errors exit with 2: no -o, -o without a value, no input, page 0, the date style short
    // where iso is accepted, and an answer without '='.
    for (const std::string usage :
         {"form.pdf", "form.pdf -o", "--check 1:1,1 -o x.pdf", "form.pdf -o x.pdf --check 0:1,1",
          "form.pdf -o x.pdf --date 1:1,1:short", "form.pdf -o x.pdf --answer novalue"}) {
        CommandResult result = runCommand(quoted(kQuillet) + " sign " + usage);
        EXPECT_EQ(result.exitCode, 2) << usage;
    }
    // Naming the input as OUT is refused with exit code 1.
    CommandResult same = sign("form.pdf", "form.pdf", "--check 1:10,10");
    EXPECT_EQ(same.exitCode, 1);
    EXPECT_EQ(readFile(folder_ / "form.pdf").size(), fs::file_size(folder_ / "form.pdf"));
    // The copy's bytes are written beside OUT while the file is opened: a
    // refusal leaves no temporary file behind, and a problem with the input
    // is still named before one with OUT.
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    // The input is unreadable and OUT's folder does not exist; the input's problem is the one
    // reported.
    EXPECT_EQ(sign("not.pdf", "no-folder/out.pdf", "--check 1:10,10").output, "This file is not a PDF.\n");
    CommandResult unwritable = sign("form.pdf", "no-folder/out.pdf", "--check 1:10,10");
    EXPECT_EQ(unwritable.exitCode, 1);
    // Only the start of the message is fixed.
    EXPECT_EQ(unwritable.output.rfind("The signed copy could not be written.", 0), 0u) << unwritable.output;
}
