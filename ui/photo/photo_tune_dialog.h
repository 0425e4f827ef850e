#pragma once

#include <QDialog>
#include <optional>

#include "signatures/rgba_image.h"

class QLabel;
class QPushButton;
class QSlider;

namespace quillet {

struct AppContext;
class CropView;

// Between choosing a photo and placing its cut-out: a crop frame over the
// photo, a button that turns it a quarter turn clockwise, a slider for how
// dark a pixel must be to count as ink (starting at the automatic choice),
// and a live preview of the cut-out on a checkerboard at the size the item
// will have. Use is offered only while the settings find a signature;
// otherwise the blank-photo sentence says why.
class PhotoTuneDialog : public QDialog {
    Q_OBJECT

public:
    PhotoTuneDialog(AppContext& context, Picture picture, QWidget* parent = nullptr);

    // Set once the user chose "Use".
    const std::optional<CutOut>& result() const { return result_; }
    // How dark a pixel must be to be ink: 256 minus the luminance threshold.
    int inkDarkness() const;
    CropView* cropView() const { return crop_; }
    QSlider* darknessSlider() const { return slider_; }
    const std::optional<CutOut>& preview() const { return preview_; }

private:
    void rotate();
    void refresh();
    void use();
    // The photo as the settings frame it: turned, then cropped.
    Picture framed() const;

    Picture picture_;
    int quarterTurns_ = 0;
    CropView* crop_;
    QSlider* slider_;
    QLabel* previewLabel_;
    QLabel* message_;
    QPushButton* use_;
    std::optional<CutOut> preview_;
    std::optional<CutOut> result_;
};

}  // namespace quillet
