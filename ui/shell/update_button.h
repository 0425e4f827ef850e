#pragma once

#include <QPushButton>

namespace quillet {

struct AppContext;

// The orange "Update" button of the app bar. It takes no room until the
// run's update check knows of a newer version; pressing it opens the update
// dialog. The check belongs to the root, so building a new button (after a
// language change) asks the server nothing.
class UpdateButton : public QPushButton {
    Q_OBJECT

public:
    explicit UpdateButton(AppContext& context, QWidget* parent = nullptr);

    // The newer version the button offers; empty while hidden.
    const QString& version() const { return version_; }

private:
    void offer(const QString& version);

    AppContext& context_;
    QString version_;
};

}  // namespace quillet
