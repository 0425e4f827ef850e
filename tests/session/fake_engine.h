#pragma once

#include <QFuture>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "session/pdf_engine.h"

namespace testing_support {

// An engine that answers at once from a script and records what it was asked.
// Like PDFium, it asks the password source again for as long as the password
// is wrong.
class FakeEngine : public quillet::PdfEngine {
public:
    // Script.
    bool opens = true;
    std::optional<std::string> userPassword;  // needed to open, when set
    quillet::DocumentFacts facts{1, {{612, 792}}, -1, 0};
    std::optional<std::string> copyWithoutSecurityBytes;
    std::optional<quillet::BgraPixels> pixels;
    std::map<int, std::u32string> pageTexts;
    // When set, opens answer only once this future has finished.
    std::optional<QFuture<void>> openGate;

    // Record.
    std::vector<std::string> openedBytes;
    std::vector<std::optional<std::string>> passwordsTried;  // nothing = tried without one
    std::vector<int> pageLimits;
    std::vector<quillet::DocumentId> closed;
    std::vector<int> textPagesAsked;

    QFuture<quillet::EngineOpenResult> open(quillet::FileBytes bytes, quillet::PasswordSource password,
                                            int pageLimit, std::stop_token) override {
        openedBytes.emplace_back(bytes.view());
        pageLimits.push_back(pageLimit);
        passwordsTried.push_back(std::nullopt);
        bool unlocked = !userPassword;
        while (opens && !unlocked) {
            std::optional<std::string> next = password();
            if (!next) break;
            passwordsTried.push_back(next);
            unlocked = *next == *userPassword;
        }
        quillet::EngineOpenResult result;
        if (opens && unlocked) result = {nextId_++, facts};
        if (openGate) return openGate->then([result] { return result; });
        return QtFuture::makeReadyFuture(result);
    }

    QFuture<std::optional<std::string>> copyWithoutSecurity(quillet::DocumentId) override {
        return QtFuture::makeReadyFuture(copyWithoutSecurityBytes);
    }

    QFuture<std::optional<quillet::BgraPixels>> render(quillet::DocumentId, int, int, int,
                                                       std::stop_token) override {
        return QtFuture::makeReadyFuture(pixels);
    }

    QFuture<std::optional<std::u32string>> pageText(quillet::DocumentId, int pageIndex) override {
        textPagesAsked.push_back(pageIndex);
        auto it = pageTexts.find(pageIndex);
        return QtFuture::makeReadyFuture(it == pageTexts.end() ? std::nullopt : std::optional(it->second));
    }

    void close(quillet::DocumentId document) override { closed.push_back(document); }

private:
    quillet::DocumentId nextId_ = 1;
};

}  // namespace testing_support
