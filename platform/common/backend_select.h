// Choice of the back end that serves the virtual PC.
#pragma once
#include "platform/common/backend.h"

// Makes `backend` the one ActiveBackend() returns from now on.
void SelectBackend(const Backend& backend);
