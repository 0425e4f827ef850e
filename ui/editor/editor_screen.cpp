/*
 * Builds the editor screen around one column holding the page toolbar, the armed-tool bar and the
 * page area. It then puts the side panel and the thumbnail column beside that column, or the
 * bottom bar below it, depending on the layout chosen at construction. Every zoom request goes
 * through zoomTo, whether it comes from the toolbar buttons, Ctrl with the wheel or the page keys.
 * zoomTo hands the level to the page area and refreshes the toolbar. refresh runs again on every
 * session change or page change. layOutAround must run before the first refresh, so the thumbnail
 * column exists when its visibility is decided.
 */
#include "ui/editor/editor_screen.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/editor/armed_tool_bar.h"
#include "ui/editor/bottom_bar.h"
#include "ui/editor/page_area.h"
#include "ui/editor/page_geometry.h"
#include "ui/editor/page_keys.h"
#include "ui/editor/page_thumbnails.h"
#include "ui/editor/page_toolbar.h"
#include "ui/editor/side_panel.h"
#include "ui/items/item_keys.h"
#include "ui/save/save_flow.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {

// Wide enough for a thumbnail, its margins and a scroll bar.
constexpr int kThumbnailColumnWidth = 132;
// A document of one or two pages is all within reach of the page arrows.
constexpr int kPagesWithoutThumbnails = 2;

// Fixed at one pixel across, so the layout can only stretch it along its length.
QFrame* divider(QWidget* parent, bool vertical) {
    auto* line = new QFrame(parent);
    line->setProperty("divider", true);
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

}  // namespace

EditorScreen::EditorScreen(AppContext& context, bool wide, QWidget* parent)
    : QWidget(parent),
      context_(context),
      wide_(wide),
      toolbar_(new PageToolbar(context)),
      armedBar_(new ArmedToolBar(context)),
      pageArea_(new PageArea(context)) {
    setObjectName(QStringLiteral("editorScreen"));
    setAccessibleName(QStringLiteral("Editor"));

    // The three widgets built in the initialiser list get their parent here, when the layout
    // installed on editorArea takes them in.
    auto* editorArea = new QWidget(this);
    editorArea->setObjectName(QStringLiteral("editorArea"));
    auto* areaColumn = new QVBoxLayout(editorArea);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->setSpacing(0);
    areaColumn->addWidget(toolbar_);
    areaColumn->addWidget(armedBar_);
    // Stretch 1 gives the page area all the height the two bars leave.
    areaColumn->addWidget(pageArea_, 1);

    // Creates sidePanel_ and thumbnails_ in the wide layout, or bottomBar_ in the narrow one; the
    // others stay null.
    layOutAround(editorArea);
    new ItemKeys(context, this, pageArea_);
    connectKeys();
    // Both signals refresh, so the toolbar and the thumbnail column follow page turns as well as
    // edits.
    connect(&context.session, &EditingSession::changed, this, &EditorScreen::refresh);
    connect(&context.session, &EditingSession::pageChanged, this, &EditorScreen::refresh);
    refresh();
}

void EditorScreen::layOutAround(QWidget* editorArea) {
    if (wide_) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        sidePanel_ = new SidePanel(context_, this);
        sidePanel_->setFixedWidth(kSidePanelWidth);
        row->addWidget(sidePanel_);
        row->addWidget(divider(this, true));
        thumbnails_ = new PageThumbnails(context_, this);
        thumbnails_->setFixedWidth(kThumbnailColumnWidth);
        // Kept in a field so that refresh can hide this divider together with the column it
        // borders.
        thumbnailsDivider_ = divider(this, true);
        row->addWidget(thumbnails_);
        row->addWidget(thumbnailsDivider_);
        // The editor area takes all the width left after the fixed-width panel and column.
        row->addWidget(editorArea, 1);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(editorArea, 1);
        column->addWidget(divider(this, false));
        bottomBar_ = new BottomBar(context_, this);
        column->addWidget(bottomBar_);
    }
}

void EditorScreen::connectKeys() {
    auto* save = new QShortcut(QKeySequence::Save, this);
    // A window-wide context makes the shortcut fire wherever the focus is inside the window, not
    // only in the page area.
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        // While the session is busy the key does nothing, so a second save cannot start over a
        // running one.
        if (!context_.session.busy()) saveSignedCopy(context_, this);
    });
    // At the ends of kZoomLevels the step is nullopt and zoomTo ignores it. For example, zooming
    // in at 3.0 does nothing.
    connect(toolbar_, &PageToolbar::zoomInRequested, this, [this] { zoomTo(zoomAbove(zoom())); });
    connect(toolbar_, &PageToolbar::zoomOutRequested, this, [this] { zoomTo(zoomBelow(zoom())); });
    connect(pageArea_, &PageArea::zoomStepRequested, this,
            [this](bool in, QPoint anchor) { zoomTo(in ? zoomAbove(zoom()) : zoomBelow(zoom()), anchor); });
    auto* pageKeys = new PageKeys(context_, this);
    connect(pageKeys, &PageKeys::pageNumberRequested, toolbar_, &PageToolbar::focusPageNumber);
    connect(pageKeys, &PageKeys::zoomInRequested, this,
            [this] { zoomTo(zoomAbove(zoom()), pointerInView()); });
    connect(pageKeys, &PageKeys::zoomOutRequested, this,
            [this] { zoomTo(zoomBelow(zoom()), pointerInView()); });
    connect(pageKeys, &PageKeys::zoomResetRequested, this,
            [this] { zoomTo(kZoomLevels.front(), pointerInView()); });
}

double EditorScreen::zoom() const {
    return pageArea_->zoom();
}

void EditorScreen::zoomTo(std::optional<double> level, std::optional<QPoint> anchor) {
    // No level means the zoom is already at that end.
    if (!level) return;
    pageArea_->setZoom(*level, anchor);
    // Refreshes so the toolbar shows the new zoom.
    refresh();
}

std::optional<QPoint> EditorScreen::pointerInView() const {
    const QWidget* view = pageArea_->viewport();
    // QCursor::pos is in global coordinates, so it is mapped into the viewport before the bounds
    // test.
    const QPoint pointer = view->mapFromGlobal(QCursor::pos());
    if (!view->rect().contains(pointer)) return std::nullopt;
    return pointer;
}

void EditorScreen::refresh() {
    // Without a document there is no page count to decide on.
    if (!context_.session.document()) return;
    if (thumbnails_) {
        // A two-page document hides the column and its divider; a three-page one shows them.
        const bool shown = context_.session.pageCount() > kPagesWithoutThumbnails;
        thumbnails_->setVisible(shown);
        thumbnailsDivider_->setVisible(shown);
    }
    toolbar_->refresh(zoom());
    armedBar_->refresh();
}

}  // namespace quillet
