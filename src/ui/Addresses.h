#pragma once
// Web addresses the program opens in the system's browser.

#include <QUrl>

namespace ferinax::ui {

inline const QUrl CircuitCollectionAddress("https://ferinax.example.org/circuits/");

} // namespace ferinax::ui
