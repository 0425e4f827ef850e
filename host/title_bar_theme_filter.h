#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

namespace quillet {

// Windows: gives the window's title bar the system's light or dark choice at
// once and again whenever the user changes the colours.
class TitleBarThemeFilter : public QAbstractNativeEventFilter {
public:
    explicit TitleBarThemeFilter(QWidget& window);
    ~TitleBarThemeFilter() override;
    TitleBarThemeFilter(const TitleBarThemeFilter&) = delete;
    TitleBarThemeFilter& operator=(const TitleBarThemeFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void apply() const;

    QWidget& window_;
};

}  // namespace quillet
