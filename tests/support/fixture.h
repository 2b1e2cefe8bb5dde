// One set-up for the unit tests of every layer: a fresh virtual PC driven by
// a headless script, and every global of the suite's layers as a program
// finds it when main starts.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "input/globals.h"
#include "input/linked_list.h"
#include "input/pointer.h"
#include "platform/common/test_support.h"

namespace probe {

// Puts every global of the layers back to its start-up value: the display
// globals (text mode, no XOR drawing, the 8x8 font), WorkDir and
// StandaloneRun, the input objects (no mouse found, no buttons latched, no
// listeners, the timer's list holding only the graphic pointer's redraw,
// the pointer hidden with no shape), the remembered file name, SavedFlag and
// ProgramExitHook, and the monster file of the block layer.
void ResetSuiteGlobals();

// The input objects alone as their constructors leave them: no mouse found,
// no buttons latched, no listeners, the timer's list holding only the
// graphic pointer's redraw, the pointer hidden without a shape.
void ResetInputObjects();

// Deletes every node of a list.
void ForgetNodes(LinkedListClass& list);

// A fresh virtual PC that runs `script` (the VORTALE_SCRIPT format), with
// the text screen filled with a pattern that differs from cell to cell, so
// a restore that misses or shifts a cell shows. The suite's globals stay as
// the test set them: a test may call it again for its next step.
void Session(const std::string& script);
// The same without a pointing device: menus and dialogs work from the
// keyboard alone.
void KeyboardSession(const std::string& script);
// The same with the headless mouse: the input objects are reset and
// InitPointer runs for it. The script starts with a short wait so that its
// first event reaches the code under test rather than InitPointer. True
// when the mouse was found.
bool MouseSession(const std::string& script);

// Base of a test group: every test starts from a fresh virtual PC with an
// empty script and the suite's globals as at start-up, and leaves them so
// for whatever runs next in the process.
class SuiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSuiteGlobals();
        Session("");
    }
    void TearDown() override { ResetSuiteGlobals(); }
};

// Names each case of a parameterised test by its `name` field (letters and
// digits), so that the test names read as sentences and stay the same from
// run to run: INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, Values(...),
// probe::CaseName()).
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace probe
