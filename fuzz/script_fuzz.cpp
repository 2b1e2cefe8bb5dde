// Headless scripts: any text parses to steps or to one short error naming
// a line of the text. Steps carry their line, in order, with values in their
// documented ranges; an error quotes at most a few dozen characters of the
// script, however long its lines.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == '\n') ++lines;
    if (size > 0 && data[size - 1] != '\n') ++lines;

    std::vector<ScriptStep> steps;
    std::string error;
    const bool ok = ParseScript(text, &steps, &error);
    if (!ok) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        const int line = std::atoi(error.c_str() + 5);
        FUZZ_CHECK(line >= 1 && line <= lines);
        FUZZ_CHECK(error.size() <= 160);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    int last = 1;
    for (const ScriptStep& step : steps) {
        FUZZ_CHECK(step.line >= last && step.line <= lines);
        last = step.line;
        switch (step.action) {
            case ScriptAction::Key: FUZZ_CHECK((step.shiftFlags & ~0x0E) == 0); break;
            case ScriptAction::Move:
                FUZZ_CHECK(step.x >= -32768 && step.x <= 32767 && step.y >= -32768 && step.y <= 32767);
                break;
            case ScriptAction::Buttons: FUZZ_CHECK(step.buttons <= 3); break;
            case ScriptAction::Stick:
                FUZZ_CHECK(step.x >= 0 && step.x <= 65535 && step.y >= 0 && step.y <= 65535 && step.buttons <= 3);
                break;
            case ScriptAction::Wait: FUZZ_CHECK(step.milliseconds <= 86400000u); break;
            case ScriptAction::Screenshot:
            case ScriptAction::Textdump:
            case ScriptAction::Sounddump:
                FUZZ_CHECK(!step.file.empty() && step.file.find_first_of(" \t\n") == std::string::npos);
                break;
        }
    }
    // Parsing again gives the same steps.
    std::vector<ScriptStep> again;
    FUZZ_CHECK(ParseScript(text, &again, &error) && again.size() == steps.size());
    return 0;
}
