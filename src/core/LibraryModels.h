#pragma once
// The library of 22 ready-made circuits: each model is the circuit code that a replay puts on the
// board, with where the library dialog shows it.

#include <array>
#include <cstddef>

namespace ferinax::core {

struct LibraryModel {
    int number;  // 1 to 22, also the number of its radio button
    int picture; // the number of its picture (models 18 to 20 show pictures 20, 18, 19)
    const char* CircuitCode;
};

inline constexpr std::array<LibraryModel, 22> LibraryModels = {{
    {1, 1, "P*0-R-2-1*"},
    {2, 2, "C*0-R-2-1*"},
    {3, 3, "R*0-P-1-1*"},
    {4, 4, "R*0-P-1-1*1-R-2-2*"},
    {5, 5, "R*0-P-1-1*1-R-2-2*2-W-1-3*"},
    {6, 6, "R*0-P-1-1*1-R-2-2*2-C-1-3*3-R-2-4*"},
    {7, 7, "R*0-P-1-1*1-R-2-2*2-C-1-3*3-W-1-4*"},
    {8, 8, "R*0-P-1-1*1-R-2-2*2-R-2-3*2-C-1-4*4-W-1-5*3-C-1-6*6-W-1-7*"},
    {9, 9, "R*0-P-1-1*1-R-2-2*2-R-2-3*3-C-1-4*4-W-1-5*"},
    {10, 10, "R*0-C-1-1*1-R-2-2*2-R-2-3*2-C-1-4*3-C-1-5*"},
    {11, 11, "R*0-P-1-1*1-R-2-2*2-R-2-3*2-C-1-4*3-C-1-5*"},
    {12, 12, "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*"},
    {13, 13, "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*4-W-1-5*"},
    {14, 14, "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*4-P-1-5*"},
    {15, 15, "R*0-P-1-1*1-C-2-2*1-P-1-3*1-R-2-4*"},
    {16, 16, "R*0-P-1-1*1-P-1-2*1-R-2-3*"},
    {17, 17, "R*0-P-1-1*1-W-1-2*1-R-2-3*"},
    {18, 20, "R*0-P-1-1*1-G-1-2*1-R-2-3*"},
    {19, 18, "R*0-P-1-1*1-P-1-2*2-A-1-3*1-R-2-4*2-R-2-5*"},
    {20, 19, "R*0-P-1-1*1-P-1-2*2-D-1-3*1-R-2-4*2-R-2-5*"},
    {21, 21, "L*0-R-1-1*1-P-1-2*2-P-1-3*2-R-2-4*3-R-2-5*"},
    {22, 22, "R*0-P-1-1*1-R-2-2*2-P-1-3*3-R-2-4*4-W-1-5*"},
}};

// The dialog's three columns, top to bottom, by model number.
inline constexpr std::array<std::array<int, 8>, 3> LibraryColumns = {{
    {1, 2, 3, 4, 5, 7, 8, 9},
    {10, 11, 12, 13, 14, 16, 17, 0},
    {19, 20, 21, 22, 6, 15, 18, 0},
}};

inline const LibraryModel& libraryModel(int number) {
    return LibraryModels[static_cast<std::size_t>(number - 1)];
}

} // namespace ferinax::core
