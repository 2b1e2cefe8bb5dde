// The question asked in the window when it is closed with unsaved changes:
// "Unsaved changes--Really Quit?", drawn over the program's screen in the
// suite's message-box style, answered with Y/N, Enter, Esc or a click.
#pragma once

// Asks, and holds every key, click and pointer move until the answer, so
// the program sees none of them. Enter and Esc keep the work, as does N;
// only Y or a click on "(Y)es" answers true (quit).
bool AskCloseQuestion();
