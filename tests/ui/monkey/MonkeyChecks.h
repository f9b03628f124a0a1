#pragma once
// What must hold after every action of a random session, as a list of faults (empty when the
// window is sound).

#include <QStringList>
#include <string>

namespace ferinax::ui {
class TImpForm;
}

namespace ferinax::ui::monkey {

// Every control shows the state that the rule table keeps for its command.
QStringList stateFaults(TImpForm& window);

// Controls shown or hidden with a mode of the Workspace agree with it.
QStringList layoutFaults(TImpForm& window);

// No table cell, statistics line or plotted point of any open window holds inf or NaN.
QStringList numberFaults(TImpForm& window);

// The project text of the window as "Save Project" would write it now.
std::string projectTextOf(TImpForm& window);

} // namespace ferinax::ui::monkey
