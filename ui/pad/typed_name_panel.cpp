/*
 * Builds the Type tab: a name field above a two-column grid of face previews held in one button
 * group, then a message line. Each edit of the field passes the name to every preview, keeps or
 * moves the choice to a face that can write it, sets the message and emits changed; drawing()
 * reads the checked preview. The field is filled from the session before the connections, so
 * construction ends by running that edit path once by hand.
 */
#include "ui/pad/typed_name_panel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "signatures/typed_signature.h"
#include "ui/items/item_painting.h"
#include "ui/pad/face_preview.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

constexpr int kMaxInitials = 4;
constexpr int kPreviewColumns = 2;
constexpr int kPreviewGap = 8;
// The label of a face on its white card, in either theme.
constexpr QRgb kFaceLabelColour = 0x5F6368;

// A typed drawing of the asked kind gives its own name. For initials with no typed initials, a
// typed signature gives initialsOf its name. A drawn one, or none, leaves the field empty.
QString startingName(const EditingSession& session, bool forInitials) {
    const SharedInkDrawing& signature = session.drawings().signature();
    const SharedInkDrawing& own = forInitials ? session.drawings().initials() : signature;
    if (own && own->kind == InkKind::typed) return QString::fromStdString(own->name);
    if (forInitials && signature && signature->kind == InkKind::typed)
        return initialsOf(QString::fromStdString(signature->name));
    return {};
}

}  // namespace

QString initialsOf(const QString& name) {
    QString initials;
    int count = 0;
    // Empty words are dropped, so each word has a first code point. A word starting with a
    // non-letter adds nothing: "Ada  de 3rd Cruz" gives "AdC". The loop stops after the fourth
    // letter taken.
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const char32_t first = word.toUcs4().value(0);
        if (!QChar::isLetter(first)) continue;
        initials += QString::fromUcs4(&first, 1);
        if (++count == kMaxInitials) break;
    }
    return initials;
}

TypedNamePanel::TypedNamePanel(AppContext& context, bool forInitials, QWidget* parent)
    : QWidget(parent),
      context_(context),
      name_(new QLineEdit(this)),
      message_(new QLabel(this)),
      group_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("typedNamePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    const QString fieldName =
        context.translate(forInitials ? QStringLiteral("Your initials") : QStringLiteral("Your name"));
    name_->setObjectName(QStringLiteral("typedNameField"));
    name_->setAccessibleName(fieldName);
    name_->setPlaceholderText(fieldName);
    // The limit counts UTF-16 units and is twice kMaxTypedNameCharacters, so a name past the typed
    // limit can still be entered; refusalText then reports the faces' refusal.
    name_->setMaxLength(static_cast<int>(2 * kMaxTypedNameCharacters));
    name_->setText(startingName(context.session, forInitials));
    column->addWidget(name_);

    const FacePreview::Colours colours{QColor(kInkColour), Qt::white, context.colors.outline,
                                       context.colors.primary, QColor(kFaceLabelColour)};
    const QString cannotWrite = context.translate(QStringLiteral("This style cannot write this name."));
    auto* grid = new QGridLayout;
    grid->setSpacing(kPreviewGap);
    for (const HandwritingFace& face : context.session.handwritingFaces()) {
        auto* preview = new FacePreview(face, colours, cannotWrite, this);
        // The size is read before push_back, so indices run 0, 1, 2 and so on: the fifth preview
        // (index 4) lands in row 2, column 0.
        grid->addWidget(preview, static_cast<int>(previews_.size()) / kPreviewColumns,
                        static_cast<int>(previews_.size()) % kPreviewColumns);
        group_->addButton(preview);
        previews_.push_back(preview);
    }
    column->addLayout(grid);

    message_->setObjectName(QStringLiteral("typedNameMessage"));
    message_->setWordWrap(true);
    message_->setProperty("soft", true);
    column->addWidget(message_);

    connect(name_, &QLineEdit::textChanged, this, &TypedNamePanel::nameEdited);
    // buttonToggled fires for the face turned off as well as the one turned on, so one change of
    // face can emit changed twice.
    connect(group_, &QButtonGroup::buttonToggled, this, [this] { emit changed(); });
    nameEdited();
}

std::optional<InkDrawing> TypedNamePanel::drawing() const {
    const auto* chosen = qobject_cast<const FacePreview*>(group_->checkedButton());
    // A checked preview that is disabled counts as no choice.
    if (!chosen || !chosen->isEnabled()) return std::nullopt;
    return chosen->drawing();
}

void TypedNamePanel::nameEdited() {
    const std::u16string name = name_->text().toStdU16String();
    // The name reaches the previews first, because which faces can write it decides the choice,
    // and the message is set only after the choice.
    for (FacePreview* preview : previews_) preview->setName(name);
    chooseFirstWritable();
    message_->setText(refusalText());
    emit changed();
}

// The chosen face stays while it can write the name; otherwise the first
// face that can is chosen.
void TypedNamePanel::chooseFirstWritable() {
    auto* chosen = qobject_cast<FacePreview*>(group_->checkedButton());
    if (chosen && chosen->drawing()) return;
    // When no face can write the name, the check is left as it is.
    for (FacePreview* preview : previews_) {
        if (!preview->drawing()) continue;
        preview->setChecked(true);
        return;
    }
}

// Why nothing can be used: no faces, an empty or too long name, or a name
// no face can write.
QString TypedNamePanel::refusalText() const {
    if (previews_.empty()) return context_.translate(QStringLiteral("No handwriting styles are installed."));
    const std::u16string tidy = tidyTypedName(name_->text().toStdU16String());
    if (tidy.empty()) return {};
    for (const FacePreview* preview : previews_)
        if (preview->drawing()) return {};
    // This is reached only with a non-empty tidy name and no face able to write it. Only the first
    // face's refusal is read to tell a too-long name from an unwritable one.
    const std::optional<std::string>& refusal = previews_.front()->refusal();
    if (refusal && *refusal == kLongNameMessage)
        return context_.translate(QStringLiteral("A typed signature can be at most {n} characters long."),
                                  {{"n", static_cast<qint64>(kMaxTypedNameCharacters)}});
    return context_.translate(QStringLiteral("None of the handwriting styles can write this name."));
}

}  // namespace quillet
