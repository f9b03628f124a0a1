#include "ui/DataFolderStore.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace ferinax::ui {

namespace {

constexpr const char* PathValue = "path";

std::unique_ptr<QSettings> openKey() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>("HKEY_CURRENT_USER\\Software\\Tarnovel",
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Tarnovel");
#endif
}

} // namespace

QString loadDataFolder() {
    auto key = openKey();
    const QString stored = key->value(PathValue).toString();
    if (key->status() == QSettings::NoError && key->contains(PathValue)) return stored;
    const QString current = QDir::currentPath();
    key->setValue(PathValue, current);
    key->sync();
    return current;
}

bool saveDataFolder(const QString& folder) {
    auto key = openKey();
    key->setValue(PathValue, folder);
    key->sync();
    return key->status() == QSettings::NoError;
}

} // namespace ferinax::ui
