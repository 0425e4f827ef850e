#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QListWidget;

namespace quillet {

// A modal list of a field's options, titled with its display name; the
// current option in bold, "None" after the options when asked for. A click,
// Enter or a double click chooses; Cancel or Escape dismisses.
class FieldChoiceDialog : public QDialog {
    Q_OBJECT

public:
    FieldChoiceDialog(const QString& title, const QStringList& options, int currentIndex, bool offerNone,
                      const std::function<QString(const QString&)>& translate, QWidget* parent = nullptr);

    // The index of the chosen option; the options' count stands for "None".
    std::optional<int> chosen() const { return chosen_; }

    // The chosen index, or nothing when the dialog was dismissed.
    static std::optional<int> ask(QWidget* parent, const QString& title, const QStringList& options,
                                  int currentIndex, bool offerNone,
                                  const std::function<QString(const QString&)>& translate);

private:
    QListWidget* list_;
    std::optional<int> chosen_;
};

}  // namespace quillet
