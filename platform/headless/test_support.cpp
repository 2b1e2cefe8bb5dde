// Scripted input for unit tests of any layer.
#include "platform/common/test_support.h"

#include "platform/common/backend_select.h"
#include "platform/common/machine_reset.h"
#include "platform/headless/headless.h"

void StartHeadlessSession(const char* scriptText) {
    ResetMachine();
    HeadlessLoadScriptText(scriptText);
    SelectBackend(HeadlessBackend());
}
