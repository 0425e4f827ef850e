// "Signature from a photo" through the running application on the offscreen
// platform, with the sample document open: a photo-like picture becomes an
// image item in the middle of the page; each bad picture gives its notice
// and places nothing.
#include "ui/photo/signature_from_photo.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include "app_harness.h"
#include "photo_like_picture.h"
#include "session/session_fixtures.h"
#include "ui/language/localisation.h"
#include "ui/shell/app_context.h"
#include "ui/shell/notice_board.h"
#include "ui/state/editing_session.h"

using namespace quillet;
using testing_support::AppHarness;
using testing_support::waitUntil;

namespace {

// Saves the image into a byte array in the given format through an in-memory QBuffer.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filled(QSize size, QColor color, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(size, format);
    image.fill(color);
    return image;
}

// A PNG chunk is the data length as four big-endian bytes, the four-letter type, the data, then a
// big-endian CRC-32 over the type and data but not the length.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), length);
    png.append(length, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    char crc[4];
    qToBigEndian<quint32>(static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                                     static_cast<uInt>(body.size()))),
                          crc);
    png.append(crc, 4);
}

// A complete, valid white grey-scale PNG of any size, made without holding
// its pixels: every band of rows compresses to the same bytes after a full
// flush, so one band is compressed and repeated, and the stream is closed
// by hand with an empty final block and the checksum of all rows.
QByteArray hugeWhitePng(int width, int height) {
    constexpr int kBandRows = 100;
    // The height is rounded down to whole bands of 100 rows: 20000 gives 200 bands, while 250
    // would give 2 bands and a written height of 200.
    const int bands = height / kBandRows;
    QByteArray band;
    // Each grey row is filter byte 0 followed by width bytes of 0xFF, which is white; for width
    // 20000, a band is 100 times 20001 bytes.
    for (int row = 0; row < kBandRows; ++row) band.append('\0').append(QByteArray(width, '\xFF'));

    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    // Room for the worst-case deflate output of one band, plus slack for the flush marker; both
    // output buffers get the same room.
    QByteArray first(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(band.size())) + 64),
                     '\0');
    QByteArray repeated(first.size(), '\0');
    // Each call feeds the whole band with a full flush, which byte-aligns the output and resets
    // the match history, so later output cannot refer back to earlier bands. The buffer is then
    // cut down to what deflate wrote.
    const auto compress = [&](QByteArray& out) {
        stream.next_in = reinterpret_cast<Bytef*>(band.data());
        stream.avail_in = static_cast<uInt>(band.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FULL_FLUSH);
        out.resize(out.size() - static_cast<qsizetype>(stream.avail_out));
    };
    compress(first);
    // The first output starts with the zlib header, so only the second is repeated; the stream is
    // ended without Z_FINISH and closed by hand below.
    compress(repeated);
    deflateEnd(&stream);

    // The Adler-32 of the whole image comes from combining the band's own checksum once per band,
    // so the rows are never held together.
    uLong checksum = adler32(0, nullptr, 0);
    const uLong bandChecksum =
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(band.constData()),
                static_cast<uInt>(band.size()));
    for (int i = 0; i < bands; ++i)
        checksum = adler32_combine(checksum, bandChecksum, static_cast<z_off_t>(band.size()));
    QByteArray data = first;
    // The first output plus bands minus one repeats gives all the bands: for 200 bands, that is
    // the first output and 199 copies.
    for (int i = 1; i < bands; ++i) data.append(repeated);
    // A final stored block of length 0: header byte 1 (last block, stored), then length 0 and its
    // complement 0xFFFF. This ends the deflate data at the aligned boundary left by the full
    // flush.
    data.append(QByteArray("\x01\x00\x00\xFF\xFF", 5));
    char tail[4];
    // The zlib stream ends with the Adler-32 in big-endian order.
    qToBigEndian<quint32>(static_cast<quint32>(checksum), tail);
    data.append(tail, 4);

    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(width), header.data());
    // The height written counts whole bands only, matching the rows actually encoded.
    qToBigEndian<quint32>(static_cast<quint32>(kBandRows * bands), header.data() + 4);
    header[8] = 8;  // bits per sample; colour type 0 (grey), no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", data);
    appendChunk(png, "IEND", {});
    return png;
}

// Each test opens the sample document and waits until the session has it before running.
class SignatureFromPhotoTest : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_PDFIUM();
        harness.find<QAbstractButton>(QStringLiteral("Sample"))->click();
        ASSERT_TRUE(waitUntil([&] { return session().document() != nullptr; }));
    }

    EditingSession& session() { return *harness.app->session(); }

    // Writes the bytes into the test's temporary folder and returns the full path; a failure to
    // open is reported, and the path is still returned.
    QString putFile(const QString& name, const QByteArray& bytes) {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    struct Run {
        QStringList notices;
        bool returnedBeforeTheWork = false;
        bool busyWhileWorking = false;
    };

    // Runs the flow with the file chosen (none: cancelled) and a notice
    // board of its own, so each run's notices are seen at once.
    Run choose(const std::optional<QString>& path) {
        NoticeBoard board(&harness.window);
        const AppContext& app = *harness.app->context();
        // A context like the application's, but with the harness's dialogs and a fresh notice
        // board, so notices from earlier runs do not show.
        AppContext context{app.session, app.localisation, harness.dialogs, board, app.colors};
        // The picture dialog will answer with this path; no value stands for a cancelled choice.
        harness.dialogs.pictureAnswer = path;
        Run run;
        QFuture<void> flow = signatureFromPhoto(&harness.window, context);
        // Checked right after the call: an unfinished flow means the work went on after the call
        // returned.
        run.returnedBeforeTheWork = !flow.isFinished();
        // The busy pointer must be up at that same moment.
        run.busyWhileWorking =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        EXPECT_TRUE(waitUntil([&] { return flow.isFinished(); }));
        // Events are processed once more, so work the flow leaves queued after finishing can run
        // before the checks.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer stays after the flow";
        // Only the board's current notice is kept; an empty one adds nothing, so a run with no
        // notice gives an empty list.
        if (!board.current().isEmpty()) run.notices << board.current();
        return run;
    }

    AppHarness harness;
    QTemporaryDir files;
};

TEST_F(SignatureFromPhotoTest, APhotoOfASignatureBecomesAnImageItemInTheMiddleOfThePage) {
    const testing_support::PhotoLikePicture photo = testing_support::makePhotoLikePicture();
    const Run run = choose(putFile("signature.jpg", photo.jpeg));
    EXPECT_TRUE(run.returnedBeforeTheWork) << "the interface thread waited for the extraction";
    EXPECT_TRUE(run.busyWhileWorking);
    EXPECT_EQ(run.notices, QStringList{"Drag the signature into place."});

    ASSERT_EQ(session().items().size(), 1u);
    const PlacedItem& item = session().items()[0];
    EXPECT_EQ(item.kind, ItemKind::image);
    EXPECT_EQ(session().selectedItemId(), item.id);
    const PageSize page = session().pageSize(session().currentPage());
    // The item is 150 wide unless that is more than 0.6 of the page: a page 612 wide gives 150,
    // and one 200 wide gives 120.
    EXPECT_DOUBLE_EQ(item.width, std::min(150.0, 0.6 * page.width));
    // Centred on the current page in both directions.
    EXPECT_NEAR(item.x + item.width / 2, page.width / 2, 1e-9);
    EXPECT_NEAR(item.y + item.height / 2, page.height / 2, 1e-9);

    // The cut-out is the ink: about the ink's own shape, blue like the ink,
    // on a background that lets the page show through.
    ASSERT_TRUE(item.imageRgba);
    const int w = static_cast<int>(item.imageWidth);
    const int h = static_cast<int>(item.imageHeight);
    ASSERT_EQ(item.imageRgba->size(), static_cast<std::size_t>(w) * h * 4);
    EXPECT_LE(std::max(w, h), 800);
    const double inkAspect = static_cast<double>(photo.inkBounds.width()) / photo.inkBounds.height();
    // The pixel aspect must be within 6 % of the drawn ink's aspect: ink bounds of 1000 by 400
    // have aspect 2.5, which allows 0.15 either way.
    EXPECT_NEAR(static_cast<double>(w) / h, inkAspect, 0.06 * inkAspect) << w << " x " << h;
    // The item's size on the page keeps the cut-out's pixel proportions.
    EXPECT_NEAR(item.height / item.width, static_cast<double>(h) / w, 1e-9);
    double red = 0, blue = 0, weight = 0;
    int clear = 0;
    // Red and blue are averaged with alpha as the weight, so clear paper pixels add nothing; fully
    // clear pixels are counted separately.
    for (std::size_t i = 0; i < item.imageRgba->size(); i += 4) {
        const double alpha = (*item.imageRgba)[i + 3];
        red += (*item.imageRgba)[i] * alpha;
        blue += (*item.imageRgba)[i + 2] * alpha;
        weight += alpha;
        if (alpha == 0) ++clear;
    }
    ASSERT_GT(weight, 0);
    EXPECT_GT(blue / weight, red / weight + 30) << "the ink's blue is kept";
    // More than a third of the pixels must be fully clear.
    EXPECT_GT(clear, w * h / 3) << "the paper is cut away";
}

TEST_F(SignatureFromPhotoTest, EachBadPictureGivesItsNoticeAndPlacesNothing) {
    constexpr char kUnreadable[] = "This picture could not be read.";
    constexpr char kNoSignature[] = "No signature was found in this picture. Use dark ink on light paper.";
    QByteArray overLimit = encoded(filled({40, 40}, Qt::white), "PNG");
    // A valid small PNG padded with zero bytes to one byte over 15 MiB, so only its size is wrong.
    overLimit.append(QByteArray(15 * 1024 * 1024 + 1 - overLimit.size(), '\0'));
    QImage dot = filled({200, 150}, Qt::white);
    dot.setPixelColor(100, 75, Qt::black);
    const QByteArray photo = testing_support::makePhotoLikePicture().jpeg;

    // Text and a PDF are named as pictures, and half a photo is its first 600 bytes. The rest are
    // valid images, from one pixel up to 20000 by 20000, with nothing like a signature in them.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* notice;
    } cases[] = {
        {"notes.png", "These are notes, not a picture.\n", kUnreadable},
        {"a PDF.jpg", "%PDF-1.7\n1 0 obj\n<<>>\nendobj\n", kUnreadable},
        {"half a photo.jpg", photo.left(600), kUnreadable},
        {"large.png", overLimit, "The file is larger than 15 MB."},
        {"one pixel.png", encoded(filled({1, 1}, Qt::black), "PNG"), kNoSignature},
        {"huge.png", hugeWhitePng(20000, 20000), kUnreadable},
        {"blank paper.jpg", encoded(filled({800, 600}, QColor(235, 233, 228), QImage::Format_RGB32), "JPEG"),
         kNoSignature},
        {"one dot.png", encoded(dot, "PNG"), kNoSignature},
        {"transparent.png", encoded(filled({300, 200}, Qt::transparent), "PNG"), kNoSignature},
        {"grey paper.webp", encoded(filled({300, 200}, QColor(150, 150, 150), QImage::Format_RGB32), "WEBP"),
         kNoSignature},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own notice board but shares the session, so items staying empty shows
        // that no case placed anything.
        const Run run = choose(putFile(test.name, test.bytes));
        EXPECT_EQ(run.notices, QStringList{test.notice});
        EXPECT_TRUE(session().items().empty());
    }
}

TEST_F(SignatureFromPhotoTest, CancellingTheChoiceDoesNothing) {
    const int before = harness.dialogs.pictureDialogs;
    const Run run = choose(std::nullopt);
    // The picture dialog is asked exactly once even though nothing is chosen, and no undo step
    // appears.
    EXPECT_EQ(harness.dialogs.pictureDialogs, before + 1);
    EXPECT_TRUE(run.notices.isEmpty());
    EXPECT_TRUE(session().items().empty());
    EXPECT_FALSE(session().canUndo());
}

// "Start over" while the worker runs: there is no page left to place on.
TEST_F(SignatureFromPhotoTest, ADocumentClosedDuringTheWorkGetsNoItem) {
    NoticeBoard board(&harness.window);
    const AppContext& app = *harness.app->context();
    AppContext context{app.session, app.localisation, harness.dialogs, board, app.colors};
    harness.dialogs.pictureAnswer = putFile("signature.jpg", testing_support::makePhotoLikePicture().jpeg);
    QFuture<void> flow = signatureFromPhoto(&harness.window, context);
    // Starting over right after the flow starts takes the document away while the work is still
    // running.
    session().startOver();
    ASSERT_TRUE(waitUntil([&] { return flow.isFinished(); }));
    EXPECT_TRUE(session().items().empty());
    // Neither a notice nor the busy pointer is left behind.
    EXPECT_EQ(board.current(), QString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
