// The stop for a failed allocation, shared by every layer that allocates.
#pragma once

// The handler of failed allocations: text mode, message, exit(1).
void NewHandlerMessage();
