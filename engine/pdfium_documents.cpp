#include "engine/pdfium_documents.h"

#include <climits>
#include <new>

#include "pdf/write/field_tree_removal.h"
#include "unicode/utf_conversion.h"

namespace quillet {

using namespace pdfium;

namespace {

constexpr int kFormFillInfoVersion = 2;
constexpr int kPauseVersion = 1;
constexpr int kFileWriteVersion = 1;
constexpr FPDF_DWORD kOpaqueWhite = 0xFFFFFFFF;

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

// A PDFium bitmap drawn straight into memory of ours, which outlives it.
class Bitmap {
public:
    Bitmap(const Functions& f, int width, int height, std::span<uint8_t> target)
        : f_(f),
          bitmap_(f.FPDFBitmap_CreateEx(width, height, FPDFBitmap_BGRA, target.data(),
                                        kBytesPerDrawnPixel * width)) {}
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
    explicit StopPause(const std::function<bool()>& stop)
        : IFSDK_PAUSE{kPauseVersion, &needToPause, nullptr}, shouldStop(stop) {}
    static FPDF_BOOL needToPause(IFSDK_PAUSE* self) {
        return static_cast<StopPause*>(self)->shouldStop() ? 1 : 0;
    }
    const std::function<bool()>& shouldStop;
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

}  // namespace

// One document as PDFium holds it.
class OpenPdfiumDocument {
public:
    OpenPdfiumDocument(const Functions& f, FileBytes bytes) : f_(f), bytes_(std::move(bytes)) {}
    ~OpenPdfiumDocument() {
        if (form_) f_.FPDFDOC_ExitFormFillEnvironment(form_);
        if (document_) f_.FPDF_CloseDocument(document_);
    }
    OpenPdfiumDocument(const OpenPdfiumDocument&) = delete;
    OpenPdfiumDocument& operator=(const OpenPdfiumDocument&) = delete;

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

PdfiumDocuments::PdfiumDocuments(const Functions& functions) : f_(functions) {}

PdfiumDocuments::~PdfiumDocuments() = default;

OpenPdfiumDocument* PdfiumDocuments::find(DocumentId id) const {
    auto it = documents_.find(id);
    return it == documents_.end() ? nullptr : it->second.get();
}

std::optional<DocumentFacts> PdfiumDocuments::open(DocumentId id, FileBytes bytes,
                                                   const PasswordSource& password, int pageLimit) {
    documents_.erase(id);
    auto document = std::make_unique<OpenPdfiumDocument>(f_, std::move(bytes));
    if (!document->load(password)) return std::nullopt;
    DocumentFacts facts;
    facts.pageCount = f_.FPDF_GetPageCount(document->document());
    facts.securityRevision = f_.FPDF_GetSecurityHandlerRevision(document->document());
    facts.permissions = static_cast<uint32_t>(f_.FPDF_GetDocPermissions(document->document()));
    if (facts.pageCount >= 1 && facts.pageCount <= pageLimit) {
        // The displayed size, rotation included, read without parsing the
        // page's content.
        for (int index = 0; index < facts.pageCount; ++index) {
            FS_SIZEF size{0, 0};
            if (!f_.FPDF_GetPageSizeByIndexF(document->document(), index, &size)) size = {0, 0};
            facts.pageSizes.push_back({size.width, size.height});
        }
    }
    documents_[id] = std::move(document);
    return facts;
}

std::optional<std::string> PdfiumDocuments::copyWithoutSecurity(DocumentId id) {
    const OpenPdfiumDocument* document = find(id);
    if (!document) return std::nullopt;
    StringWriter writer;
    if (!f_.FPDF_SaveAsCopy(document->document(), &writer, FPDF_REMOVE_SECURITY)) return std::nullopt;
    return std::move(writer.bytes);
}

bool PdfiumDocuments::draw(DocumentId id, int pageIndex, int width, int height, std::span<uint8_t> target,
                           const std::function<bool()>& shouldStop) {
    OpenPdfiumDocument* document = find(id);
    if (!document || shouldStop()) return false;
    if (width < 1 || height < 1 || width > kMaxRenderSide || height > kMaxRenderSide) return false;
    if (target.size() < size_t(kBytesPerDrawnPixel) * size_t(width) * size_t(height)) return false;
    FPDF_FORMHANDLE form = document->form();
    LoadedPage page(f_, document->document(), form, pageIndex);
    if (!page) return false;
    Bitmap bitmap(f_, width, height, target);
    if (!bitmap || !f_.FPDFBitmap_FillRect(bitmap.get(), 0, 0, width, height, kOpaqueWhite)) return false;
    StopPause pause(shouldStop);
    int status =
        f_.FPDF_RenderPageBitmap_Start(bitmap.get(), page.get(), 0, 0, width, height, 0, FPDF_ANNOT, &pause);
    while (status == FPDF_RENDER_TOBECONTINUED && !shouldStop())
        status = f_.FPDF_RenderPage_Continue(page.get(), &pause);
    f_.FPDF_RenderPage_Close(page.get());
    if (status != FPDF_RENDER_DONE) return false;
    if (form) f_.FPDF_FFLDraw(form, bitmap.get(), page.get(), 0, 0, width, height, 0, FPDF_ANNOT);
    return true;
}

std::optional<std::u32string> PdfiumDocuments::pageText(DocumentId id, int pageIndex) {
    const OpenPdfiumDocument* document = find(id);
    if (!document) return std::nullopt;
    LoadedPage page(f_, document->document(), nullptr, pageIndex);
    if (!page) return std::nullopt;
    FPDF_TEXTPAGE textPage = f_.FPDFText_LoadPage(page.get());
    if (!textPage) return std::nullopt;
    std::u32string text;
    const int count = f_.FPDFText_CountChars(textPage);
    for (int index = 0; index < count; ++index) {
        char32_t unit = f_.FPDFText_GetUnicode(textPage, index);
        // Where the platform's wide characters are 16 bits, characters
        // beyond the first plane arrive as two surrogates.
        if (isHighSurrogate(unit) && index + 1 < count) {
            if (auto pair = surrogatePair(unit, f_.FPDFText_GetUnicode(textPage, index + 1))) {
                unit = *pair;
                ++index;
            }
        }
        if (unit != 0) text.push_back(unit);
    }
    f_.FPDFText_ClosePage(textPage);
    return text;
}

void PdfiumDocuments::leaveOutForms(DocumentId id) {
    if (OpenPdfiumDocument* document = find(id)) document->leaveOutForms();
}

void PdfiumDocuments::close(DocumentId id) {
    documents_.erase(id);
}

void PdfiumDocuments::closeAll() {
    documents_.clear();
}

}  // namespace quillet
