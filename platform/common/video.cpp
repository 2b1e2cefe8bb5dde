// Video BIOS (interrupt 10h), the VGA's colour-register ports and the
// retrace status port.
#include "platform/video.h"

#include <cstring>

#include "platform/common/backend.h"
#include "platform/common/machine.h"
#include "platform/common/render.h"
#include "platform/common/vga_defaults.h"

uint8_t* TextMemory() { return TheMachine().text; }

uint8_t* GraphicsMemory() { return TheMachine().graphics; }

void BiosSetVideoMode(uint8_t mode) {
    Machine& m = TheMachine();
    if (mode == 0x13) {
        std::memset(m.graphics, 0, sizeof m.graphics);
        LoadMode13Dac(m.dac);
        m.videoMode = 0x13;
    } else {
        // Every other mode the programs ask for is the 80 x 25 colour text
        // mode: blanks on light grey, the BIOS colours, cursor at the top.
        for (int i = 0; i < kTextMemorySize; i += 2) {
            m.text[i] = ' ';
            m.text[i + 1] = 0x07;
        }
        LoadTextModeDac(m.dac);
        m.videoMode = 3;
    }
    m.cursorColumn = 0;
    m.cursorRow = 0;
    m.dacIndex = 0;
    m.dacComponent = 0;
    ++m.videoChanges;
}

uint8_t BiosVideoMode() { return TheMachine().videoMode; }

void BiosSetCursorPosition(int column, int row) {
    Machine& m = TheMachine();
    m.cursorColumn = column;
    m.cursorRow = row;
}

void BiosReadDacBlock(int first, int count, uint8_t* out) {
    if (out == nullptr || first < 0 || first > 255 || count <= 0) return;
    if (count > 256 - first) count = 256 - first;  // the block ends at register 255
    std::memcpy(out, &TheMachine().dac[first * 3], static_cast<size_t>(count) * 3);
}

const uint8_t* BiosRomFont8x8() { return kFont8x8; }

void DacWriteIndex(uint8_t index) {
    Machine& m = TheMachine();
    m.dacIndex = index;
    m.dacComponent = 0;
}

void DacWriteData(uint8_t value) {
    Machine& m = TheMachine();
    m.dacLatch[m.dacComponent] = value & 0x3F;
    if (++m.dacComponent < 3) return;
    // The register takes red, green and blue together after the third write;
    // then the index moves on (255 wraps to 0).
    std::memcpy(&m.dac[m.dacIndex * 3], m.dacLatch, 3);
    m.dacComponent = 0;
    ++m.dacIndex;
    ++m.videoChanges;
}

void WaitVerticalRetrace() { ActiveBackend().waitRetrace(); }
