#include "session/pdfium_engine.h"

#include <cstdlib>
#include <string_view>

#include "session/in_process_engine.h"
#include "session/process_engine.h"

namespace quillet {

std::shared_ptr<PdfEngine> pdfiumEngine(const EngineHandOver* started) {
    bool madeHere = false;
    static const std::shared_ptr<PdfEngine> engine = [started, &madeHere]() -> std::shared_ptr<PdfEngine> {
        madeHere = true;
        const char* inProcess = std::getenv(kInProcessEngineVariable);
        if (inProcess && std::string_view(inProcess) == "1") {
            if (started) EngineProcess::adopt(*started).reset();
            return makeInProcessEngine();
        }
        return std::make_shared<ProcessEngine>(EngineLimits{}, started);
    }();
    if (started && !madeHere) EngineProcess::adopt(*started).reset();
    return engine;
}

}  // namespace quillet
