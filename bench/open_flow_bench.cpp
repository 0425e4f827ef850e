// Runs the application's open flow once on FILE (PDFium opens it and gives
// the page facts, the own reader reads it, the two are compared) and exits:
// timed by bench/open_flow_bench.sh against `qpdf --show-npages` of the file.
#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "cli/file_reader.h"
#include "session/document_open_flow.h"
#include "session/pdfium_engine.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_flow_bench FILE\n");
        return 2;
    }
    try {
        quillet::OpenedDocument opened =
            quillet::openDocumentBytes(quillet::pdfiumEngine(), quillet::readWholeFile(argv[1]), std::nullopt)
                .result();
        std::printf("%d pages, %zu fields\n", opened.document->pageCount(), opened.fields.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
