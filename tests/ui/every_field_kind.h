/*
 * Builds a form PDF for tests and works out the answer that changes each of its fields once an
 * EditingSession has read it. everyFieldKind writes one widget per entry of fieldKinds on each
 * page, plus a radio group. everyFieldKindAnswers maps each read field back to that same table,
 * using the part of its name after the first underscore. So the kind names in fieldKinds are what
 * ties the two functions together.
 */
#pragma once

// A form with one field of every kind on each of four pages turned 0, 90,
// 180 and 270 degrees, and the answers that change each of them.
#include <map>
#include <string>
#include <vector>

#include "pdf_builder.h"
#include "ui/state/editing_session.h"

namespace testing_support {

// One kind of field: its name after "p<page>_", its entries, and the answer
// that changes it.
struct FieldKindCase {
    // Kinds must be unique. The name is split at its first underscore, which belongs to the
    // "p<page>_" prefix, so a kind may itself contain underscores.
    std::string kind;
    // Raw dictionary entries pasted after the field name. The check kind points at objects 4 and 5
    // for its on and off looks.
    std::string entries;
    // Each answer differs from the field's current value: check answers the /Yes state its /AP
    // offers while /V is /Off; combo and list pick an option other than their /V. The text kinds
    // have no /V, so any text is a change.
    std::string answer;
};

inline const std::vector<FieldKindCase>& fieldKinds() {
    // A function-local static is built once, on the first call. Every caller gets the same vector,
    // and references to it stay valid.
    static const std::vector<FieldKindCase> kinds = {
        {"text", "/FT /Tx /Rect [40 740 300 760] /DA (/Helv 12 Tf 0 g)", "Quillet 42"},
        {"multiline", "/FT /Tx /Ff 4096 /Rect [40 660 300 730] /DA (/Helv 10 Tf 0 g)",
         "First line\nSecond line"},
        {"comb", "/FT /Tx /Ff 16777216 /MaxLen 6 /Rect [40 620 220 645] /DA (/Helv 14 Tf 0 g)", "123456"},
        {"centred", "/FT /Tx /Q 1 /Rect [40 580 300 600] /DA (/Helv 12 Tf 0 g)", "Centred"},
        {"right", "/FT /Tx /Q 2 /Rect [40 540 300 560] /DA (/Helv 12 Tf 0 g)", "Right"},
        {"autosize", "/FT /Tx /Rect [40 500 200 520] /DA (/Helv 0 Tf 0 g)", "Auto size text"},
        {"framed",
         "/FT /Tx /Rect [40 460 300 480] /DA (/Helv 12 Tf 0 g) /MK << /BC [0.8 0 0] /BG [0.9 0.95 1] >>",
         "Framed"},
        {"check",
         "/FT /Btn /Rect [340 740 356 756] /V /Off /AS /Off /AP << /N << /Yes 4 0 R /Off 5 0 R >> >>", "Yes"},
        {"combo",
         "/FT /Ch /Ff 131072 /Opt [(Man) (Woman)] /V (Man) /Rect [340 640 540 660] /DA (/Helv 12 Tf 0 g)",
         "Woman"},
        {"list", "/FT /Ch /Opt [(Red) (Green) (Blue)] /V (Red) /Rect [340 540 540 620] /DA (/Helv 12 Tf 0 g)",
         "Green"},
    };
    return kinds;
}

// Index into the radio field's options as the session reads them, picking its second button; the
// group's /V is /Off, so this is a change.
constexpr int kRadioAnswerIndex = 1;

// Four pages turned 0, 90, 180 and 270 degrees, each with every kind of
// field above and a radio group of two buttons ("p<page>_radio", answered
// with its second button). Catalog 1, pages 2, font 3, the button looks 4
// and 5; page p is object 100 (p + 1), its fields the numbers after it.
inline std::string everyFieldKind() {
    PdfBuilder builder;
    std::string kids, fields;
    // Page references are listed before the page objects exist: page p is object 100 * (p + 1),
    // giving 100, 200, 300 and 400.
    for (int page = 0; page < 4; ++page) kids += std::to_string(100 * (page + 1)) + " 0 R ";
    builder.object(2, "<< /Type /Pages /Kids [" + kids + "] /Count 4 >>")
        .object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
        .stream(4, "/Type /XObject /Subtype /Form /BBox [0 0 16 16]", "0 g 3 3 10 10 re f")
        .stream(5, "/Type /XObject /Subtype /Form /BBox [0 0 16 16]", "0 G 0.5 0.5 15 15 re S");
    for (int page = 0; page < 4; ++page) {
        const int pageNumber = 100 * (page + 1);
        const std::string pageRef = std::to_string(pageNumber) + " 0 R";
        const std::string prefix = "p" + std::to_string(page) + "_";
        std::string annots;
        // Field objects follow their page's number. With ten kinds, page 0 uses 101 to 110, the
        // radio parent 111 and its buttons 112 and 113, all well below the next page at 200.
        int number = pageNumber + 1;
        for (const FieldKindCase& kind : fieldKinds()) {
            builder.object(number, "<< /Type /Annot /Subtype /Widget /P " + pageRef + " /T (" + prefix +
                                       kind.kind + ") " + kind.entries + " >>");
            annots += std::to_string(number) + " 0 R ";
            // Each widget is its own field, so its reference goes both into the page's /Annots and
            // into the form's /Fields; the post-increment moves on to the next object number.
            fields += std::to_string(number++) + " 0 R ";
        }
        // The radio parent takes its number before its kids so they can name it in /Parent. It is
        // written after them, once radioKids is complete.
        const int radio = number++;
        std::string radioKids;
        for (int button = 0; button < 2; ++button) {
            // Button 0 has the on state A and button 1 has B. Both reuse objects 4 and 5 for their
            // looks, and they sit 30 points apart, at x 340 and 370.
            const std::string state = button == 0 ? "A" : "B";
            const int x = 340 + 30 * button;
            builder.object(number, "<< /Type /Annot /Subtype /Widget /P " + pageRef + " /Parent " +
                                       std::to_string(radio) + " 0 R /Rect [" + std::to_string(x) + " 700 " +
                                       std::to_string(x + 16) + " 716] /AS /Off /AP << /N << /" + state +
                                       " 4 0 R /Off 5 0 R >> >> >>");
            annots += std::to_string(number) + " 0 R ";
            radioKids += std::to_string(number++) + " 0 R ";
        }
        builder.object(radio,
                       "<< /FT /Btn /Ff 49152 /T (" + prefix + "radio) /V /Off /Kids [" + radioKids + "] >>");
        // Only the kid widgets go into the page's /Annots, and only the parent goes into /Fields.
        fields += std::to_string(radio) + " 0 R ";
        // The page object is written last, once annots holds every widget on it; /Rotate is 0, 90,
        // 180 and 270 for pages 0 to 3.
        builder.object(pageNumber, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate " +
                                       std::to_string(90 * page) + " /Annots [" + annots + "] >>");
    }
    // The catalog comes after the loop because its /Fields array needs the references from all
    // four pages.
    builder.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + fields +
                          "] /DR << /Font << /Helv 3 0 R >> >> /DA (/Helv 0 Tf 0 g) >> >>");
    return builder.withXrefTable("/Root 1 0 R");
}

// The fixture's answers: every field of every page.
inline std::map<std::string, std::string> everyFieldKindAnswers(const quillet::EditingSession& session) {
    std::map<std::string, std::string> answers;
    for (const quillet::FormField& field : session.fields()) {
        // For example, p2_multiline gives multiline. A name with no underscore makes find return
        // npos, and npos + 1 wraps to 0, so the whole name is compared.
        const std::string kind = field.fullName.substr(field.fullName.find('_') + 1);
        // Radio fields take the option at kRadioAnswerIndex; options.at throws if fewer options
        // were read. Every other kind is looked up in fieldKinds, and a name with no match gets no
        // answer.
        if (kind == "radio") answers[field.fullName] = field.options.at(kRadioAnswerIndex);
        for (const FieldKindCase& each : fieldKinds())
            if (each.kind == kind) answers[field.fullName] = each.answer;
    }
    return answers;
}

}  // namespace testing_support
