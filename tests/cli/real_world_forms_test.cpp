// Forms as other programs write them, each a small file made here: what
// quillet info lists, and the filled and the locked copies of quillet sign
// (checked by quillet itself with PDFium before they are written) judged by
// qpdf, poppler and PDFium's drawing.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <optional>

#include "pdf_builder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// The path of the quillet executable comes from the QUILLET_CLI macro.
const fs::path kQuillet = QUILLET_CLI;
// This flips PDF y, which counts up from the bottom, into image rows that count from the top.
// boxesTicked relies on the rendered page having one pixel per point.
constexpr double kPageHeight = 792;

// The appearance states of a box: filled when on, an outline when off.
const std::string kOn = "20 0 R", kOff = "21 0 R";

// states("Yes") gives "/AP << /N << /Yes 20 0 R /Off 21 0 R >> >>". The on state gets the filled
// square, so a ticked box is dark in its middle, while Off gets the outline and stays light there.
std::string states(const std::string& onState) {
    return "/AP << /N << /" + onState + " " + kOn + " /Off " + kOff + " >> >>";
}

// A form: catalog 1 with the AcroForm entries, pages 2, page 3 with the
// Annots, and page 4 with its own when they are given; the box appearances
// 20 and 21, then the caller's objects (numbered 22 and up).
std::string formFile(const std::string& acroForm, const std::string& annots,
                     const std::vector<std::pair<int, std::string>>& objects,
                     const std::optional<std::string>& secondPageAnnots = std::nullopt) {
    // The caller's objects must avoid the numbers 1 to 4, 20 and 21, because objects built here
    // already use them.
    PdfBuilder b;
    const std::string kids = secondPageAnnots ? "[3 0 R 4 0 R] /Count 2" : "[3 0 R] /Count 1";
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << " + acroForm + " /DA (/Helv 0 Tf 0 g) >> >>")
        .object(2, "<< /Type /Pages /Kids " + kids + " >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>");
    if (secondPageAnnots)
        b.object(
            4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + *secondPageAnnots + "] >>");
    b.stream(20, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 0 0 14 14 re f")
        .stream(21, "/Type /XObject /Subtype /Form /BBox [0 0 14 14]", "0 g 0.5 0.5 13 13 re S");
    for (const auto& [number, body] : objects) b.object(number, body);
    return b.withXrefTable();
}

// A widget annotation at (x, y) in the page's user space, 14 points square
// unless a size is given.
std::string widget(const std::string& entries, int x, int y, int width = 14, int height = 14) {
    // widget("", 100, 600) gives /Rect [100 600 114 614]. /P always names page 3, even for widgets
    // that page 4 lists.
    return "<< /Type /Annot /Subtype /Widget /P 3 0 R /Rect [" + std::to_string(x) + " " + std::to_string(y) +
           " " + std::to_string(x + width) + " " + std::to_string(y + height) + "] " + entries + " >>";
}

class RealWorldForms : public ::testing::Test {
protected:
    // Each test checks its copies with qpdf and pdftotext, so a nonzero exit from either version
    // probe skips the test.
    void SetUp() override {
        if (runCommand("qpdf --version").exitCode != 0 || runCommand("pdftotext -v").exitCode != 0)
            GTEST_SKIP() << "qpdf and poppler-utils are installed by scripts/setup.sh";
    }

    std::string path(const std::string& name) const { return quoted(folder_ / name); }

    // quillet info: the fields by name, each listed once.
    std::map<std::string, QJsonObject> info(const std::string& file) {
        // A field name that appears twice fails the test. Tests read the map with operator[], so a
        // name that is absent yields an empty object whose arrays have size 0 rather than
        // crashing.
        CommandResult result = runCommand(quoted(kQuillet) + " info " + path(file), false);
        EXPECT_EQ(result.exitCode, 0);
        std::map<std::string, QJsonObject> fields;
        const auto list =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.output))["fields"].toArray();
        for (const auto& field : list) {
            const std::string name = field.toObject()["name"].toString().toStdString();
            EXPECT_TRUE(fields.emplace(name, field.toObject()).second) << name << " is listed twice";
        }
        return fields;
    }

    void sign(const std::string& input, const std::string& output, const std::string& arguments) {
        CommandResult result =
            runCommand(quoted(kQuillet) + " sign " + path(input) + " -o " + path(output) + " " + arguments);
        // An ASSERT here only returns from this helper, and the calling test goes on with its
        // later checks.
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("Checked after saving"), std::string::npos) << result.output;
        EXPECT_TRUE(passesQpdfCheck(folder_ / output));
    }

    // One entry of an object's dictionary as qpdf's JSON writes it ("/Name", "u:text").
    std::string entryOf(const std::string& file, int number, const std::string& key) {
        // qpdf's JSON puts the object under ["qpdf"][1]["obj:N 0 R"]["value"]. An array is
        // reported only by its length, and an absent entry as "(none)". Other values come back
        // through QJsonValue::toString, so numbers and dictionaries come back as "".
        const std::string json =
            runCommand(
                "qpdf --json --json-key=qpdf --json-object=" + std::to_string(number) + " " + path(file),
                false)
                .output;
        const auto objects =
            QJsonDocument::fromJson(QByteArray::fromStdString(json))["qpdf"].toArray()[1].toObject();
        const QJsonValue value =
            objects[QString("obj:%1 0 R").arg(number)]["value"][QString::fromStdString(key)];
        if (value.isArray()) return "array of " + std::to_string(value.toArray().size());
        return value.isUndefined() ? "(none)" : value.toString().toStdString();
    }

    // The text of one page (from 1), or of them all.
    std::string pageText(const std::string& file, int page = 0) {
        // Page 0 leaves out -f and -l, so pdftotext reads every page. Otherwise the first and last
        // page are both the one asked for.
        const std::string range =
            page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
        return runCommand("pdftotext -enc UTF-8" + range + " " + path(file) + " -").output;
    }

    // Whether PDFium draws the middle of each 14-point box at (x, y) of the
    // page (from 1) dark.
    std::vector<bool> boxesTicked(const std::string& file, const std::vector<std::pair<int, int>>& boxes,
                                  int page = 1) {
        // The page is rendered to `file`.png, and the pixel sampled is the box's middle, 7 points
        // in from its corner. For the box at (100, 600) that is pixel (107, 792 - 600 - 7 = 185).
        // A gray value under 128 counts as ticked.
        const std::string png = file + ".png";
        CommandResult result = runCommand(quoted(kQuillet) + " render " + path(file) + " --page " +
                                          std::to_string(page) + " -o " + path(png));
        EXPECT_EQ(result.exitCode, 0) << result.output;
        QImage image(QString::fromStdString((folder_ / png).string()));
        std::vector<bool> ticked;
        for (const auto& [x, y] : boxes)
            ticked.push_back(qGray(image.pixel(x + 7, static_cast<int>(kPageHeight) - y - 7)) < 128);
        return ticked;
    }

    bool boxTicked(const std::string& file, int x, int y, int page = 1) {
        return boxesTicked(file, {{x, y}}, page).at(0);
    }

    // The locked copy: no widget left on the pages (objects 3 and on),
    // nothing for viewers to fill.
    void expectLocked(const std::string& file, int pageCount = 1) {
        // In formFile the page objects are 3 and, when there are two pages, 4, so this checks each
        // one's Annots is missing or empty. quillet info must also list no field.
        for (int page = 3; page < 3 + pageCount; ++page) {
            const std::string annots = entryOf(file, page, "/Annots");
            EXPECT_TRUE(annots == "(none)" || annots == "array of 0") << "object " << page << ": " << annots;
        }
        EXPECT_EQ(info(file).size(), 0u);
    }

    void write(const std::string& name, const std::string& bytes) { writeFile(folder_ / name, bytes); }

    TemporaryFolder folder_{"quillet-real-forms"};
};

}  // namespace

// Because Fields is misspelt, the fields can only be found through the page's Annots. Object 12
// has no FT, so info lists 2 fields, not 3.
TEST_F(RealWorldForms, WidgetsThatTheFieldsArrayMisses) {
    // Fields is misspelt; the page holds a text field, a checkbox and a
    // widget without a kind, which is no field but still goes with the lock.
    write("form.pdf",
          formFile("/Feilds [10 0 R]", "10 0 R 11 0 R 12 0 R",
                   {{10, widget("/T (name) /FT /Tx", 100, 700, 200, 20)},
                    {11, widget("/T (agree) /FT /Btn /V /Off /AS /Off " + states("Yes"), 100, 600)},
                    {12, widget("/T (nokind) /AS /Yes " + states("Yes"), 100, 500)}}));
    auto fields = info("form.pdf");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields["name"]["placements"].toArray().size(), 1);
    EXPECT_EQ(fields["agree"]["options"].toArray(), QJsonArray{"Yes"});

    sign("form.pdf", "filled.pdf", "--answer name=Jane --answer agree=Yes");
    EXPECT_EQ(entryOf("filled.pdf", 10, "/V"), "u:Jane");
    EXPECT_EQ(entryOf("filled.pdf", 11, "/V"), "/Yes");
    EXPECT_TRUE(boxTicked("filled.pdf", 100, 600));

    sign("form.pdf", "locked.pdf", "--answer name=Jane --answer agree=Yes --lock");
    expectLocked("locked.pdf");
    EXPECT_NE(pageText("locked.pdf").find("Jane"), std::string::npos);
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 600));
    // The widget with no kind has /AS /Yes, so the locked page keeps its filled square even though
    // no answer named it.
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 500));  // the kindless widget, drawn into the page
}

// Group1's options come from its buttons' appearance states, A and B, in the order the widgets are
// found. Object 30 and its kid 31 both carry the name City, so they list as one field named
// "City", not "City.City".
TEST_F(RealWorldForms, NamesFromTheParentChain) {
    // Fields names the two buttons of a radio parent that lists no Kids, and a
    // kid that repeats its parent's name has no Parent.
    write("form.pdf", formFile("/Fields [26 0 R 27 0 R 30 0 R]", "26 0 R 27 0 R 31 0 R",
                               {{25, "<< /T (Group1) /FT /Btn /Ff 49152 /V /A >>"},
                                {26, widget("/Parent 25 0 R /AS /A " + states("A"), 100, 700)},
                                {27, widget("/Parent 25 0 R /AS /Off " + states("B"), 100, 650)},
                                {30, "<< /T (City) /Kids [31 0 R] >>"},
                                {31, widget("/T (City) /FT /Tx", 100, 500, 200, 20)}}));
    auto fields = info("form.pdf");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields["Group1"]["options"].toArray(), (QJsonArray{"A", "B"}));
    EXPECT_EQ(fields["Group1"]["placements"].toArray().size(), 2);
    EXPECT_EQ(fields["City"]["kind"].toString(), "text");

    // Answering Group1=B writes /V /B on the parent 25 and on both button widgets, 26 and 27.
    sign("form.pdf", "filled.pdf", "--answer Group1=B --answer City=Paris");
    EXPECT_EQ(entryOf("filled.pdf", 25, "/V"), "/B");
    EXPECT_EQ(entryOf("filled.pdf", 26, "/V"), "/B");
    EXPECT_EQ(entryOf("filled.pdf", 27, "/V"), "/B");
    EXPECT_EQ(entryOf("filled.pdf", 31, "/V"), "u:Paris");
    EXPECT_FALSE(boxTicked("filled.pdf", 100, 700));
    EXPECT_TRUE(boxTicked("filled.pdf", 100, 650));

    sign("form.pdf", "locked.pdf", "--answer Group1=B --answer City=Paris --lock");
    expectLocked("locked.pdf");
    EXPECT_NE(pageText("locked.pdf").find("Paris"), std::string::npos);
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 650));
}

// Objects that share a name merge into one field, with one placement per widget. The answer is
// then written to every object of that name.
TEST_F(RealWorldForms, OneFieldWrittenAsSeveralObjects) {
    // Two text objects named "email"; two radio objects named "choice", one
    // button each and both buttons on.
    write("form.pdf", formFile("/Fields [40 0 R 41 0 R 42 0 R 43 0 R]", "40 0 R 41 0 R 44 0 R 45 0 R",
                               {{40, widget("/T (email) /FT /Tx /V (old)", 100, 700, 200, 20)},
                                {41, widget("/T (email) /FT /Tx /V (old)", 100, 400, 200, 20)},
                                {42, "<< /T (choice) /FT /Btn /Ff 49152 /V /X /Kids [44 0 R] >>"},
                                {43, "<< /T (choice) /FT /Btn /Ff 49152 /V /Y /Kids [45 0 R] >>"},
                                {44, widget("/Parent 42 0 R /AS /X " + states("X"), 100, 600)},
                                {45, widget("/Parent 43 0 R /AS /Y " + states("Y"), 100, 550)}}));
    auto fields = info("form.pdf");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields["email"]["placements"].toArray().size(), 2);
    EXPECT_EQ(fields["choice"]["placements"].toArray().size(), 2);
    EXPECT_EQ(fields["choice"]["options"].toArray(), (QJsonArray{"X", "Y"}));

    sign("form.pdf", "filled.pdf", "--answer email=a@b.example --answer choice=Y");
    for (int number : {40, 41}) EXPECT_EQ(entryOf("filled.pdf", number, "/V"), "u:a@b.example");
    for (int number : {42, 43}) EXPECT_EQ(entryOf("filled.pdf", number, "/V"), "/Y");
    // The X button's appearance state goes to Off because its group's answer is Y.
    EXPECT_EQ(entryOf("filled.pdf", 44, "/AS"), "/Off");
    EXPECT_FALSE(boxTicked("filled.pdf", 100, 600));
    EXPECT_TRUE(boxTicked("filled.pdf", 100, 550));

    sign("form.pdf", "locked.pdf", "--answer email=a@b.example --answer choice=Y --lock");
    expectLocked("locked.pdf");
    const std::string text = pageText("locked.pdf");
    const size_t first = text.find("a@b.example");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("a@b.example", first + 1), std::string::npos) << "both copies show the answer";
    EXPECT_FALSE(boxTicked("locked.pdf", 100, 600));
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 550));
}

// Kid 52 has its own name and kind, so it becomes the separate text field "size.other". The radio
// options S and L come from the button kids 51 and 53 only, in kid order.
TEST_F(RealWorldForms, NamedKidBesideUnnamedButtons) {
    write("form.pdf", formFile("/Fields [50 0 R]", "51 0 R 52 0 R 53 0 R",
                               {{50, "<< /T (size) /FT /Btn /Ff 49152 /Kids [51 0 R 52 0 R 53 0 R] >>"},
                                {51, widget("/Parent 50 0 R /AS /Off " + states("S"), 100, 700)},
                                {52, widget("/Parent 50 0 R /T (other) /FT /Tx", 100, 500, 200, 20)},
                                {53, widget("/Parent 50 0 R /AS /Off " + states("L"), 100, 650)}}));
    auto fields = info("form.pdf");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields["size"]["options"].toArray(), (QJsonArray{"S", "L"}));
    EXPECT_EQ(fields["size.other"]["kind"].toString(), "text");

    sign("form.pdf", "filled.pdf", "--answer size=L --answer size.other=Wide");
    EXPECT_EQ(entryOf("filled.pdf", 50, "/V"), "/L");
    EXPECT_EQ(entryOf("filled.pdf", 52, "/V"), "u:Wide");
    EXPECT_FALSE(boxTicked("filled.pdf", 100, 700));
    EXPECT_TRUE(boxTicked("filled.pdf", 100, 650));

    sign("form.pdf", "locked.pdf", "--answer size=L --answer size.other=Wide --lock");
    expectLocked("locked.pdf");
    EXPECT_NE(pageText("locked.pdf").find("Wide"), std::string::npos);
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 650));
}

// Opt gives labels by index, so state "1" is shown as "Saturn". Answering with a label writes the
// index state as the value: rocket gets /1 and agree gets /0. info then turns the value back into
// the label.
TEST_F(RealWorldForms, ButtonsLabelledByOpt) {
    write("form.pdf",
          formFile("/Fields [60 0 R 63 0 R]", "61 0 R 62 0 R 63 0 R",
                   {{60,
                     "<< /T (rocket) /FT /Btn /Ff 49152 /Opt [(Falcon) (Saturn)] "
                     "/Kids [61 0 R 62 0 R] >>"},
                    {61, widget("/Parent 60 0 R /AS /Off " + states("0"), 100, 700)},
                    {62, widget("/Parent 60 0 R /AS /Off " + states("1"), 100, 650)},
                    {63, widget("/T (agree) /FT /Btn /Opt [(I agree)] /AS /Off " + states("0"), 100, 600)}}));
    auto fields = info("form.pdf");
    EXPECT_EQ(fields["rocket"]["options"].toArray(), (QJsonArray{"Falcon", "Saturn"}));
    EXPECT_EQ(fields["agree"]["options"].toArray(), QJsonArray{"I agree"});

    sign("form.pdf", "filled.pdf", "--answer rocket=Saturn --answer 'agree=I agree'");
    EXPECT_EQ(entryOf("filled.pdf", 60, "/V"), "/1");
    EXPECT_EQ(entryOf("filled.pdf", 63, "/V"), "/0");
    EXPECT_EQ(info("filled.pdf")["rocket"]["value"].toString(), "Saturn");
    EXPECT_FALSE(boxTicked("filled.pdf", 100, 700));
    EXPECT_TRUE(boxTicked("filled.pdf", 100, 650));
    EXPECT_TRUE(boxTicked("filled.pdf", 100, 600));

    sign("form.pdf", "locked.pdf", "--answer rocket=Saturn --answer 'agree=I agree' --lock");
    expectLocked("locked.pdf");
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 650));
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 600));
}

TEST_F(RealWorldForms, LineBreaksInAnswersAndOptions) {
    write(
        "form.pdf",
        formFile("/Fields [70 0 R 71 0 R]", "70 0 R 71 0 R",
                 {{70, widget("/T (city) /FT /Ch /Ff 393216 /Opt [(New\\nYork) (Paris)]", 100, 700, 200, 20)},
                  {71, widget("/T (line) /FT /Tx", 100, 600, 200, 20)}}));
    // The answers carry a line feed and a carriage return plus line feed. Each break ends up in /V
    // as a single space, so "one\r\ntwo" becomes "one two".
    const std::string answers = "--answer 'city=New\nYork' --answer 'line=one\r\ntwo'";
    sign("form.pdf", "filled.pdf", answers);
    EXPECT_EQ(entryOf("filled.pdf", 70, "/V"), "u:New York");
    EXPECT_EQ(entryOf("filled.pdf", 71, "/V"), "u:one two");

    sign("form.pdf", "locked.pdf", answers + " --lock");
    expectLocked("locked.pdf");
    const std::string text = pageText("locked.pdf");
    EXPECT_NE(text.find("New York"), std::string::npos) << text;
    EXPECT_NE(text.find("one two"), std::string::npos) << text;
}

// Both pages' Annots list widget 22, so "name" has two placements with zero-based page indexes 0
// and 1. pageText and boxTicked count pages from 1.
TEST_F(RealWorldForms, AWidgetListedByTwoPages) {
    // The one widget of "name" is in both pages' Annots; the box is on the
    // second page alone.
    write("form.pdf",
          formFile("/Fields [22 0 R 23 0 R]", "22 0 R",
                   {{22, widget("/T (name) /FT /Tx", 100, 700, 200, 20)},
                    {23, widget("/T (agree) /FT /Btn /V /Off /AS /Off " + states("Yes"), 100, 600)}},
                   "23 0 R 22 0 R"));
    auto fields = info("form.pdf");
    const QJsonArray placements = fields["name"]["placements"].toArray();
    ASSERT_EQ(placements.size(), 2);
    EXPECT_EQ(placements[0].toArray()[0].toInt(), 0);
    EXPECT_EQ(placements[1].toArray()[0].toInt(), 1);

    const std::string answers = "--answer name=Jane --answer agree=Yes";
    sign("form.pdf", "filled.pdf", answers);
    EXPECT_EQ(entryOf("filled.pdf", 22, "/V"), "u:Jane");
    for (int page : {1, 2}) EXPECT_NE(pageText("filled.pdf", page).find("Jane"), std::string::npos) << page;

    sign("form.pdf", "locked.pdf", answers + " --lock");
    // Passing 2 makes expectLocked check the Annots of both page objects, 3 and 4.
    expectLocked("locked.pdf", 2);
    for (int page : {1, 2}) EXPECT_NE(pageText("locked.pdf", page).find("Jane"), std::string::npos) << page;
    // The agree box is listed only on the second page, so only that page shows it ticked.
    EXPECT_TRUE(boxTicked("locked.pdf", 100, 600, 2));
    EXPECT_FALSE(boxTicked("locked.pdf", 100, 600, 1));
}

TEST_F(RealWorldForms, ButtonsWithRepeatedAndEmptyLabels) {
    // Both radio buttons of "kind" are labelled "Type"; the three boxes of
    // "side" have empty labels and are known by their states.
    write("form.pdf",
          formFile("/Fields [22 0 R 25 0 R]", "23 0 R 24 0 R 26 0 R 27 0 R 28 0 R",
                   {{22, "<< /T (kind) /FT /Btn /Ff 49152 /Opt [(Type) (Type)] /Kids [23 0 R 24 0 R] >>"},
                    {23, widget("/Parent 22 0 R /AS /Off " + states("0"), 100, 700)},
                    {24, widget("/Parent 22 0 R /AS /Off " + states("1"), 100, 650)},
                    {25, "<< /T (side) /FT /Btn /Opt [() () ()] /Kids [26 0 R 27 0 R 28 0 R] >>"},
                    {26, widget("/Parent 25 0 R /AS /Off " + states("Left"), 200, 700)},
                    {27, widget("/Parent 25 0 R /AS /Off " + states("Middle"), 200, 650)},
                    {28, widget("/Parent 25 0 R /AS /Off " + states("Right"), 200, 600)}}));
    auto fields = info("form.pdf");
    // The repeated label "Type" gets a " (n)" suffix from its position. The empty labels fall back
    // to the buttons' state names.
    EXPECT_EQ(fields["kind"]["options"].toArray(), (QJsonArray{"Type (1)", "Type (2)"}));
    EXPECT_EQ(fields["side"]["options"].toArray(), (QJsonArray{"Left", "Middle", "Right"}));

    const std::vector<std::pair<int, int>> boxes = {
        {100, 700}, {100, 650}, {200, 700}, {200, 650}, {200, 600}};
    const struct {
        std::string kind, side, kindState;
        std::vector<bool> ticked;  // the boxes in the order above
    } cases[] = {
        {"Type (1)", "Middle", "/0", {true, false, false, true, false}},
        {"Type (2)", "Right", "/1", {false, true, false, false, true}},
        {"Type (2)", "Left", "/1", {false, true, true, false, false}},
    };
    // Each case signs the original form.pdf again and writes over filled.pdf, locked.pdf and their
    // renders, so no case sees an earlier case's copy.
    for (const auto& c : cases) {
        const std::string answers = "--answer 'kind=" + c.kind + "' --answer side=" + c.side;
        sign("form.pdf", "filled.pdf", answers);
        auto filled = info("filled.pdf");
        EXPECT_EQ(filled["kind"]["value"].toString().toStdString(), c.kind);
        EXPECT_EQ(filled["side"]["value"].toString().toStdString(), c.side);
        EXPECT_EQ(entryOf("filled.pdf", 22, "/V"), c.kindState);
        EXPECT_EQ(boxesTicked("filled.pdf", boxes), c.ticked) << c.kind << " " << c.side;

        sign("form.pdf", "locked.pdf", answers + " --lock");
        expectLocked("locked.pdf");
        EXPECT_EQ(boxesTicked("locked.pdf", boxes), c.ticked) << c.kind << " " << c.side;
    }
}
