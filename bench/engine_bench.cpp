// Opens a document the way the application does and draws one page, through
// the PDF engine binding: PDFium in its engine process, or in this process
// when built with QUILLET_IN_PROCESS_ENGINE_FOR_BENCH. Timed by
// bench/engine_bench.sh, which runs both builds in one go.
//
//   engine_bench sample              the sample agreement, page 1 at 1×
//   engine_bench FILE PAGE SCALE     FILE's page PAGE (from 1) at SCALE×
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "cli/file_reader.h"
#include "pdf/write/sample_document.h"
#include "session/document_open_flow.h"
#include "session/pdfium_engine.h"
#include "session/render_page.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bool sample = argc == 2 && std::string(argv[1]) == "sample";
    if (!sample && argc != 4) {
        std::fprintf(stderr, "usage: engine_bench sample | engine_bench FILE PAGE SCALE\n");
        return 2;
    }
    try {
        // The binding is made first, as the application makes it when it
        // starts, before any file is chosen.
        const auto engine = quillet::pdfiumEngine();
        quillet::FileBytes bytes =
            sample ? quillet::FileBytes(quillet::buildSampleDocument()) : quillet::readWholeFile(argv[1]);
        const int page = sample ? 0 : std::stoi(argv[2]) - 1;
        const double scale = sample ? 1.0 : std::stod(argv[3]);
        auto opened = quillet::openDocumentBytes(engine, bytes, std::nullopt).result();
        const quillet::PageSize size = opened.document->pageSizes().at(static_cast<size_t>(page));
        auto side = [scale](double points) {
            return std::clamp(static_cast<int>(std::lround(points * scale)), 1, quillet::kMaxRenderSide);
        };
        auto pixels =
            quillet::renderPage(*opened.document, page, side(size.width), side(size.height)).result();
        std::printf("page %d drawn at %d × %d\n", page + 1, pixels.width, pixels.height);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
