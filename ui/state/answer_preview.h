#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "fonts/line_shaper.h"
#include "pdf/read/file_bytes.h"
#include "pdf/read/form_field.h"
#include "pdf/write/save_request.h"
#include "session/engine_document.h"
#include "session/pdf_engine.h"

namespace quillet {

// What the page view draws a page from: the document whose rendering shows
// the page as it will be saved, and a number that changes whenever the
// answers shown on that page change (0: the page as opened).
struct PagePicture {
    std::shared_ptr<EngineDocument> source;
    std::uint64_t revision = 0;
};

// The copy a save would write with the pending answers (answers only: the
// items are drawn over the page by the editor, where they can be moved),
// made in memory and opened in the engine, so that the page view shows the
// appearance streams the save writes. One copy is made at a time, on a
// worker; when the answers change while it is made, the next starts once it
// is done. Until a copy with the newest answers is open, the pages show the
// last one.
class AnswerPreview : public QObject {
    Q_OBJECT

public:
    explicit AnswerPreview(std::shared_ptr<PdfEngine> engine, QObject* parent = nullptr);

    // A document was opened or closed: every copy of the one before is dropped.
    void reset(std::shared_ptr<EngineDocument> document, std::optional<FileBytes> bytes,
               std::vector<FormField> fields);
    // Whether the answers differ from the newest asked for.
    bool wants(const FieldAnswers& answers) const;
    // The answers as they stand; a copy is made when they differ from the
    // newest asked for. The font is the one a save embeds, the shaper the
    // one it writes other scripts with.
    void follow(const FieldAnswers& answers, const std::vector<std::uint8_t>& fontBytes,
                std::shared_ptr<LineShaper> shaper);

    PagePicture pictureOf(int page) const;
    // Whether a copy with the newest answers is open (or none is needed).
    bool isCurrent() const { return !building_ && !pending_; }

signals:
    // A new copy is open: the pages whose answers changed have a new picture.
    void copyReady();

private:
    void build();
    void adopt(std::shared_ptr<EngineDocument> copy, const FieldAnswers& answers);
    std::map<int, std::uint64_t> pageRevisions(const FieldAnswers& answers) const;

    std::shared_ptr<PdfEngine> engine_;
    std::shared_ptr<EngineDocument> document_;
    std::optional<FileBytes> bytes_;
    std::vector<FormField> fields_;
    std::vector<std::uint8_t> fontBytes_;
    std::shared_ptr<LineShaper> shaper_;
    // The answers of the newest request, and of the copy open now.
    FieldAnswers wanted_;
    std::shared_ptr<EngineDocument> copy_;
    std::map<int, std::uint64_t> revisions_;
    // Counts resets, so that a copy made for a closed document is dropped.
    std::uint64_t opened_ = 0;
    bool building_ = false;
    bool pending_ = false;
};

}  // namespace quillet
