#include "session/pdfium_engine.h"

#include "engine/engine_location.h"
#include "session/in_process_engine.h"
#include "session/process_engine.h"

namespace quillet {

std::shared_ptr<PdfEngine> pdfiumEngine(const EngineHandOver* started) {
    bool taken = false;
    // The static runs once, so taken becomes true only in the call that built a ProcessEngine. Any
    // handed-over process passed on a later call is ended below.
    static const std::shared_ptr<PdfEngine> engine = [started, &taken]() -> std::shared_ptr<PdfEngine> {
        if (engineRunsInProcess()) return makeInProcessEngine();
        taken = true;
        return std::make_shared<ProcessEngine>(EngineLimits{}, started);
    }();
    // One the binding did not take is not left running.
    if (started && !taken) EngineProcess::adopt(*started).reset();
    return engine;
}

}  // namespace quillet
