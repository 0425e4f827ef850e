#pragma once

// Our declarations of the part of PDFium's C interface that the binding uses,
// written from PDFium's public documentation (fpdfview.h, fpdf_formfill.h,
// fpdf_save.h, fpdf_text.h, fpdf_progressive.h). PDFium is loaded at run
// time, so the functions are declared as pointer types that the loader fills
// in; the structures are passed to PDFium and must match its layout exactly.

namespace quillet::pdfium {

// Exported functions use stdcall on 32-bit Windows and the platform's C
// convention everywhere else. Callbacks inside structures carry none.
#if defined(_WIN32) && !defined(_WIN64)
#define QUILLET_PDFIUM_CALL __stdcall
#else
#define QUILLET_PDFIUM_CALL
#endif

using FPDF_BOOL = int;
// `unsigned long`: 8 bytes on Linux, 4 on Windows, as in PDFium.
using FPDF_DWORD = unsigned long;
using FPDF_BYTESTRING = const char*;
using FPDF_WIDESTRING = const unsigned short*;

struct fpdf_document_t;
struct fpdf_page_t;
struct fpdf_bitmap_t;
struct fpdf_textpage_t;
struct fpdf_form_handle_t;
struct fpdf_annotation_t;
using FPDF_DOCUMENT = fpdf_document_t*;
using FPDF_PAGE = fpdf_page_t*;
using FPDF_BITMAP = fpdf_bitmap_t*;
using FPDF_TEXTPAGE = fpdf_textpage_t*;
using FPDF_FORMHANDLE = fpdf_form_handle_t*;
using FPDF_ANNOTATION = fpdf_annotation_t*;

struct FS_SIZEF {
    float width;
    float height;
};

// FPDF_GetLastError codes.
constexpr unsigned long FPDF_ERR_PASSWORD = 4;

// FPDF_SaveAsCopy flag: write the document without its encryption.
constexpr FPDF_DWORD FPDF_REMOVE_SECURITY = 3;

// Render flag: draw annotations.
constexpr int FPDF_ANNOT = 0x01;

// FPDFBitmap_CreateEx format: 4 bytes per pixel, blue, green, red, alpha.
constexpr int FPDFBitmap_BGRA = 4;

// Progressive rendering status.
constexpr int FPDF_RENDER_TOBECONTINUED = 1;
constexpr int FPDF_RENDER_DONE = 2;

// Pause callback of progressive rendering (version 1).
struct IFSDK_PAUSE {
    int version;
    FPDF_BOOL (*NeedToPauseNow)(IFSDK_PAUSE* pThis);
    void* user;
};

// Receives the bytes of FPDF_SaveAsCopy (version 1); nonzero for success.
struct FPDF_FILEWRITE {
    int version;
    int (*WriteBlock)(FPDF_FILEWRITE* pThis, const void* pData, unsigned long size);
};

// The form-fill environment (version 2). Every callback may be null: PDFium
// checks each one before calling it. Only the layout matters to us.
struct FPDF_FORMFILLINFO {
    int version;
    // Version 1.
    void (*Release)(FPDF_FORMFILLINFO*);
    void (*FFI_Invalidate)(FPDF_FORMFILLINFO*, FPDF_PAGE, double, double, double, double);
    void (*FFI_OutputSelectedRect)(FPDF_FORMFILLINFO*, FPDF_PAGE, double, double, double, double);
    void (*FFI_SetCursor)(FPDF_FORMFILLINFO*, int);
    int (*FFI_SetTimer)(FPDF_FORMFILLINFO*, int, void (*)(int));
    void (*FFI_KillTimer)(FPDF_FORMFILLINFO*, int);
    void* FFI_GetLocalTime;  // returns a structure by value; never set
    void (*FFI_OnChange)(FPDF_FORMFILLINFO*);
    FPDF_PAGE (*FFI_GetPage)(FPDF_FORMFILLINFO*, FPDF_DOCUMENT, int);
    FPDF_PAGE (*FFI_GetCurrentPage)(FPDF_FORMFILLINFO*, FPDF_DOCUMENT);
    int (*FFI_GetRotation)(FPDF_FORMFILLINFO*, FPDF_PAGE);
    void (*FFI_ExecuteNamedAction)(FPDF_FORMFILLINFO*, FPDF_BYTESTRING);
    void (*FFI_SetTextFieldFocus)(FPDF_FORMFILLINFO*, FPDF_WIDESTRING, FPDF_DWORD, FPDF_BOOL);
    void (*FFI_DoURIAction)(FPDF_FORMFILLINFO*, FPDF_BYTESTRING);
    void (*FFI_DoGoToAction)(FPDF_FORMFILLINFO*, int, int, float*, int);
    void* m_pJsPlatform;  // null: no JavaScript runs
    // Version 2.
    FPDF_BOOL xfa_disabled;
    void (*FFI_DisplayCaret)(FPDF_FORMFILLINFO*, FPDF_PAGE, FPDF_BOOL, double, double, double, double);
    int (*FFI_GetCurrentPageIndex)(FPDF_FORMFILLINFO*, FPDF_DOCUMENT);
    void (*FFI_SetCurrentPage)(FPDF_FORMFILLINFO*, FPDF_DOCUMENT, int);
    void (*FFI_GotoURL)(FPDF_FORMFILLINFO*, FPDF_DOCUMENT, FPDF_WIDESTRING);
    void (*FFI_GetPageViewRect)(FPDF_FORMFILLINFO*, FPDF_PAGE, double*, double*, double*, double*);
    void (*FFI_PageEvent)(FPDF_FORMFILLINFO*, int, FPDF_DWORD);
    FPDF_BOOL (*FFI_PopupMenu)(FPDF_FORMFILLINFO*, FPDF_PAGE, void*, int, float, float);
    void* (*FFI_OpenFile)(FPDF_FORMFILLINFO*, int, FPDF_WIDESTRING, const char*);
    void (*FFI_EmailTo)(FPDF_FORMFILLINFO*, void*, FPDF_WIDESTRING, FPDF_WIDESTRING, FPDF_WIDESTRING,
                        FPDF_WIDESTRING, FPDF_WIDESTRING);
    void (*FFI_UploadTo)(FPDF_FORMFILLINFO*, void*, int, FPDF_WIDESTRING);
    int (*FFI_GetPlatform)(FPDF_FORMFILLINFO*, void*, int);
    int (*FFI_GetLanguage)(FPDF_FORMFILLINFO*, void*, int);
    void* (*FFI_DownloadFromURL)(FPDF_FORMFILLINFO*, FPDF_WIDESTRING);
    // clang-format off
    FPDF_BOOL (*FFI_PostRequestURL)(FPDF_FORMFILLINFO*, FPDF_WIDESTRING, FPDF_WIDESTRING, FPDF_WIDESTRING,
                                    FPDF_WIDESTRING, FPDF_WIDESTRING, void*);
    // clang-format on
    FPDF_BOOL (*FFI_PutRequestURL)(FPDF_FORMFILLINFO*, FPDF_WIDESTRING, FPDF_WIDESTRING, FPDF_WIDESTRING);
    void (*FFI_OnFocusChange)(FPDF_FORMFILLINFO*, FPDF_ANNOTATION, int);
    void (*FFI_DoURIActionWithKeyboardModifier)(FPDF_FORMFILLINFO*, FPDF_BYTESTRING, int);
};

// The functions the binding calls, filled in when the library is loaded.
// clang-format off
struct Functions {
    void (QUILLET_PDFIUM_CALL* FPDF_InitLibrary)();
    FPDF_DOCUMENT (QUILLET_PDFIUM_CALL* FPDF_LoadMemDocument)(const void* data, int size, FPDF_BYTESTRING password);
    unsigned long (QUILLET_PDFIUM_CALL* FPDF_GetLastError)();
    void (QUILLET_PDFIUM_CALL* FPDF_CloseDocument)(FPDF_DOCUMENT document);
    int (QUILLET_PDFIUM_CALL* FPDF_GetPageCount)(FPDF_DOCUMENT document);
    int (QUILLET_PDFIUM_CALL* FPDF_GetSecurityHandlerRevision)(FPDF_DOCUMENT document);
    unsigned long (QUILLET_PDFIUM_CALL* FPDF_GetDocPermissions)(FPDF_DOCUMENT document);
    FPDF_BOOL (QUILLET_PDFIUM_CALL* FPDF_SaveAsCopy)(FPDF_DOCUMENT document, FPDF_FILEWRITE* writer,
                                                     FPDF_DWORD flags);
    FPDF_PAGE (QUILLET_PDFIUM_CALL* FPDF_LoadPage)(FPDF_DOCUMENT document, int pageIndex);
    void (QUILLET_PDFIUM_CALL* FPDF_ClosePage)(FPDF_PAGE page);
    FPDF_BOOL (QUILLET_PDFIUM_CALL* FPDF_GetPageSizeByIndexF)(FPDF_DOCUMENT document, int pageIndex,
                                                              FS_SIZEF* size);
    float (QUILLET_PDFIUM_CALL* FPDF_GetPageWidthF)(FPDF_PAGE page);
    float (QUILLET_PDFIUM_CALL* FPDF_GetPageHeightF)(FPDF_PAGE page);
    FPDF_FORMHANDLE (QUILLET_PDFIUM_CALL* FPDFDOC_InitFormFillEnvironment)(FPDF_DOCUMENT document,
                                                                           FPDF_FORMFILLINFO* formInfo);
    void (QUILLET_PDFIUM_CALL* FPDFDOC_ExitFormFillEnvironment)(FPDF_FORMHANDLE form);
    void (QUILLET_PDFIUM_CALL* FORM_OnAfterLoadPage)(FPDF_PAGE page, FPDF_FORMHANDLE form);
    void (QUILLET_PDFIUM_CALL* FORM_OnBeforeClosePage)(FPDF_PAGE page, FPDF_FORMHANDLE form);
    FPDF_BITMAP (QUILLET_PDFIUM_CALL* FPDFBitmap_CreateEx)(int width, int height, int format, void* firstScan,
                                                           int stride);
    FPDF_BOOL (QUILLET_PDFIUM_CALL* FPDFBitmap_FillRect)(FPDF_BITMAP bitmap, int left, int top, int width,
                                                         int height, FPDF_DWORD color);
    void (QUILLET_PDFIUM_CALL* FPDFBitmap_Destroy)(FPDF_BITMAP bitmap);
    int (QUILLET_PDFIUM_CALL* FPDF_RenderPageBitmap_Start)(FPDF_BITMAP bitmap, FPDF_PAGE page, int startX,
                                                           int startY, int sizeX, int sizeY, int rotate, int flags,
                                                           IFSDK_PAUSE* pause);
    int (QUILLET_PDFIUM_CALL* FPDF_RenderPage_Continue)(FPDF_PAGE page, IFSDK_PAUSE* pause);
    void (QUILLET_PDFIUM_CALL* FPDF_RenderPage_Close)(FPDF_PAGE page);
    void (QUILLET_PDFIUM_CALL* FPDF_FFLDraw)(FPDF_FORMHANDLE form, FPDF_BITMAP bitmap, FPDF_PAGE page, int startX,
                                             int startY, int sizeX, int sizeY, int rotate, int flags);
    FPDF_TEXTPAGE (QUILLET_PDFIUM_CALL* FPDFText_LoadPage)(FPDF_PAGE page);
    void (QUILLET_PDFIUM_CALL* FPDFText_ClosePage)(FPDF_TEXTPAGE textPage);
    int (QUILLET_PDFIUM_CALL* FPDFText_CountChars)(FPDF_TEXTPAGE textPage);
    unsigned int (QUILLET_PDFIUM_CALL* FPDFText_GetUnicode)(FPDF_TEXTPAGE textPage, int index);
};
// clang-format on

}  // namespace quillet::pdfium
