// TImpForm: the shell that builds the controls and the feature controllers and connects them.
#include "ui/ImpForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <qcustomplot.h>

#include "model/ParameterTable.h"
#include "ui/DataFolderStore.h"
#include "ui/HelpBadge.h"
#include "ui/Prompts.h"
#include "ui/controllers/AnalysisController.h"
#include "ui/controllers/BoardController.h"
#include "ui/controllers/CircuitTextController.h"
#include "ui/controllers/ChartController.h"
#include "ui/controllers/EditController.h"
#include "ui/controllers/FileController.h"
#include "ui/controllers/FitController.h"
#include "ui/controllers/HelpController.h"
#include "ui/controllers/OpeningController.h"
#include "ui/controllers/SeriesController.h"
#include "ui/controllers/SimulationController.h"
#include "ui/controllers/SuggestController.h"
#include "ui/controllers/TableController.h"

namespace ferinax::ui {

TImpForm::TImpForm(std::unique_ptr<Prompts> prompts, char decimalSeparator)
    : m_ws(decimalSeparator), m_prompts(std::move(prompts)) {
    setupUi(this);
    m_table = new TableController(*this);
    // The mouse over the chart and the pages, and the keys of the algorithm box.
    for (QObject* watched :
         std::initializer_list<QObject*>{Chart1, PageControl1, ComboBox2, ComboBox2->lineEdit()})
        watched->installEventFilter(this);

    m_fit = new FitController(*this);
    m_analysis = new AnalysisController(*this);
    m_edits = new EditController(*this);
    m_help = new HelpController(*this);

    FormCreate();
    connectSettingsControls();
    m_board = new BoardController(*this);
    m_charts = new ChartController(*this);
    m_opening = new OpeningController(*this);
    m_simulation = new SimulationController(*this);
    m_circuitText = new CircuitTextController(*this);
    m_suggest = new SuggestController(*this);
    addShortcuts();
    m_files = new FileController(*this);
    m_files->watchForChanges();
    m_series = new SeriesController(*this);
}

// The grid reads the workspace's table while it is destroyed, so the controls go before the
// members they show.
TImpForm::~TImpForm() {
    // A running fit works on the workspace, which goes with the window's members.
    m_fit->abandonFit();
    // A series fit reads only its own copies; it is stopped and waited for.
    delete m_series;
    m_series = nullptr;
    m_ws.commands.changed = nullptr;
    // The edit history goes while the commands it enables still stand.
    delete m_edits;
    m_edits = nullptr;
    // Controls destroyed below must not schedule a check of a window that is going.
    delete m_files;
    m_files = nullptr;
    delete centralWidget();
    delete m_table;
}

void TImpForm::openFromCommandLine(const QString& path) {
    m_opening->openFromCommandLine(path);
}

bool TImpForm::isModified() const {
    return m_files->isModified();
}

QUndoStack* TImpForm::editHistory() const {
    return m_edits->history();
}

void TImpForm::FormCreate() {
    m_ws.AutoScaleAxes = true;
    m_ws.FitFragmentBounds = {0, 0};
    for (QLabel* label : {Label34, Label35, Label51}) label->resize(0, label->height());

    m_ws.table.setColumnCount(ParameterTable::SimulationColumns);
    m_ws.table.writeSimulationHeaders();
    m_table->refreshTable();
    Label6->hide();
    Label7->show();
    m_table->placeTableBadge();

    m_ws.DataFolder = loadDataFolder().toStdString();
    applyStartStates();
}

} // namespace ferinax::ui
