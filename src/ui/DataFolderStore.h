#pragma once
// The one persisted setting: DataFolder, the string value "path" under the organisation's key
// ("Software\Tarnovel" in the Windows registry, the organisation's settings file elsewhere).

#include <QString>

namespace ferinax::ui {

// Reads "path"; when it is missing, the current working directory becomes the folder and is
// written. When the settings cannot be read or written, the current working directory is used.
QString loadDataFolder();

// Writes the folder as "path". False when the settings could not be written.
bool saveDataFolder(const QString& folder);

} // namespace ferinax::ui
