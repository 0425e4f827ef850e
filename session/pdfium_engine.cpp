#include "session/pdfium_engine.h"

#include <QThreadPool>
#include <climits>
#include <map>
#include <new>

#include "pdf/write/field_tree_removal.h"
#include "session/pdfium_library.h"
#include "session/run_in_pool.h"
#include "unicode/utf_conversion.h"

namespace quillet {

namespace {

using namespace pdfium;

constexpr int kFormFillInfoVersion = 2;
constexpr int kPauseVersion = 1;
constexpr int kFileWriteVersion = 1;
constexpr FPDF_DWORD kOpaqueWhite = 0xFFFFFFFF;
constexpr int kBytesPerPixel = 4;
// The worker's thread is kept for the engine's whole life.
constexpr int kWorkerNeverExpires = -1;

// One document as PDFium holds it. Lives on the worker only.
class OpenDocument {
public:
    OpenDocument(const Functions& f, FileBytes bytes) : f_(f), bytes_(std::move(bytes)) {}
    ~OpenDocument() {
        if (form_) f_.FPDFDOC_ExitFormFillEnvironment(form_);
        if (document_) f_.FPDF_CloseDocument(document_);
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;

    // Tries without a password, then with each password the source gives for
    // as long as PDFium asks for one.
    bool load(const PasswordSource& password) {
        if (bytes_.size() > static_cast<size_t>(INT_MAX)) return false;
        const int size = static_cast<int>(bytes_.size());
        document_ = f_.FPDF_LoadMemDocument(bytes_.view().data(), size, nullptr);
        while (!document_ && f_.FPDF_GetLastError() == FPDF_ERR_PASSWORD && password) {
            std::optional<std::string> next = password();
            if (!next) break;
            document_ = f_.FPDF_LoadMemDocument(bytes_.view().data(), size, next->c_str());
        }
        return document_ != nullptr;
    }

    FPDF_DOCUMENT document() const { return document_; }

    // The interactive form layer, made on first use: only drawing needs it,
    // and building it can take long for a large form.
    FPDF_FORMHANDLE form() {
        if (!form_ && formsWanted_) {
            formInfo_.version = kFormFillInfoVersion;
            formInfo_.xfa_disabled = 1;
            form_ = f_.FPDFDOC_InitFormFillEnvironment(document_, &formInfo_);
            formsWanted_ = form_ != nullptr;
        }
        return form_;
    }

    // The field tree is not walked from here on: the document is read again
    // with an empty field list, so that the form layer still draws every
    // widget from its stored appearance; where that copy cannot be made,
    // pages are drawn without the form layer.
    void leaveOutForms() {
        if (form_) f_.FPDFDOC_ExitFormFillEnvironment(form_);
        form_ = nullptr;
        std::optional<std::string> formless = withoutFieldTree(bytes_);
        FileBytes replacementBytes(formless ? std::move(*formless) : std::string());
        FPDF_DOCUMENT replacement = nullptr;
        if (formless && replacementBytes.size() <= static_cast<size_t>(INT_MAX))
            replacement = f_.FPDF_LoadMemDocument(replacementBytes.view().data(),
                                                  static_cast<int>(replacementBytes.size()), nullptr);
        if (!replacement) {
            formsWanted_ = false;
            return;
        }
        f_.FPDF_CloseDocument(document_);
        document_ = replacement;
        bytes_ = std::move(replacementBytes);
    }

private:
    const Functions& f_;
    // PDFium reads from these bytes for as long as the document is open.
    FileBytes bytes_;
    // Must outlive the form handle made from it.
    FPDF_FORMFILLINFO formInfo_{};
    FPDF_DOCUMENT document_ = nullptr;
    FPDF_FORMHANDLE form_ = nullptr;
    bool formsWanted_ = true;
};

// A page loaded for one operation, known to the form environment (when one
// is given) meanwhile.
class LoadedPage {
public:
    LoadedPage(const Functions& f, FPDF_DOCUMENT document, FPDF_FORMHANDLE form, int index)
        : f_(f), form_(form), page_(f.FPDF_LoadPage(document, index)) {
        if (page_ && form_) f_.FORM_OnAfterLoadPage(page_, form_);
    }
    ~LoadedPage() {
        if (!page_) return;
        if (form_) f_.FORM_OnBeforeClosePage(page_, form_);
        f_.FPDF_ClosePage(page_);
    }
    LoadedPage(const LoadedPage&) = delete;
    LoadedPage& operator=(const LoadedPage&) = delete;

    FPDF_PAGE get() const { return page_; }
    explicit operator bool() const { return page_ != nullptr; }

private:
    const Functions& f_;
    FPDF_FORMHANDLE form_;
    FPDF_PAGE page_;
};

// A PDFium bitmap drawn straight into our buffer, which outlives it.
class Bitmap {
public:
    Bitmap(const Functions& f, BgraPixels& pixels)
        : f_(f),
          bitmap_(f.FPDFBitmap_CreateEx(pixels.width, pixels.height, FPDFBitmap_BGRA, pixels.bytes.data(),
                                        kBytesPerPixel * pixels.width)) {}
    ~Bitmap() {
        if (bitmap_) f_.FPDFBitmap_Destroy(bitmap_);
    }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    FPDF_BITMAP get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    const Functions& f_;
    FPDF_BITMAP bitmap_;
};

struct StopPause : IFSDK_PAUSE {
    explicit StopPause(const std::stop_token& token)
        : IFSDK_PAUSE{kPauseVersion, &needToPause, nullptr}, stop(token) {}
    static FPDF_BOOL needToPause(IFSDK_PAUSE* self) {
        return static_cast<StopPause*>(self)->stop.stop_requested();
    }
    std::stop_token stop;
};

struct StringWriter : FPDF_FILEWRITE {
    StringWriter() : FPDF_FILEWRITE{kFileWriteVersion, &writeBlock} {}
    static int writeBlock(FPDF_FILEWRITE* self, const void* data, unsigned long size) {
        try {
            static_cast<StringWriter*>(self)->bytes.append(static_cast<const char*>(data), size);
            return 1;
        } catch (const std::bad_alloc&) {
            return 0;  // nothing may be thrown through PDFium
        }
    }
    std::string bytes;
};

class PdfiumEngine final : public PdfEngine {
public:
    PdfiumEngine() {
        worker_.setMaxThreadCount(1);
        worker_.setExpiryTimeout(kWorkerNeverExpires);
    }

    ~PdfiumEngine() override {
        onWorker([this] { documents_.clear(); });
        worker_.waitForDone();
    }

    QFuture<EngineOpenResult> open(FileBytes bytes, PasswordSource password, int pageLimit) override {
        return onWorker(
            [this, bytes = std::move(bytes), password = std::move(password), pageLimit]() mutable {
                const Functions& f = initialisedPdfium();
                auto document = std::make_unique<OpenDocument>(f, std::move(bytes));
                if (!document->load(password)) return EngineOpenResult{};
                EngineOpenResult result;
                result.facts = facts(f, *document, pageLimit);
                result.id = nextId_++;
                documents_[result.id] = std::move(document);
                return result;
            });
    }

    QFuture<std::optional<std::string>> copyWithoutSecurity(DocumentId id) override {
        return onWorker([this, id]() -> std::optional<std::string> {
            const Functions& f = initialisedPdfium();
            const OpenDocument* document = find(id);
            if (!document) return std::nullopt;
            StringWriter writer;
            if (!f.FPDF_SaveAsCopy(document->document(), &writer, FPDF_REMOVE_SECURITY)) return std::nullopt;
            return std::move(writer.bytes);
        });
    }

    QFuture<std::optional<BgraPixels>> render(DocumentId id, int pageIndex, int width, int height,
                                              std::stop_token stop) override {
        return onWorker([this, id, pageIndex, width, height, stop]() -> std::optional<BgraPixels> {
            const Functions& f = initialisedPdfium();
            OpenDocument* document = find(id);
            if (!document || stop.stop_requested()) return std::nullopt;
            if (width < 1 || height < 1 || width > kMaxRenderSide || height > kMaxRenderSide)
                return std::nullopt;
            return draw(f, *document, pageIndex, width, height, stop);
        });
    }

    QFuture<std::optional<std::u32string>> pageText(DocumentId id, int pageIndex) override {
        return onWorker([this, id, pageIndex]() -> std::optional<std::u32string> {
            const Functions& f = initialisedPdfium();
            const OpenDocument* document = find(id);
            if (!document) return std::nullopt;
            return text(f, *document, pageIndex);
        });
    }

    void close(DocumentId id) override {
        onWorker([this, id] { documents_.erase(id); });
    }

    void leaveOutForms(DocumentId id) override {
        onWorker([this, id] {
            if (OpenDocument* document = find(id)) document->leaveOutForms();
        });
    }

private:
    template <typename Work>
    auto onWorker(Work work) -> QFuture<std::invoke_result_t<Work&>> {
        return runInPool(worker_, std::move(work));
    }

    OpenDocument* find(DocumentId id) const {
        auto it = documents_.find(id);
        return it == documents_.end() ? nullptr : it->second.get();
    }

    static DocumentFacts facts(const Functions& f, const OpenDocument& document, int pageLimit) {
        DocumentFacts facts;
        facts.pageCount = f.FPDF_GetPageCount(document.document());
        facts.securityRevision = f.FPDF_GetSecurityHandlerRevision(document.document());
        facts.permissions = static_cast<uint32_t>(f.FPDF_GetDocPermissions(document.document()));
        if (facts.pageCount < 1 || facts.pageCount > pageLimit) return facts;
        // The displayed size, rotation included, read without parsing the
        // page's content.
        for (int index = 0; index < facts.pageCount; ++index) {
            FS_SIZEF size{0, 0};
            if (!f.FPDF_GetPageSizeByIndexF(document.document(), index, &size)) size = {0, 0};
            facts.pageSizes.push_back({size.width, size.height});
        }
        return facts;
    }

    static std::optional<BgraPixels> draw(const Functions& f, OpenDocument& document, int pageIndex,
                                          int width, int height, const std::stop_token& stop) {
        FPDF_FORMHANDLE form = document.form();
        LoadedPage page(f, document.document(), form, pageIndex);
        if (!page) return std::nullopt;
        BgraPixels pixels{width, height, std::vector<uint8_t>(size_t(kBytesPerPixel) * width * height)};
        Bitmap bitmap(f, pixels);
        if (!bitmap || !f.FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, kOpaqueWhite))
            return std::nullopt;
        StopPause pause(stop);
        int status = f.FPDF_RenderPageBitmap_Start(bitmap.get(), page.get(), 0, 0, width, height, 0,
                                                   FPDF_ANNOT, &pause);
        while (status == FPDF_RENDER_TOBECONTINUED && !stop.stop_requested())
            status = f.FPDF_RenderPage_Continue(page.get(), &pause);
        f.FPDF_RenderPage_Close(page.get());
        if (status != FPDF_RENDER_DONE) return std::nullopt;
        if (form) f.FPDF_FFLDraw(form, bitmap.get(), page.get(), 0, 0, width, height, 0, FPDF_ANNOT);
        return pixels;
    }

    static std::optional<std::u32string> text(const Functions& f, const OpenDocument& document,
                                              int pageIndex) {
        LoadedPage page(f, document.document(), nullptr, pageIndex);
        if (!page) return std::nullopt;
        FPDF_TEXTPAGE textPage = f.FPDFText_LoadPage(page.get());
        if (!textPage) return std::nullopt;
        std::u32string text;
        const int count = f.FPDFText_CountChars(textPage);
        for (int index = 0; index < count; ++index) {
            char32_t unit = f.FPDFText_GetUnicode(textPage, index);
            // Where the platform's wide characters are 16 bits, characters
            // beyond the first plane arrive as two surrogates.
            if (isHighSurrogate(unit) && index + 1 < count) {
                if (auto pair = surrogatePair(unit, f.FPDFText_GetUnicode(textPage, index + 1))) {
                    unit = *pair;
                    ++index;
                }
            }
            if (unit != 0) text.push_back(unit);
        }
        f.FPDFText_ClosePage(textPage);
        return text;
    }

    // Owns the one thread that calls PDFium.
    QThreadPool worker_;
    // Touched on the worker only.
    std::map<DocumentId, std::unique_ptr<OpenDocument>> documents_;
    DocumentId nextId_ = 1;
};

}  // namespace

std::shared_ptr<PdfEngine> pdfiumEngine() {
    static const std::shared_ptr<PdfEngine> engine = std::make_shared<PdfiumEngine>();
    return engine;
}

}  // namespace quillet
