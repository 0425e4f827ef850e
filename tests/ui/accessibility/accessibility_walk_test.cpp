// Walks the accessible tree of the real screens, as a screen reader sees
// them: every control has a name, the page carries its label, and the Tab
// key reaches every button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QSet>
#include <QTest>

#include "app_harness.h"
#include "session/session_fixtures.h"
#include "ui/editor/editor_screen.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_view.h"
#include "ui/shell/app_frame.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::waitUntil;

namespace {

// Stops a walk that would not end (a cycle in the tree).
constexpr int kMaxTreeNodes = 5000;
// More presses than any screen has controls: the focus must have come round by then.
constexpr int kMaxTabPresses = 300;

bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::Link:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
    }
}

struct Node {
    QAccessible::Role role;
    QString name;
    QString describe;  // class and object name, for messages
};

// Every visible node under the window, depth first.
std::vector<Node> walk(QWidget& window) {
    std::vector<Node> nodes;
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&window)};
    while (!pending.empty() && static_cast<int>(nodes.size()) < kMaxTreeNodes) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (!node || !node->isValid() || node->state().invisible) continue;
        QObject* object = node->object();
        nodes.push_back(
            {node->role(), node->text(QAccessible::Name),
             object ? QStringLiteral("%1 \"%2\"").arg(object->metaObject()->className(), object->objectName())
                    : QStringLiteral("(no object)")});
        for (int i = node->childCount() - 1; i >= 0; --i) pending.push_back(node->child(i));
    }
    EXPECT_LT(static_cast<int>(nodes.size()), kMaxTreeNodes) << "the accessible tree does not end";
    return nodes;
}

// The controls without a name, one line each.
QStringList unnamedControls(const std::vector<Node>& nodes) {
    QStringList unnamed;
    for (const Node& node : nodes)
        if (isControl(node.role) && node.name.trimmed().isEmpty())
            unnamed << QStringLiteral("%1 (role %2)").arg(node.describe).arg(int(node.role));
    return unnamed;
}

bool hasNamed(const std::vector<Node>& nodes, const QString& name) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const Node& node) { return node.name == name; });
}

// The buttons that Tab does not reach, pressing Tab from the window until
// the focus comes back to where it started.
QStringList buttonsTabMisses(QWidget& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QSet<QWidget*> reached;
    QWidget* first = nullptr;
    for (int i = 0; i < kMaxTabPresses; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        if (!focused) continue;
        if (focused == first) break;
        if (!first) first = focused;
        reached.insert(focused);
    }
    QStringList missed;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && button->isEnabled() && !reached.contains(button))
            missed << (button->accessibleName().isEmpty() ? button->objectName() : button->accessibleName());
    return missed;
}

struct Layout {
    const char* name;
    QSize size;
};
// Wide (side panel) and narrow (bottom bar) layouts.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

const Layout kLayouts[] = {{"wide", QSize(1280, 720)}, {"narrow", QSize(720, 900)}};

class AccessibilityWalkTest : public testing::TestWithParam<Layout> {};

TEST_P(AccessibilityWalkTest, HomeScreenControlsHaveNamesAndTabReachesEveryButton) {
    AppHarness harness(QStringLiteral("light"), GetParam().size);
    ASSERT_TRUE(waitUntil([&] { return harness.window.isVisible(); }));
    const auto nodes = walk(harness.window);
    EXPECT_TRUE(hasNamed(nodes, QStringLiteral("Choose PDF")));
    EXPECT_EQ(unnamedControls(nodes).join(QStringLiteral("\n")).toStdString(), "");
    EXPECT_EQ(buttonsTabMisses(harness.window).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_P(AccessibilityWalkTest, EditorWithTheSampleHasNamesThePageLabelAndTabReachesEveryButton) {
    SKIP_WITHOUT_PDFIUM();
    AppHarness harness(QStringLiteral("light"), GetParam().size);
    // Wide, the app bar has a "Sample" button; narrow, its "More" menu has the action.
    if (QAbstractButton* sample = harness.find<QAbstractButton>(QStringLiteral("Sample")))
        QTest::mouseClick(sample, Qt::LeftButton);
    else if (auto* action = harness.window.findChild<QAction*>(QStringLiteral("loadSampleAction")))
        action->trigger();
    ASSERT_TRUE(waitUntil([&] {
        EditorScreen* editor = harness.app->frame()->editorScreen();
        return editor && editor->pageArea()->pageView()->hasImage();
    }));
    const auto nodes = walk(harness.window);
    EXPECT_TRUE(hasNamed(nodes, QStringLiteral("Page 1. Tap a field to fill it.")))
        << "the page box does not carry its label";
    EXPECT_EQ(unnamedControls(nodes).join(QStringLiteral("\n")).toStdString(), "");
    EXPECT_EQ(buttonsTabMisses(harness.window).join(QStringLiteral(", ")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, AccessibilityWalkTest, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
