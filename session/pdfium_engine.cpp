#include "session/pdfium_engine.h"

#include "engine/engine_location.h"
#include "session/in_process_engine.h"
#include "session/process_engine.h"

namespace quillet {

std::shared_ptr<PdfEngine> pdfiumEngine(const EngineHandOver* started) {
    bool madeHere = false;
    static const std::shared_ptr<PdfEngine> engine = [started, &madeHere]() -> std::shared_ptr<PdfEngine> {
        madeHere = true;
        if (engineRunsInProcess()) {
            if (started) EngineProcess::adopt(*started).reset();
            return makeInProcessEngine();
        }
        return std::make_shared<ProcessEngine>(EngineLimits{}, started);
    }();
    if (started && !madeHere) EngineProcess::adopt(*started).reset();
    return engine;
}

}  // namespace quillet
