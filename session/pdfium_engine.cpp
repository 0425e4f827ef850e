#include "session/pdfium_engine.h"

#include <cstdlib>
#include <string_view>

#include "session/in_process_engine.h"
#include "session/process_engine.h"

namespace quillet {

std::shared_ptr<PdfEngine> pdfiumEngine() {
    static const std::shared_ptr<PdfEngine> engine = []() -> std::shared_ptr<PdfEngine> {
        const char* inProcess = std::getenv(kInProcessEngineVariable);
        if (inProcess && std::string_view(inProcess) == "1") return makeInProcessEngine();
        return std::make_shared<ProcessEngine>();
    }();
    return engine;
}

}  // namespace quillet
