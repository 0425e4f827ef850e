#pragma once

#include <QColor>

// The look of the interface in one table: sizes in logical pixels (or in
// points where a name says so), opacities from 0 to 1, colours as 0xRRGGBB.
// Each widget reads its own part.
namespace quillet::style {

// The banner under the app bar: errors and notes.
namespace banner {
inline constexpr double kFillOpacity = 0.08;
inline constexpr double kOutlineOpacity = 0.40;
inline constexpr int kBannerRadius = 10;
inline constexpr int kIconSide = 20;
inline constexpr int kPadding = 10;
}  // namespace banner

// The bottom sheet of narrow windows.
namespace bottomSheet {
inline constexpr int kHandleHeight = 28;
inline constexpr int kScrimAlpha = 90;
inline constexpr int kSheetRadius = 16;
inline constexpr int kGripWidth = 36;
inline constexpr int kGripHeight = 4;
}  // namespace bottomSheet

// A row of the fields panel.
namespace fieldRow {
inline constexpr int kRowPadding = 8;
inline constexpr int kRowLineGap = 2;
inline constexpr int kIconTextGap = 12;
inline constexpr qreal kRowRadius = 8;
inline constexpr qreal kDetailScale = 0.9;
inline constexpr int kMinimumRowWidth = 120;
}  // namespace fieldRow

// The marker over a form field on the page.
namespace fieldMarker {
inline constexpr QRgb kFillableColour = 0x3B82F6;
inline constexpr double kFillableFillOpacity = 0.165;
inline constexpr QRgb kAnsweredColour = 0x22C55E;
inline constexpr double kAnsweredFillOpacity = 0.20;
inline constexpr double kFillableBorderOpacity = 0.40;
inline constexpr double kLockedFillOpacity = 0.08;
inline constexpr double kLockedBorderOpacity = 0.13;
inline constexpr QRgb kAnswerMarkColour = 0x14532D;
inline constexpr QRgb kSignHereColour = 0x1D4ED8;
// Sizes inside the marker: points at the page's scale, never below the floor.
inline constexpr double kMarkPoints = 12;
inline constexpr double kMarkFloor = 8;
inline constexpr double kTextPoints = 9;
inline constexpr double kTextFloor = 6;
inline constexpr double kValueLineHeight = 1.15;
inline constexpr double kValuePaddingPoints = 2;
inline constexpr int kMaxMultilineLines = 20;
}  // namespace fieldMarker

// The app bar with the logo.
namespace appBar {
inline constexpr int kBarHeight = 64;
inline constexpr int kLogoSquare = 32;
inline constexpr int kLogoIcon = 20;
inline constexpr int kLogoRadius = 8;
inline constexpr int kEndGap = 8;
inline constexpr int kActionIconSide = 24;
inline constexpr QRgb kLogoColour = 0x0681AE;
}  // namespace appBar

// The whole application's cards, controls and type.
namespace theme {
inline constexpr int kCardRadius = 14;
inline constexpr int kControlRadius = 10;
inline constexpr int kMinButtonSide = 48;
inline constexpr double kCardOutlineOpacity = 0.6;
inline constexpr int kInterfacePointSize = 10;
}  // namespace theme

// A placed item drawn over the page.
namespace itemOverlay {
inline constexpr double kSelectionFrameWidth = 1.5;
// Typed text stands this far in from the box's left edge, in points.
inline constexpr double kTextIndent = 1;
inline constexpr double kTextLineHeight = 1.2;
inline constexpr double kTextReferencePixels = 100;
}  // namespace itemOverlay

// The bottom bar of narrow windows.
namespace bottomBar {
inline constexpr int kChipGap = 6;
inline constexpr int kButtonGap = 8;
}  // namespace bottomBar

// The side panel of wide windows.
namespace sidePanel {
inline constexpr int kPanelPadding = 16;
inline constexpr int kCardGap = 12;
}  // namespace sidePanel

// The "update available" button.
namespace updateButton {
inline constexpr QRgb kUpdateColour = 0xFF9800;
inline constexpr int kIconSide = 20;
}  // namespace updateButton

// The drawing pad dialog.
namespace signaturePad {
inline constexpr double kTitleScale = 1.4;
inline constexpr double kHintScale = 0.9;
// The second line of the remember box starts under its text, not its box.
inline constexpr int kSecondLineIndent = 26;
}  // namespace signaturePad

// The brief notices at the foot of the window.
namespace noticeBoard {
inline constexpr int kBottomGap = 24;
inline constexpr int kMaxNoticeWidth = 560;
inline constexpr int kSideGap = 16;
}  // namespace noticeBoard

}  // namespace quillet::style
