/*
 * Implements the render command: it parses the arguments, reads the PDF, opens it in the PDFium
 * engine, draws one page at the asked scale into an RGBA buffer, encodes it as PNG through Qt and
 * writes it atomically to the output. Argument mistakes, a page number past the end included,
 * answer with the usage text and the usage exit code. Problems with the file or the page throw
 * UserMessageError, which runRenderCommand prints as one line.
 */
#include "cli/render_command.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/file_reader.h"
#include "cli/output_file.h"
#include "cli/render_scale.h"
#include "cli/usage.h"
#include "errors/user_message_error.h"
#include "pdf/read/field_tree_shape.h"
#include "pdf/read/parse_pdf.h"
#include "session/open_with_engine.h"
#include "session/pdfium_engine.h"
#include "session/render_page.h"

namespace quillet {

namespace {

constexpr const char* kRenderUsage =
    "usage: quillet render FILE --page N [--scale S] [--password PW] -o OUT.png\n"
    "  draw page N (from 1) of FILE through PDFium at S pixels per point (1) as a PNG image\n";
constexpr double kDefaultScale = 1.0;

struct RenderArguments {
    std::string file;
    int page = 0;
    double scale = kDefaultScale;
    std::optional<std::string> password;
    std::string output;
};

// Prints the optional problem, then the usage, to standard error; it returns the usage exit code
// so callers can return it directly.
int usage(const std::string& problem = "") {
    if (!problem.empty()) std::cerr << "quillet render: " << problem << '\n';
    std::cerr << kRenderUsage;
    return kExitUsage;
}

template <typename Number>
std::optional<Number> parsed(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Nothing when the arguments are not a render command.
std::optional<RenderArguments> parseArguments(const std::vector<std::string>& args) {
    RenderArguments parsedArgs;
    bool pageGiven = false;
    // Example: ["a.pdf", "--page", "2", "-o", "p.png"] gives file a.pdf, page 2, scale 1 and
    // output p.png. A second file name, an unknown option or an option without its value gives
    // nothing.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--page" || arg == "--scale" || arg == "--password" || arg == "-o";
        if (!takesValue) {
            if (!parsedArgs.file.empty() || arg.empty() || arg.front() == '-') return std::nullopt;
            parsedArgs.file = arg;
            continue;
        }
        // An option given as the last argument lacks its value.
        if (++i == args.size()) return std::nullopt;
        const std::string& value = args[i];
        if (arg == "--page") {
            auto page = parsed<int>(value);
            if (!page || *page < 1) return std::nullopt;
            parsedArgs.page = *page;
            pageGiven = true;
        } else if (arg == "--scale") {
            auto scale = parsed<double>(value);
            // Zero, negatives, infinity and NaN are refused, since the scale multiplies the page
            // size into pixels.
            if (!scale || !std::isfinite(*scale) || *scale <= 0) return std::nullopt;
            parsedArgs.scale = *scale;
        } else if (arg == "--password") {
            parsedArgs.password = value;
        } else {
            parsedArgs.output = value;
        }
    }
    if (parsedArgs.file.empty() || parsedArgs.output.empty() || !pageGiven) return std::nullopt;
    return parsedArgs;
}

// A field tree that reaches nodes along many paths would keep PDFium's form
// environment busy for minutes; such a page is drawn from the widgets' stored
// appearances. Files the own reader cannot read (a protected one, say) are
// left to PDFium.
void leaveOutFormsOfRepeatingTrees(EngineDocument& document, const FileBytes& bytes) {
    try {
        // Any failure of the own reader is ignored, so the page is still drawn with its forms.
        if (fieldTreeRepeatsNodes(*parsePdf(bytes))) document.engine().leaveOutForms(document.id());
    } catch (const std::exception&) {
    }
}

// The command line was right; the page is too large for it. The sentence
// names a scale that works.
std::string tooLargeMessage(int page, const PageSize& size) {
    const std::string start = "Page " + std::to_string(page) + " is too large to draw";
    const std::optional<std::string> scale = largestScaleThatFits(size);
    if (!scale) return start + ".";
    return start + " at this scale: use --scale " + *scale + " or smaller.";
}

int render(const RenderArguments& args) {
    std::error_code ignored;
    // When the output does not exist yet, equivalent reports an error and returns false, and
    // rendering goes ahead.
    if (std::filesystem::equivalent(args.file, args.output, ignored))
        throw UserMessageError(ErrorKind::unsupported,
                               "The image needs a name of its own; the PDF is never replaced.");
    const FileBytes bytes = readWholeFile(args.file);
    auto document = openWithEngine(pdfiumEngine(), bytes, kDocumentSizeLimit, args.password).result();
    leaveOutFormsOfRepeatingTrees(*document, bytes);
    const int pages = document->pageCount();
    // The page count is known only once the document is open, so this range check cannot happen in
    // parseArguments.
    if (args.page > pages)
        return usage("the PDF has " + std::to_string(pages) + " page" + (pages == 1 ? "" : "s"));
    const PageSize size = document->pageSizes().at(static_cast<size_t>(args.page - 1));
    const auto width = pixelsAtScale(size.width, args.scale);
    const auto height = pixelsAtScale(size.height, args.scale);
    // pixelsAtScale gives nothing for a side it cannot draw; the message then suggests a smaller
    // scale.
    if (!width || !height) throw UserMessageError(ErrorKind::beyondLimits, tooLargeMessage(args.page, size));
    RgbaBuffer image = renderPage(*document, args.page - 1, *width, *height).result();
    // QImage wraps image.bytes without copying, at four bytes per pixel in each row, so image must
    // outlive picture, which it does here.
    QImage picture(image.bytes.data(), image.width, image.height, 4 * image.width, QImage::Format_RGBA8888);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw UserMessageError(ErrorKind::internal, "The image could not be made.");
    writeFileAtomically(args.output, std::string_view(png.constData(), static_cast<size_t>(png.size())),
                        "The image");
    // The notice comes only after the file is written, as a warning, not a failure.
    if (image.rough) std::cerr << roughDrawingNotice(args.page - 1) << '\n';
    return 0;
}

}  // namespace

int runRenderCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kRenderUsage;
        return kExitSuccess;
    }
    auto parsedArgs = parseArguments(args);
    if (!parsedArgs) return usage();
    // Only user-facing errors are answered here; other exceptions reach the caller.
    try {
        return render(*parsedArgs);
    } catch (const UserMessageError& error) {
        std::cerr << error.message() << '\n';
        return kExitUserError;
    }
}

}  // namespace quillet
