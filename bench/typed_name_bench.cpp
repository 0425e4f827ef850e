// Times typing in the pad's Type tab, offscreen: from one key pressed in the
// name field to every face's preview drawn again, for each letter of a long
// name (limit 16 ms a keystroke). The peer, in the same run: Qt's own text
// drawing of the same name in the same faces (labels with the fonts
// registered), as a lighter-weight way the previews could have been made.
// Usage: typed_name_bench [ROUNDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app_harness.h"
#include "ui/pad/face_preview.h"
#include "ui/pad/signature_pad.h"
#include "ui/pad/typed_name_panel.h"
#include "ui/state/editing_session.h"

namespace {

constexpr int kDefaultRounds = 5;
constexpr double kLimitMs = 16;
const QString kName = QStringLiteral("Margaretha Zoe Vandenberghe-Okonkwo");

struct Times {
    double median = 0;
    double slowest = 0;
};

// Each keystroke: the key sent, then every widget painted at once.
Times typeAndPaint(QLineEdit* field, const std::vector<QWidget*>& painted, int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        field->clear();
        for (const QChar letter : kName) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(field, letter.toLatin1());
            for (QWidget* widget : painted) widget->repaint();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// The peer: a field whose every change sets the name on one label per face.
Times qtTextPeer(const std::vector<quillet::HandwritingFace>& faces, int rounds) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    column->addWidget(field);
    std::vector<QWidget*> labels;
    for (const quillet::HandwritingFace& face : faces) {
        const auto bytes = face.font->bytes();
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        auto* label = new QLabel(&window);
        label->setFont(QFont(QFontDatabase::applicationFontFamilies(id).value(0), 28));
        label->setFixedSize(250, 76);
        column->addWidget(label);
        QObject::connect(field, &QLineEdit::textChanged, label, &QLabel::setText);
        labels.push_back(label);
    }
    window.show();
    QApplication::processEvents();
    return typeAndPaint(field, labels, rounds);
}

void print(const char* what, Times times) {
    std::printf("%-44s median %6.2f ms, slowest %6.2f ms a keystroke\n", what, times.median, times.slowest);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRounds;
    testing_support::AppHarness harness;
    quillet::SignaturePad pad(*harness.app->context(), false, false, &harness.window);
    pad.show();
    pad.tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    quillet::TypedNamePanel* panel = pad.typedNamePanel();
    if (panel->previews().empty()) {
        std::fprintf(stderr, "no handwriting faces in the build's data folder\n");
        return 1;
    }
    std::vector<QWidget*> previews(panel->previews().begin(), panel->previews().end());
    const Times typed = typeAndPaint(panel->nameField(), previews, rounds);
    print("Type tab, every face's outlines", typed);
    print("peer: Qt text in the same faces", qtTextPeer(harness.app->session()->handwritingFaces(), rounds));
    std::printf("%s the %.0f ms limit\n", typed.slowest <= kLimitMs ? "within" : "OVER", kLimitMs);
    return typed.slowest <= kLimitMs ? 0 : 1;
}
