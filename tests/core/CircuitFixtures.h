#pragma once
// Circuits placed on a Workspace as the board places them.

#include <gtest/gtest.h>

#include "core/ModelCommands.h"

namespace ferinax::core {

// R1 with C1 in parallel.
inline void placeRC(Workspace& ws) {
    ws.circuit.clickStartLine();
    ASSERT_TRUE(placeElement(ws, ElementKind::R, 1).ok());
    ws.circuit.clickElement(0);
    ws.circuit.setConnectionKind(Connection::Parallel);
    ASSERT_TRUE(placeElement(ws, ElementKind::C, 1).ok());
}

} // namespace ferinax::core
