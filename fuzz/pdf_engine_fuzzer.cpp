// Opens the input with PDFium in the engine process and draws its first
// page, as the application does: whatever the input, the engine answers, or
// stops and is replaced; the application's side never fails. Replayed over
// the reader's corpus, it runs the engine (sanitized in the sanitizer build)
// on every input found so far.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine_client.h"

namespace {

constexpr int kPageLimit = 500;
constexpr int kDrawingSide = 64;

quillet::EngineClient& client() {
    static quillet::EngineClient engine;
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const quillet::PasswordSource none = [] { return std::optional<std::string>(); };
    try {
        auto opened = client().open(std::string(reinterpret_cast<const char*>(data), size), none, kPageLimit);
        if (opened.id == 0) return 0;
        if (opened.facts.pageCount > 0) client().render(opened.id, 0, kDrawingSide, kDrawingSide);
        client().close(opened.id);
    } catch (const quillet::EngineStoppedError&) {
        // A limit, or PDFium crashed on the input: the next input gets a new
        // engine. Our own code in the engine is what the sanitizer watches.
    } catch (const std::runtime_error& error) {
        // No engine at all (its program or PDFium missing) is a broken build.
        std::fprintf(stderr, "%s\n", error.what());
        std::abort();
    }
    return 0;
}
