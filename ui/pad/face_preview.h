#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>
#include <string>

#include "signatures/handwriting_faces.h"
#include "signatures/ink_drawing.h"

namespace quillet {

// One handwriting face in the pad's Type tab: a button showing the typed
// name set in the face, with the face's name above it. A face that cannot
// write the name shows that instead and cannot be chosen.
class FacePreview : public QAbstractButton {
    Q_OBJECT

public:
    struct Colours {
        QColor ink;
        QColor paper;
        QColor border;
        QColor chosen;
        QColor softText;
    };

    FacePreview(HandwritingFace face, Colours colours, QString cannotWrite, QWidget* parent = nullptr);

    // Sets the name afresh; an empty or refused name leaves no drawing.
    void setName(const std::u16string& name);
    const std::optional<InkDrawing>& drawing() const { return drawing_; }
    const HandwritingFace& face() const { return face_; }
    // The sentence that refused the last name, if one did.
    const std::optional<std::string>& refusal() const { return refusal_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HandwritingFace face_;
    Colours colours_;
    QString cannotWrite_;
    std::optional<InkDrawing> drawing_;
    std::optional<std::string> refusal_;
};

}  // namespace quillet
