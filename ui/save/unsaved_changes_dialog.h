#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace quillet {

// What the user chose to do with unsaved changes.
enum class UnsavedChoice { save, discard, cancel };

inline constexpr char kUnsavedChangesTitle[] = "Save your changes first?";
inline constexpr char kUnsavedChangesText[] =
    "The items you placed and the answers you gave are lost unless you save a signed copy.";

// Asks what to do with the changes a step would throw away: "Save" (the
// default, for Enter), "Discard" or "Cancel" (also Escape and closing the
// dialog).
class UnsavedChangesDialog : public QDialog {
    Q_OBJECT

public:
    UnsavedChangesDialog(const std::function<QString(const QString&)>& translate, QWidget* parent = nullptr);

    UnsavedChoice choice() const { return choice_; }

    static UnsavedChoice ask(QWidget* parent, const std::function<QString(const QString&)>& translate);

private:
    void choose(UnsavedChoice choice);

    UnsavedChoice choice_ = UnsavedChoice::cancel;
};

}  // namespace quillet
