#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "signatures/ink_drawing.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace quillet {

struct AppContext;
class FacePreview;

// The pad's Type tab: a name field and, for each handwriting face, a live
// preview of the name set in it; the chosen preview is the signature.
// Initials start as the first letters of the typed signature's name when
// there is one.
class TypedNamePanel : public QWidget {
    Q_OBJECT

public:
    TypedNamePanel(AppContext& context, bool forInitials, QWidget* parent = nullptr);

    // The chosen face's drawing of the name; nothing when there is none.
    std::optional<InkDrawing> drawing() const;
    QLineEdit* nameField() const { return name_; }
    const std::vector<FacePreview*>& previews() const { return previews_; }

signals:
    void changed();

private:
    void nameEdited();
    void chooseFirstWritable();
    QString refusalText() const;

    AppContext& context_;
    QLineEdit* name_;
    QLabel* message_;
    QButtonGroup* group_;
    std::vector<FacePreview*> previews_;
};

// The first letter of each word of the name, at most four.
QString initialsOf(const QString& name);

}  // namespace quillet
