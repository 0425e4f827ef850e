/*
 * Shared helpers for the session tests: the real font file read from the source tree, in-memory A4
 * documents, a fixture that pairs a fake engine with an EditingSession, services whose font cannot
 * load, and simple ink drawings. The fixture presets the engine's facts to one 595 by 842 page so
 * they agree with a4Page(), and tests that open other shapes must set matching facts first.
 */
#pragma once

#include <QFile>
#include <memory>
#include <string>
#include <vector>

#include "errors/user_message_error.h"
#include "pdf/read/file_bytes.h"
#include "session/fake_engine.h"
#include "session/session_fixtures.h"
#include "ui/state/editing_session.h"
#include "ui_test_support.h"

namespace testing_support {

// Reads the bundled font on each call and throws std::runtime_error when the file cannot be
// opened.
inline std::vector<std::uint8_t> publicSansBytes() {
    QFile file(QString(QUILLET_SOURCE_DIR) + "/packages/morvane_core/fonts/PublicSans-Regular.ttf");
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("PublicSans is missing from the source tree");
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// One page with a 595 by 842 MediaBox; catalogEntries and extra are handed to documentWithPages
// unchanged.
inline std::string a4Page(const std::string& catalogEntries = "",
                          const std::vector<std::string>& extra = {}) {
    return documentWithPages({{"/MediaBox [0 0 595 842]", ""}}, catalogEntries, extra);
}

// A session on a fake engine that reports the pages it is given, with the
// real font and the real reader behind it.
struct SessionFixture {
    // Declared before session so the engine exists when the session's constructor receives it.
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    quillet::EditingSession session;

    // No translator is given, the drawings store is optional, and the date is fixed so date items
    // come out the same every run.
    explicit SessionFixture(quillet::StoredDrawingsStore* store = nullptr)
        : session(quillet::SessionServices{engine, publicSansBytes, {}, store, [] {
                                               return quillet::CalendarDate{2026, 3, 9};
                                           }}) {
        engine->facts = {1, {{595, 842}}, -1, 0};
    }

    // Defaults to contract.pdf, which the failed-open test relies on when it checks that the
    // earlier name is kept.
    void open(const std::string& bytes, const QString& name = "contract.pdf") {
        awaitFuture(session.openDocument(quillet::FileBytes(bytes), name, std::nullopt));
    }
    void openA4() { open(a4Page()); }
};

// The services of a session on `engine`, one A4 page, whose font file cannot be loaded.
inline quillet::SessionServices servicesWithoutFont(const std::shared_ptr<FakeEngine>& engine) {
    // Sets the facts on the caller's engine, so the document opened with these services must be
    // one A4 page.
    engine->facts = {1, {{595, 842}}, -1, 0};
    return quillet::SessionServices{engine,
                                    []() -> std::vector<std::uint8_t> {
                                        throw quillet::UserMessageError(quillet::ErrorKind::internal,
                                                                        "The font is missing.");
                                    },
                                    {}};
}

// A single stroke from (0, 0) to (1, 1) with the given width-to-height aspect.
inline quillet::InkDrawing drawingWithAspect(double aspect) {
    return quillet::InkDrawing{{{{0, 0}, {1, 1}}}, aspect};
}

}  // namespace testing_support
