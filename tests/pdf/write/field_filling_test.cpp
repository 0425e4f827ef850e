/*
 * Tests filling AcroForm fields into a saved update, along with the parsing of default appearance
 * strings. A builder makes a one-page form from the caller's Fields entries and objects. Filled
 * parses that form, collects its fields once, fills them by full name through fillField, and reads
 * objects back through the update to check V, AS and the generated appearance streams. A rejected
 * answer surfaces as a UserMessageError, whose message the tests compare as text.
 */
#include "pdf/write/field_filling.h"

#include <gtest/gtest.h>

#include <array>

#include "pdf/read/field_catalogue.h"
#include "pdf/read/stream_decoder.h"
#include "pdf/read/text_string.h"
#include "pdf/write/default_appearance.h"
#include "save_fixtures.h"

using namespace quillet;

namespace {

// A one-page form: the page lists widgets 10 to 19; Fields and the objects come from the caller.
std::string form(const std::string& fields, const std::vector<std::pair<int, std::string>>& objects,
                 const std::string& acroFormExtra = "") {
    PdfBuilder b;
    // Object 4 is an empty form XObject, and every button test below uses it as the stream of
    // every appearance state.
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields + "] " + acroFormExtra +
                    " >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R] >>")
        .object(3, "<< /Type /Page /MediaBox [0 0 612 792] /Annots [10 0 R 11 0 R 12 0 R 13 0 R] >>")
        .object(4, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream");
    // The caller's objects are added after the fixed objects 1 to 4.
    for (const auto& [number, body] : objects) b.object(number, body);
    return b.withXrefTable();
}

struct Filled {
    // The fields are built from bench.document, so bench must be declared before fields; members
    // are initialised in that declaration order.
    explicit Filled(const std::string& bytes) : bench(bytes), fields(collectFields(*bench.document)) {}
    // A linear search by full name; a missing name throws runtime_error, which fails the test
    // instead of yielding an error message.
    const FormField& field(const std::string& name) {
        for (const auto& f : fields)
            if (f.fullName == name) return f;
        throw std::runtime_error("no field " + name);
    }
    void fill(const std::string& name, const std::string& answer) {
        fillField(*bench.document, bench.update, bench.font, field(name), answer);
    }
    std::shared_ptr<PdfDict> object(int64_t number) {
        // Resolving through the update returns replaced objects, so the checks see the values that
        // filling wrote.
        return asShared<PdfDict>(bench.update.resolve(std::make_shared<PdfRef>(number, 0)));
    }
    // Returns the message of a UserMessageError, or "(no error)" when the fill succeeds; any other
    // exception propagates.
    std::string fillError(const std::string& name, const std::string& answer) {
        try {
            fill(name, answer);
        } catch (const UserMessageError& error) {
            return error.message();
        }
        return "(no error)";
    }
    // The normal appearance stream of a widget: dictionary and decoded content.
    std::pair<std::shared_ptr<PdfDict>, std::string> appearance(int64_t widget) {
        // AP must be a direct dictionary on the widget, and the N entry is resolved through the
        // update to its stream.
        auto ap = as<PdfDict>(object(widget)->get("AP"));
        auto stream = asShared<PdfStream>(bench.update.resolve(ap->get("N")));
        return {stream->dict, decodeStream({*stream, identityResolver, kDefaultDecodeLimit})};
    }
    SaveBench bench;
    std::vector<FormField> fields;
};

std::string nameOf(const PdfObjectPtr& value) {
    auto* name = as<PdfName>(value);
    // A placeholder keeps a failed comparison readable when the value is missing or is not a name.
    return name ? name->text : "(not a name)";
}

}  // namespace

TEST(DefaultAppearance, SizeAndColour) {
    struct Case {
        const char* da;
        double size;
        uint32_t colour;
    };
    // Grey 0.5 becomes 0x808080, a component of 2 is held at FF, "rgb" is not taken as an operator
    // so "1 g" gives white, and a malformed size leaves 0 while the colour is still read.
    const Case cases[] = {
        {"/Helv 0 Tf 0 g", 0, 0x000000},        {"0 0 1 rg /F1 9 Tf", 9, 0x0000FF},
        {"/F1 12.5 Tf 0.5 g", 12.5, 0x808080},  {"/F1 Tf", 1, 0},  // the font name's digit reads as the size
        {"1 0 0 rgb 1 g", 0, 0xFFFFFF},         {"/A 10 Tf 2 0.5 0 rg", 10, 0xFF8000},
        {"/F1 1.2.3 Tf 0 1 0 rg", 0, 0x00FF00}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        DefaultAppearance da = parseDefaultAppearance(c.da);
        EXPECT_EQ(da.fontSize, c.size) << c.da;
        EXPECT_EQ(da.colour, c.colour) << c.da;
    }
}

TEST(FieldFilling, CheckboxesAndRadios) {
    const std::string states = "/AP << /N << /%s 4 0 R /Off 4 0 R >> >>";
    // Fills the on-state name into the template; every widget also has an Off state, and both
    // states point at object 4.
    auto ap = [&](const char* state) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, states.c_str(), state);
        return std::string(buffer);
    };
    Filled filled(
        form("10 0 R 20 0 R", {{10, "<< /T (agree) /FT /Btn /Rect [0 0 10 10] " + ap("Yes") + " >>"},
                               {20, "<< /T (pick) /FT /Btn /Ff 32768 /Kids [11 0 R 12 0 R 13 0 R] >>"},
                               {11, "<< /Parent 20 0 R /Rect [0 0 10 10] " + ap("A") + " >>"},
                               {12, "<< /Parent 20 0 R /Rect [0 0 10 10] " + ap("B") + " >>"},
                               {13, "<< /Parent 20 0 R /Rect [0 0 10 10] " + ap("C") + " >>"}}));
    filled.fill("agree", "Yes");
    EXPECT_EQ(nameOf(filled.object(10)->get("V")), "Yes");
    EXPECT_EQ(nameOf(filled.object(10)->get("AS")), "Yes");
    // An empty answer turns the checkbox off, setting both V and AS to Off.
    filled.fill("agree", "");
    EXPECT_EQ(nameOf(filled.object(10)->get("V")), "Off");
    EXPECT_EQ(nameOf(filled.object(10)->get("AS")), "Off");
    // V goes on the parent; the kid whose state matches gets that state as AS, and the others get
    // Off.
    filled.fill("pick", "B");
    EXPECT_EQ(nameOf(filled.object(20)->get("V")), "B");
    EXPECT_EQ(nameOf(filled.object(11)->get("AS")), "Off");
    EXPECT_EQ(nameOf(filled.object(12)->get("AS")), "B");
    EXPECT_EQ(nameOf(filled.object(13)->get("AS")), "Off");
    EXPECT_EQ(filled.fillError("pick", "D"), "\"D\" is not an option of \"pick\".");
    // "On" is rejected because this checkbox's only on-state is Yes.
    EXPECT_EQ(filled.fillError("agree", "On"), "\"On\" is not an option of \"agree\".");
}

TEST(FieldFilling, SingleLineTextAppearance) {
    // The box is 100x20, and DA size 0 lets the size be chosen; a short answer comes out at 12
    // points.
    Filled filled(
        form("10 0 R", {{10, "<< /T (name) /FT /Tx /DA (/Helv 0 Tf 0 g) /Rect [100 700 200 720] >>"}}));
    filled.fill("name", "Jo");
    EXPECT_EQ(as<PdfString>(filled.object(10)->get("V"))->bytes, "Jo");
    auto [dict, content] = filled.appearance(10);
    // The clip rectangle is inset by 1 point on each side (1 1 98 18), and the text starts 2
    // points in.
    EXPECT_EQ(content.rfind("/Tx BMC q 1 1 98 18 re W n BT /QkF0 12 Tf 0 0 0 rg 1 0 0 1 2 ", 0), 0u)
        << content;
    EXPECT_EQ(content.substr(content.size() - 12), " Tj ET Q EMC");
    EXPECT_TRUE(as<PdfDict>(as<PdfDict>(dict->get("Resources"))->get("Font"))->has("QkF0"));
    EXPECT_FALSE(dict->has("Matrix"));
    // A long text shrinks to fit the box, but never below 4 points.
    filled.fill("name", std::string(200, 'W'));
    EXPECT_NE(filled.appearance(10).second.find("/QkF0 4 Tf"), std::string::npos);
}

TEST(FieldFilling, LinesCombAndRotation) {
    Filled filled(form("10 0 R 11 0 R 12 0 R",
                       {{10, "<< /T (notes) /FT /Tx /Ff 4096 /DA (0 0 1 rg /F1 9 Tf) /Rect [0 0 200 100] >>"},
                        {11, "<< /T (code) /FT /Tx /Ff 16777216 /MaxLen 5 /Rect [0 0 100 20] >>"},
                        {12, "<< /T (side) /FT /Tx /Rect [0 0 20 100] /MK << /R 90 >> >>"}}));
    filled.fill("notes", "a\r\nb");
    // The stored value has CR LF turned into a single LF.
    EXPECT_EQ(as<PdfString>(filled.object(10)->get("V"))->bytes, "a\nb");
    const std::string notes = filled.appearance(10).second;
    EXPECT_NE(notes.find("0 0 1 rg"), std::string::npos);
    // The first baseline is 100 - 2 - 0.95*9 = 89.45 and the next is 1.15*9 = 10.35 lower, at
    // 79.1.
    EXPECT_NE(notes.find("1 0 0 1 2 " + formatNumber(100 - 2 - 9 * 0.95) + " Tm"), std::string::npos)
        << notes;
    EXPECT_NE(notes.find("1 0 0 1 2 " + formatNumber(100 - 2 - 9 * 0.95 - 1.15 * 9) + " Tm"),
              std::string::npos);

    filled.fill("code", "12");
    const std::string code = filled.appearance(11).second;
    const TrueTypeFont& font = filled.bench.font.font();
    // The comb's 100 point width over MaxLen 5 gives 20 point cells; each digit is centred in its
    // cell, and the ascent and descent are centred in the 20 point height.
    const double size = 12, cell = 20;
    const double baseline = (20 - font.scaledAscent(size) - font.scaledDescent(size)) / 2;
    EXPECT_NE(code.find("1 0 0 1 " + formatNumber((cell - font.textWidth(u"1", size)) / 2) + " " +
                        formatNumber(baseline) + " Tm"),
              std::string::npos)
        << code;
    // The second digit's cell begins 20 points in.
    EXPECT_NE(code.find("1 0 0 1 " + formatNumber(cell + (cell - font.textWidth(u"2", size)) / 2) + " "),
              std::string::npos);

    filled.fill("side", "x");
    auto [dict, content] = filled.appearance(12);
    EXPECT_EQ(as<PdfArray>(dict->get("BBox"))->items.size(), 4u);
    // The 20x100 box is drawn as a 100x20 BBox, and the Matrix turns it back by 90 degrees.
    EXPECT_EQ(as<PdfNumber>(as<PdfArray>(dict->get("BBox"))->items[2])->value(), 100);
    EXPECT_EQ(as<PdfNumber>(as<PdfArray>(dict->get("BBox"))->items[3])->value(), 20);
    std::string matrix;
    writeValue(matrix, dict->get("Matrix"));
    EXPECT_EQ(matrix, "[0 1 -1 0 0 0]");
}

TEST(FieldFilling, AnswersThatDoNotFit) {
    // The AcroForm's DA of 8 points applies to every field that has no DA of its own.
    Filled filled(form("10 0 R 11 0 R 12 0 R 13 0 R",
                       {{10, "<< /T (short) /FT /Tx /MaxLen 10 /Rect [0 0 100 20] >>"},
                        {11, "<< /T (list) /FT /Ch /Opt [(a) (b)] /Rect [0 0 100 20] >>"},
                        {12, "<< /T (edit) /FT /Ch /Ff 393216 /Opt [(a) (b)] /Rect [0 0 100 20] >>"},
                        {13, "<< /T (plain) /FT /Tx /Rect [0 0 100 20] >>"}},
                       "/DA (/Helv 8 Tf)"));
    // MaxLen counts characters, so 11 are rejected and exactly 10 pass.
    EXPECT_EQ(filled.fillError("short", "12345678901"), "\"short\" allows at most 10 characters.");
    EXPECT_EQ(filled.fillError("short", "1234567890"), "(no error)");
    // A plain choice field accepts only its listed options.
    EXPECT_EQ(filled.fillError("list", "c"), "\"c\" is not an option of \"list\".");
    EXPECT_EQ(filled.fillError("list", "b"), "(no error)");
    // Ff 393216 sets both the combo and the edit flags, so any text is accepted.
    EXPECT_EQ(filled.fillError("edit", "anything"), "(no error)");
    EXPECT_NE(filled.appearance(12).second.find("/QkF0 8 Tf"), std::string::npos);  // the AcroForm's DA
    // A character that the font lacks rejects the answer and is named in the message.
    EXPECT_EQ(filled.fillError("plain", "\xD0\x96"),
              "These characters cannot be written into \"plain\": \xD0\x96");
    EXPECT_EQ(filled.fillError("plain", "a\nb"), "(no error)");
    // A single-line text field stores a line break as a space.
    EXPECT_EQ(as<PdfString>(filled.object(13)->get("V"))->bytes, "a b");
}

TEST(FieldFilling, DirectFieldsCannotTakeAValue) {
    // The field dictionary sits inline in Fields and has no object number, so filling refuses to
    // change it.
    Filled filled(form("<< /T (inline) /FT /Tx /Rect [0 0 100 20] >>", {}));
    EXPECT_EQ(filled.fillError("inline", "x"), "The field \"inline\" cannot be changed in this file.");
}

TEST(FieldFilling, EveryObjectOfTheFieldTakesTheAnswer) {
    const std::string ap = "/AP << /N << /%s 4 0 R /Off 4 0 R >> >>";
    auto states = [&](const char* state) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, ap.c_str(), state);
        return std::string(buffer);
    };
    // Two radio objects named "pick" each with a button, both on today; two
    // text objects named "mail", the second with its own DA.
    Filled filled(form("20 0 R 21 0 R 12 0 R 13 0 R",
                       {{20, "<< /T (pick) /FT /Btn /Ff 49152 /V /X /Kids [10 0 R] >>"},
                        {21, "<< /T (pick) /FT /Btn /Ff 49152 /V /Y /Kids [11 0 R] >>"},
                        {10, "<< /Parent 20 0 R /AS /X /Rect [0 0 10 10] " + states("X") + " >>"},
                        {11, "<< /Parent 21 0 R /AS /Y /Rect [0 0 10 10] " + states("Y") + " >>"},
                        {12, "<< /T (mail) /FT /Tx /Rect [0 0 100 20] >>"},
                        {13, "<< /T (mail) /FT /Tx /DA (0 0 1 rg /F1 9 Tf) /Rect [0 0 100 20] >>"}},
                       "/DA (/Helv 8 Tf)"));
    ASSERT_EQ(filled.fields.size(), 2u);
    filled.fill("pick", "Y");
    // Both parents take the new V, while each widget's AS follows its own state.
    EXPECT_EQ(nameOf(filled.object(20)->get("V")), "Y");
    EXPECT_EQ(nameOf(filled.object(21)->get("V")), "Y");
    EXPECT_EQ(nameOf(filled.object(10)->get("AS")), "Off");
    EXPECT_EQ(nameOf(filled.object(11)->get("AS")), "Y");
    filled.fill("mail", "a@b.c");
    for (int64_t number : {12, 13}) EXPECT_EQ(as<PdfString>(filled.object(number)->get("V"))->bytes, "a@b.c");
    // Widget 12 falls back to the AcroForm's 8 points in black, and widget 13 uses its own 9
    // points in blue.
    EXPECT_NE(filled.appearance(12).second.find("/QkF0 8 Tf 0 0 0 rg"), std::string::npos);
    EXPECT_NE(filled.appearance(13).second.find("/QkF0 9 Tf 0 0 1 rg"), std::string::npos);
}

TEST(FieldFilling, ButtonLabelsWriteTheirStates) {
    Filled filled(form("20 0 R", {{20,
                                   "<< /T (rocket) /FT /Btn /Ff 49152 /Opt [(Falcon) (Saturn)] "
                                   "/Kids [10 0 R 11 0 R] >>"},
                                  {10, "<< /Parent 20 0 R /AP << /N << /0 4 0 R /Off 4 0 R >> >> >>"},
                                  {11, "<< /Parent 20 0 R /AP << /N << /1 4 0 R /Off 4 0 R >> >> >>"}}));
    // Labels in Opt map by position to state names, so "Saturn" at index 1 writes state /1.
    filled.fill("rocket", "Saturn");
    EXPECT_EQ(nameOf(filled.object(20)->get("V")), "1");
    EXPECT_EQ(nameOf(filled.object(10)->get("AS")), "Off");
    EXPECT_EQ(nameOf(filled.object(11)->get("AS")), "1");
    // Once labels exist, the raw state name is not accepted as an answer.
    EXPECT_EQ(filled.fillError("rocket", "1"), "\"1\" is not an option of \"rocket\".");
    filled.fill("rocket", "");
    EXPECT_EQ(nameOf(filled.object(20)->get("V")), "Off");
}

TEST(FieldFilling, EachLabelledWidgetTurnsOnAlone) {
    // Widgets 10 and 11 share the state Yes and the label; 12 has an empty
    // label, so its option is its state's name.
    const std::string form0 =
        form("20 0 R", {{20,
                         "<< /T (pick) /FT /Btn /Ff 49152 /Opt [(Yes) (Yes) ()] "
                         "/Kids [10 0 R 11 0 R 12 0 R] >>"},
                        {10, "<< /Parent 20 0 R /AP << /N << /Yes 4 0 R /Off 4 0 R >> >> >>"},
                        {11, "<< /Parent 20 0 R /AP << /N << /Yes 4 0 R /Off 4 0 R >> >> >>"},
                        {12, "<< /Parent 20 0 R /AP << /N << /2 4 0 R /Off 4 0 R >> >> >>"}});
    const struct {
        std::string answer;
        std::string value;
        std::array<std::string, 3> shown;
    } cases[] = {
        {"Yes (1)", "Yes", {"Yes", "Off", "Off"}},
        {"Yes (2)", "Yes", {"Off", "Yes", "Off"}},
        {"2", "2", {"Off", "Off", "2"}},
        {"", "Off", {"Off", "Off", "Off"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of the form, so earlier fills do not carry over.
        Filled filled(form0);
        filled.fill("pick", c.answer);
        EXPECT_EQ(nameOf(filled.object(20)->get("V")), c.value) << c.answer;
        for (int64_t i = 0; i < 3; ++i)
            EXPECT_EQ(nameOf(filled.object(10 + i)->get("AS")), c.shown[i]) << c.answer;
        // The saved copy reads back as the option chosen.
        auto saved = parsePdf(filled.bench.update.write());
        // Reading the saved bytes back reports the same answer text, suffix included.
        EXPECT_EQ(collectFields(*saved).at(0).value, c.answer);
    }
    Filled filled(form0);
    // A bare "Yes" is ambiguous between two widgets, so it is rejected.
    EXPECT_EQ(filled.fillError("pick", "Yes"), "\"Yes\" is not an option of \"pick\".");
}

TEST(FieldFilling, LineBreaksInChoiceOptions) {
    // An option with a line break is compared as it would be stored: on one line.
    const std::string box = "/Rect [0 0 100 20]";
    Filled filled(form("10 0 R 11 0 R",
                       {{10, "<< /T (city) /FT /Ch /Ff 131072 /Opt [(New\\r\\nYork) (Paris)] " + box + " >>"},
                        {11, "<< /T (town) /FT /Ch /Ff 131072 /Opt [(New York)] " + box + " >>"}}));
    // Each spelling of the line break matches the stored option and is written as "New York"; the
    // "town" field accepts all three spellings as well.
    for (const std::string answer : {"New\r\nYork", "New\nYork", "New York"}) {
        EXPECT_EQ(filled.fillError("city", answer), "(no error)");
        EXPECT_EQ(as<PdfString>(filled.object(10)->get("V"))->bytes, "New York");
        EXPECT_EQ(filled.fillError("town", answer), "(no error)");
    }
    // Two line breaks in a row do not match the option and are rejected.
    EXPECT_EQ(filled.fillError("city", "New\n\nYork"), "\"New\n\nYork\" is not an option of \"city\".");
}
