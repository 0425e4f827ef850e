/*
 * Keeps a preview of the open PDF with the current form answers written in. reset points it at a
 * newly opened document. follow records the wanted answers and builds a filled copy: the save runs
 * in the background and the engine opens the result on this thread. While a build runs, newer
 * answers only mark a rebuild, so at most one build is in flight and the last answers win.
 */
#include "ui/state/answer_preview.h"

#include <functional>
#include <string>
#include <utility>

#include "pdf/write/save_pipeline.h"
#include "session/open_with_engine.h"
#include "session/run_in_pool.h"

namespace quillet {

AnswerPreview::AnswerPreview(std::shared_ptr<PdfEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)) {}

void AnswerPreview::reset(std::shared_ptr<EngineDocument> document, std::optional<FileBytes> bytes,
                          std::vector<FormField> fields) {
    // Each reset raises the counter, so a build started for an earlier document sees on finishing
    // that it is stale and does nothing.
    ++opened_;
    document_ = std::move(document);
    bytes_ = std::move(bytes);
    fields_ = std::move(fields);
    wanted_ = FieldAnswers();
    copy_.reset();
    revisions_.clear();
    building_ = false;
    pending_ = false;
}

bool AnswerPreview::wants(const FieldAnswers& answers) const {
    // Nothing is wanted without the document's bytes, or when the answers equal those last asked
    // for, so repeated calls cost nothing.
    return bytes_ && answers.entries() != wanted_.entries();
}

void AnswerPreview::follow(const FieldAnswers& answers, const std::vector<std::uint8_t>& fontBytes,
                           std::shared_ptr<LineShaper> shaper) {
    if (!wants(answers)) return;
    wanted_ = answers;
    // The font bytes are kept from the first call that brings some, and reset does not clear them.
    if (fontBytes_.empty()) fontBytes_ = fontBytes;
    shaper_ = std::move(shaper);
    if (building_) {
        pending_ = true;
        return;
    }
    build();
}

PagePicture AnswerPreview::pictureOf(int page) const {
    const auto found = revisions_.find(page);
    // Pages without answers, and any page before a copy exists, show the document as opened, with
    // revision 0.
    if (!copy_ || found == revisions_.end()) return {document_, 0};
    return {copy_, found->second};
}

void AnswerPreview::build() {
    pending_ = false;
    // Empty answers need no copy, so the preview returns to the opened document at once.
    if (wanted_.empty()) {
        adopt(nullptr, wanted_);
        return;
    }
    building_ = true;
    auto request =
        std::make_shared<const SaveRequest>(SaveRequest{*bytes_, fontBytes_, {}, wanted_, false, shaper_});
    std::shared_ptr<PdfEngine> engine = engine_;
    const std::uint64_t opened = opened_;
    const auto finish = [this, request, opened](std::shared_ptr<EngineDocument> copy) {
        if (opened != opened_) return;
        building_ = false;
        // A copy that cannot be made (an answer the save refuses) leaves the last picture.
        if (copy) adopt(std::move(copy), request->answers);
        // Answers that arrived during the build are built now, from wanted_ as it stands.
        if (pending_) build();
    };
    runInBackground([request] { return runSaveToCopy(*request).bytes(); })
        // The engine is asked from this thread, as for every other open.
        .then(this,
              [engine](std::string bytes) {
                  return openWithEngine(engine, FileBytes(std::move(bytes)), kSignedCopySizeLimit,
                                        std::nullopt, {}, PageSizeUse::notNeeded);
              })
        .unwrap()
        .then(this,
              [finish](QFuture<std::shared_ptr<EngineDocument>> done) {
                  std::shared_ptr<EngineDocument> copy;
                  try {
                      if (done.resultCount() > 0) copy = done.result();
                  } catch (...) {
                      // Made or opened in vain: nothing changes on screen.
                  }
                  finish(std::move(copy));
              })
        .onCanceled(this, [finish] { finish(nullptr); });
}

void AnswerPreview::adopt(std::shared_ptr<EngineDocument> copy, const FieldAnswers& answers) {
    copy_ = std::move(copy);
    revisions_ = copy_ ? pageRevisions(answers) : std::map<int, std::uint64_t>();
    emit copyReady();
}

std::map<int, std::uint64_t> AnswerPreview::pageRevisions(const FieldAnswers& answers) const {
    std::map<int, std::string> shown;
    for (const FormField& field : fields_) {
        const std::string* answer = answers.find(field.fullName);
        if (!answer) continue;
        for (const FieldPlacement& placement : field.placements)
            shown[static_cast<int>(placement.pageIndex)] += field.fullName + '\0' + *answer + '\0';
    }
    std::map<int, std::uint64_t> revisions;
    // Never 0, which stands for the page as opened.
    for (const auto& [page, text] : shown) revisions[page] = std::hash<std::string>{}(text) | 1U;
    return revisions;
}

}  // namespace quillet
