// Every file of a game lies in its game area: a file chosen elsewhere is
// copied into it or not taken.
#pragma once

// The file name of a chosen path: the part after its last backslash or
// colon ("" when the path names a folder).
const char* ChosenFileName(const char* path);

// Applies the rule to `path` (the file selector's choice; WorkDir is its
// folder). A file outside GameAreaDir asks whether to copy it; 'C' copies
// it to GameAreaDir under the same name and keeps the path, any other
// answer empties the path. WorkDir is GameAreaDir afterwards, except when
// a bare folder was accepted.
void CheckGameArea(char* path);
