#pragma once

#include <QLocale>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "pdf/read/document_signatures.h"

namespace quillet {

// Turns an English text (a template whose "{name}"s are filled in after) into
// the interface's language.
using TranslateText = std::function<QString(const QString&)>;

// What the editor tells the user on opening a document with certificate
// signatures: who signed and when, that saving adds changes after the
// signatures, what a certification allows, that locked fields stay as they
// are, and which parts of a signature could not be read. Each sentence is
// translated as a template; the signer, the field and the parts not read are
// put in as they are, the time as the locale writes it. Nothing when the
// document carries no signature.
std::optional<QString> signatureNotice(const SignatureFacts& facts, const TranslateText& translate = {},
                                       const QLocale& locale = QLocale());

// A signing time as the reader gives it ("2026-12-16 12:00:00 +00:00")
// written the way the locale writes a date and a time, with its offset from
// UTC; any other text as it is.
QString signingTimeText(const std::string& time, const QLocale& locale);

}  // namespace quillet
