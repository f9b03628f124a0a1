#pragma once
// The pictures of the tool buttons, drawn in code so they stay sharp at any size.

#include <QIcon>

namespace ferinax::ui {

enum class ToolIcon {
    OpenData,
    OpenProject,
    SaveProject,
    Restore,
    Fit,
    Simulate,
    AddResults,
    Library,
    PointCoordinates,
    DeletePoint,
    Fragment,
    ClearModel,
};

QIcon toolIcon(ToolIcon kind);

} // namespace ferinax::ui
