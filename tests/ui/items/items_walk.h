#pragma once

// Helpers for walking through the item widgets of the real application:
// taps and drags sent where a user's pointer would land, and answers to the
// modal dialogs that the walk opens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app_harness.h"
#include "session/session_fixtures.h"
#include "ui/controls/text_entry_dialog.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/items/item_chip.h"
#include "ui/items/item_overlay.h"
#include "ui/items/page_overlays.h"
#include "ui/shell/app_frame.h"
#include "ui/state/editing_session.h"
#include "ui_test_support.h"

namespace testing_support {

// Answers the next modal dialog while it is open; stops looking when it
// goes out of scope.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            poll_.stop();
            ++seen_;
            answer_(modal);
        });
        poll_.start(10);
    }
    int seen() const { return seen_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer poll_;
    int seen_ = 0;
};

// Closes the next dialog as its Cancel button would.
inline void cancelDialog(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
}

// Types into the text dialog that opens, replacing its text, and confirms it.
inline void typeAndConfirm(QWidget* modal, const QString& text) {
    auto* dialog = qobject_cast<quillet::TextEntryDialog*>(modal);
    ASSERT_TRUE(dialog);
    if (auto* line = dialog->findChild<QLineEdit*>(QStringLiteral("textEntry"))) {
        line->selectAll();
        QTest::keyClicks(line, text);
    } else {
        auto* block = dialog->findChild<QPlainTextEdit*>(QStringLiteral("textEntry"));
        ASSERT_TRUE(block);
        block->selectAll();
        QTest::keyClicks(block, text);
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
}

// A pointer event at a point of the screen, as the widget that has the
// pointer would get it.
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF global, Qt::MouseButton button,
                      Qt::MouseButtons held) {
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at a point of the widget, moves by the delta in even steps and
// lets go. The pointer moves over the screen: the widget may move under it.
inline void drag(QWidget* widget, QPointF from, QPointF delta, int steps = 4) {
    const QPointF start = widget->mapToGlobal(from);
    sendMouse(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= steps; ++step)
        sendMouse(widget, QEvent::MouseMove, start + delta * step / steps, Qt::NoButton, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, start + delta, Qt::LeftButton, Qt::NoButton);
}

// The whole application on the sample, wide, with the page drawn.
class ItemsWalk {
public:
    explicit ItemsWalk(QSize size = QSize(1280, 720)) : harness(QStringLiteral("light"), size) {}

    bool openSample() {
        auto* sample = harness.find<QAbstractButton>(QStringLiteral("Sample"));
        if (!sample) return false;
        QTest::mouseClick(sample, Qt::LeftButton);
        return waitUntil([&] { return editor() && page()->hasImage(); });
    }

    bool open(const std::string& bytes) {
        awaitFuture(
            session().openDocument(quillet::FileBytes(bytes), QStringLiteral("fields.pdf"), std::nullopt));
        return waitUntil([&] { return editor() && page()->hasImage(); });
    }

    quillet::EditingSession& session() const { return *harness.app->session(); }
    quillet::EditorScreen* editor() const { return harness.app->frame()->editorScreen(); }
    quillet::PageArea* area() const { return editor()->pageArea(); }
    quillet::PageView* page() const { return area()->pageView(); }
    quillet::PageOverlays* overlays() const { return area()->overlays(); }
    double scale() const { return area()->scale(); }
    QWidget* canvas() const { return page()->parentWidget(); }

    quillet::ItemChip* chip(quillet::ItemKind kind, QWidget* within = nullptr) const {
        for (auto* chip : (within ? within : &harness.window)->findChildren<quillet::ItemChip*>())
            if (chip->kind() == kind && chip->isVisibleTo(&harness.window)) return chip;
        return nullptr;
    }

    // The topmost widget under a point of the page given in points, and the
    // point in that widget's own pixels.
    std::pair<QWidget*, QPoint> under(QPointF points) const {
        const QPoint inCanvas = page()->mapToParent((points * scale()).toPoint());
        QWidget* target = canvas()->childAt(inCanvas);
        if (!target) target = canvas();
        return {target, target->mapFrom(canvas(), inCanvas)};
    }

    // A tap where the pointer would land at a point of the page, in points.
    void tap(QPointF points) const {
        const auto [target, at] = under(points);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }

    quillet::ItemOverlay* overlay(std::int64_t id) const { return overlays()->overlayOf(id); }

    const quillet::PlacedItem* item(std::int64_t id) const {
        for (const quillet::PlacedItem& item : session().items())
            if (item.id == id) return &item;
        return nullptr;
    }

    AppHarness harness;
};

// A drawing with the given aspect: one stroke across its box.
inline quillet::InkDrawing lineDrawing(double aspect) {
    quillet::InkDrawing drawing;
    drawing.strokes = {{{0.05, 0.8}, {0.3, 0.2}, {0.6, 0.7}, {0.95, 0.3}}};
    drawing.aspect = aspect;
    return drawing;
}

}  // namespace testing_support
