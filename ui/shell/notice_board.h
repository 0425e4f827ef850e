#pragma once

#include <QLabel>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <chrono>

namespace quillet {

struct AppContext;

// How long one transient notice stays before the next one in the queue.
constexpr std::chrono::milliseconds kNoticeDuration{4000};

// The transient notices at the bottom of the window, one after another.
class NoticeBoard : public QLabel {
    Q_OBJECT

public:
    explicit NoticeBoard(QWidget* window);

    // Shows the text as it stands, after those already waiting.
    void post(const QString& text);
    // The notice on screen, empty when none.
    QString current() const { return isVisible() ? text() : QString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();
    void place();

    QQueue<QString> waiting_;
    QTimer timer_;
};

// Translates the message and shows it as a transient notice.
void showNotice(AppContext& context, const QString& message);

}  // namespace quillet
