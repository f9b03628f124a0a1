/*
 * Builds a four-tab panel whose controls act on the chart at once, with no apply step: "OK" just
 * hides the panel. Three tabs are bound to curves 1, 2 and 3 of the chart, the fourth to its axes
 * and background. A handler for a curve's points typically copies the curve's present look,
 * changes one part, writes the whole look back and replots, so the looks live in the chart and not
 * here. A colour or font prompt that returns nothing, or text that does not parse, leaves the
 * chart as it was. The widgets must exist before they are named or their "OK" buttons connected,
 * so the constructor builds the pages first.
 */
#include "ui/GraphSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <qcustomplot.h>

#include "common/NumberText.h"
#include "core/Workspace.h"
#include "ui/ChartLook.h"
#include "ui/Prompts.h"
#include "ui/UpDownField.h"

namespace ferinax::ui {

// The position in this list is what links a name to its drawing style: the combo boxes hand over
// an index, never the text. An entry added or moved here needs the same change in ShapeStyles.
const QStringList GraphSettings::Shapes = {"Circle",        "Triangle", "Square",
                                           "Down Triangle", "Cross",    "Diagonal Cross",
                                           "Star",          "Diamond",  "Small Dot"};

namespace {

// Parallel to GraphSettings::Shapes, index for index. The names differ from the library's in
// places: "Cross", index 4, is ssPlus, while "Diagonal Cross", index 5, is ssCross.
constexpr QCPScatterStyle::ScatterShape ShapeStyles[] = {
    QCPScatterStyle::ssCircle, QCPScatterStyle::ssTriangle,
    QCPScatterStyle::ssSquare, QCPScatterStyle::ssTriangleInverted,
    QCPScatterStyle::ssPlus,   QCPScatterStyle::ssCross,
    QCPScatterStyle::ssStar,   QCPScatterStyle::ssDiamond,
    QCPScatterStyle::ssDot};

QPushButton* button(const QString& caption, QWidget* page) {
    return new QPushButton(caption, page);
}

// Filling the empty box selects its first entry, so index 0, "Circle", is current before the user
// has chosen anything. showFittedPoints relies on there being a current index.
QComboBox* shapeBox(QWidget* page) {
    auto* box = new QComboBox(page);
    box->addItems(GraphSettings::Shapes);
    return box;
}

QCPAxis* axisOf(QCustomPlot* plot, ChartAxis axis) {
    return axis == ChartAxis::Left ? plot->yAxis : plot->xAxis;
}

} // namespace

// The control pointers have no initial value in the class, so the four build calls must come
// before the loop over OKButtons and before nameControls, which both dereference them. The panel
// starts hidden and has to be shown from outside.
GraphSettings::GraphSettings(MainChart& chart, Prompts& prompts, const core::Workspace& ws,
                             QWidget* parent)
    : QTabWidget(parent), m_chart(chart), m_prompts(prompts), m_ws(ws) {
    setObjectName("PageControl2");
    setGeometry(100, 57, 277, 145);
    // The panel lies over the chart as a child widget; without a filled background the chart could
    // show through.
    setAutoFillBackground(true);
    addTab(buildExperimentalPage(), "Experimental");
    addTab(buildCalculatedPage(), "Calculated");
    addTab(buildSimulatedPage(), "Simulated");
    addTab(buildPlotPage(), "Plot");
    for (QPushButton* ok : OKButtons) connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    nameControls();
    hide();
}

// Stringises the member's own name, so the object name cannot drift from the identifier: Button14
// becomes "Button14". Renaming a member therefore changes the name that findChild or a style sheet
// would look for.
#define FERINAX_NAME(control) (control)->setObjectName(QStringLiteral(#control))

void GraphSettings::nameControls() {
    FERINAX_NAME(Button14);
    FERINAX_NAME(Button7);
    FERINAX_NAME(ComboBox3);
    FERINAX_NAME(MaskEdit1);
    FERINAX_NAME(MaskEdit6);
    FERINAX_NAME(Button8);
    FERINAX_NAME(Button15);
    FERINAX_NAME(CheckBox4);
    FERINAX_NAME(ComboBox4);
    FERINAX_NAME(MaskEdit2);
    FERINAX_NAME(Button17);
    FERINAX_NAME(Button18);
    FERINAX_NAME(ComboBox5);
    FERINAX_NAME(MaskEdit3);
    FERINAX_NAME(CheckBox2);
    FERINAX_NAME(CheckBox3);
    FERINAX_NAME(Edit8);
    FERINAX_NAME(Edit9);
    FERINAX_NAME(Label8);
    FERINAX_NAME(Label9);
    FERINAX_NAME(Button9);
    FERINAX_NAME(Button10);
    FERINAX_NAME(Button24);
    FERINAX_NAME(MaskEdit4);
    FERINAX_NAME(MaskEdit5);
    FERINAX_NAME(Button11);
    FERINAX_NAME(Button6);
}

QPushButton* GraphSettings::okButton(QWidget* page) {
    auto* ok = button("OK", page);
    ok->setDefault(false);
    return ok;
}

// The curve is fetched once and its pointer captured by the handlers, so curve 1 must stay the
// same object for as long as this panel can send signals. The page has no parent here; addTab
// takes ownership of it.
QWidget* GraphSettings::buildExperimentalPage() {
    auto* page = new QWidget;
    ChartCurve* curve = m_chart.series(1);
    Button14 = button("Point Colour", page);
    Button7 = button("Point Border Colour", page);
    ComboBox3 = shapeBox(page);
    MaskEdit1 = new UpDownField(1, 15, 1, 3, page);
    MaskEdit6 = new UpDownField(1, 3, 1, 1, page);
    OKButtons[0] = okButton(page);
    // The flag picks the part of the point that changes: false the fill, true the border. For the
    // size fields below it likewise picks between point size and border width.
    connect(Button14, &QPushButton::clicked, this, [this, curve] { pickColour(curve, false); });
    connect(Button7, &QPushButton::clicked, this, [this, curve] { pickColour(curve, true); });
    // activated comes from a choice by the user, not from setCurrentIndex in code, so setting the
    // box from the program does not alter the curve.
    connect(ComboBox3, &QComboBox::activated, this, [this, curve](int i) { setShape(curve, i); });
    connect(MaskEdit1, &UpDownField::changed, this,
            [this, curve](const QString& text) { setSize(curve, text, false); });
    connect(MaskEdit6, &UpDownField::changed, this,
            [this, curve](const QString& text) { setSize(curve, text, true); });

    auto* grid = new QGridLayout(page);
    grid->addWidget(Button14, 0, 0);
    grid->addWidget(Button7, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Point style", page), 1, 0);
    grid->addWidget(ComboBox3, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Point size", page), 2, 0);
    grid->addWidget(MaskEdit1, 2, 1);
    grid->addWidget(OKButtons[0], 2, 2, 2, 1);
    grid->addWidget(new QLabel("Point border", page), 3, 0);
    grid->addWidget(MaskEdit6, 3, 1);
    return page;
}

// Curve 2 is drawn as a line, with points as an option. "Colour" changes the line alone, and the
// three point controls are usable only while "Show points" is ticked.
QWidget* GraphSettings::buildCalculatedPage() {
    auto* page = new QWidget;
    ChartCurve* curve = m_chart.series(2);
    Button8 = button("Colour", page);
    CheckBox4 = new QCheckBox("Show points", page);
    Button15 = button("Point Border Colour", page);
    ComboBox4 = shapeBox(page);
    MaskEdit2 = new UpDownField(1, 15, 1, 2, page);
    OKButtons[1] = okButton(page);
    connect(Button8, &QPushButton::clicked, this, [this, curve] {
        if (auto colour = m_prompts.chooseColour(curve->lineColour())) {
            curve->setLineColour(*colour);
            m_chart.plot()->replot();
        }
    });
    // toggled also fires when code calls setChecked with a new state, so the points follow the box
    // however it was changed.
    connect(CheckBox4, &QCheckBox::toggled, this, &GraphSettings::showFittedPoints);
    connect(Button15, &QPushButton::clicked, this, [this, curve] { pickColour(curve, true); });
    connect(ComboBox4, &QComboBox::activated, this, [this, curve](int i) { setShape(curve, i); });
    connect(MaskEdit2, &UpDownField::changed, this,
            [this, curve](const QString& text) { setSize(curve, text, false); });
    // Matches the unticked state of CheckBox4, since no toggled signal has come yet to set it. The
    // list type is spelled out because the three pointers have different classes and no common
    // type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Button15, ComboBox4, MaskEdit2})
        w->setEnabled(false);

    auto* grid = new QGridLayout(page);
    grid->addWidget(Button8, 0, 0);
    grid->addWidget(CheckBox4, 0, 1, 1, 2);
    grid->addWidget(Button15, 1, 0);
    grid->addWidget(ComboBox4, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Point size", page), 2, 0);
    grid->addWidget(MaskEdit2, 2, 1);
    grid->addWidget(OKButtons[1], 2, 2);
    return page;
}

QWidget* GraphSettings::buildSimulatedPage() {
    auto* page = new QWidget;
    ChartCurve* curve = m_chart.series(3);
    Button17 = button("Point Colour", page);
    Button18 = button("Point Border Colour", page);
    ComboBox5 = shapeBox(page);
    MaskEdit3 = new UpDownField(1, 15, 1, 2, page);
    OKButtons[2] = okButton(page);
    connect(Button17, &QPushButton::clicked, this, [this, curve] { pickColour(curve, false); });
    connect(Button18, &QPushButton::clicked, this, [this, curve] { pickColour(curve, true); });
    connect(ComboBox5, &QComboBox::activated, this, [this, curve](int i) { setShape(curve, i); });
    connect(MaskEdit3, &UpDownField::changed, this,
            [this, curve](const QString& text) { setSize(curve, text, false); });

    auto* grid = new QGridLayout(page);
    grid->addWidget(Button17, 0, 0);
    grid->addWidget(Button18, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Point style", page), 1, 0);
    grid->addWidget(ComboBox5, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Point size", page), 2, 0);
    grid->addWidget(MaskEdit3, 2, 1);
    grid->addWidget(OKButtons[2], 2, 2);
    return page;
}

// The axis controls come in pairs, one for the left and one for the bottom axis: CheckBox2, Edit8,
// Button9 and MaskEdit4 belong to the left, CheckBox3, Edit9, Button10 and MaskEdit5 to the
// bottom.
QWidget* GraphSettings::buildPlotPage() {
    auto* page = new QWidget;
    CheckBox2 = new QCheckBox("Auto", page);
    CheckBox3 = new QCheckBox("Auto", page);
    Edit8 = new QLineEdit("0", page);
    Edit9 = new QLineEdit("0", page);
    Label8 = new QLabel("Inc.", page);
    Label9 = new QLabel("Inc.", page);
    Button9 = button("Font", page);
    Button10 = button("Font", page);
    Button24 = button("Axis Label Font", page);
    MaskEdit4 = new UpDownField(0, 360, 90, 0, page);
    MaskEdit5 = new UpDownField(0, 360, 90, 0, page);
    Button11 = button("Background Colour", page);
    Button6 = button("Default Colour", page);
    OKButtons[3] = okButton(page);
    // Ticked before toggled is connected below, so building the page does not run setAxisAuto and
    // its possible redraw of the chart. The increment fields are disabled by hand for the same
    // reason.
    for (QCheckBox* box : {CheckBox2, CheckBox3}) box->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Edit8, Edit9, Label8, Label9})
        w->setEnabled(false);
    // Lets eventFilter see the focus arriving in these fields, for which QLineEdit has no signal.
    for (QLineEdit* edit : {Edit8, Edit9}) edit->installEventFilter(this);

    connect(CheckBox2, &QCheckBox::toggled, this,
            [this](bool on) { setAxisAuto(ChartAxis::Left, on); });
    connect(CheckBox3, &QCheckBox::toggled, this,
            [this](bool on) { setAxisAuto(ChartAxis::Bottom, on); });
    // textEdited reports typing but not setText, so filling the field from code does not reach the
    // chart by this route.
    connect(Edit8, &QLineEdit::textEdited, this, [this] { readIncrement(ChartAxis::Left); });
    connect(Edit9, &QLineEdit::textEdited, this, [this] { readIncrement(ChartAxis::Bottom); });
    connect(Button9, &QPushButton::clicked, this, [this] { pickLabelFont(ChartAxis::Left); });
    connect(Button10, &QPushButton::clicked, this, [this] { pickLabelFont(ChartAxis::Bottom); });
    connect(Button24, &QPushButton::clicked, this, &GraphSettings::pickTitleFont);
    connect(MaskEdit4, &UpDownField::changed, this,
            [this](const QString& text) { setAngle(ChartAxis::Left, text); });
    connect(MaskEdit5, &UpDownField::changed, this,
            [this](const QString& text) { setAngle(ChartAxis::Bottom, text); });
    connect(Button11, &QPushButton::clicked, this, [this] {
        if (auto colour = m_prompts.chooseColour(chartBackground(m_chart.plot()))) {
            setChartBackground(m_chart.plot(), *colour);
            m_chart.plot()->replot();
        }
    });
    connect(Button6, &QPushButton::clicked, this, [this] {
        // The default is this panel's own button colour from the palette, read at the time of the
        // click, so it follows the current desktop theme.
        setChartBackground(m_chart.plot(), palette().button().color());
        m_chart.plot()->replot();
    });

    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel("Left:", page), 0, 0);
    grid->addWidget(CheckBox2, 0, 1);
    grid->addWidget(Label8, 0, 2);
    grid->addWidget(Edit8, 0, 3);
    grid->addWidget(Button9, 0, 4);
    grid->addWidget(MaskEdit4, 0, 5);
    grid->addWidget(new QLabel("Bottom:", page), 1, 0);
    grid->addWidget(CheckBox3, 1, 1);
    grid->addWidget(Label9, 1, 2);
    grid->addWidget(Edit9, 1, 3);
    grid->addWidget(Button10, 1, 4);
    grid->addWidget(MaskEdit5, 1, 5);
    grid->addWidget(Button24, 2, 0, 1, 3);
    grid->addWidget(new QLabel("Label Angle", page), 2, 4, 1, 2);
    grid->addWidget(Button11, 3, 0, 1, 3);
    grid->addWidget(Button6, 3, 3, 1, 2);
    grid->addWidget(OKButtons[3], 3, 5);
    for (QLineEdit* edit : {Edit8, Edit9}) edit->setFixedWidth(40);
    return page;
}

// Works on a copy of the look, so the shape, size and other colour go back unchanged. The dialogue
// opens on the colour now in use; if it yields none, nothing is written or replotted.
void GraphSettings::pickColour(ChartCurve* curve, bool border) {
    ChartCurve::PointLook look = curve->pointLook();
    if (auto colour = m_prompts.chooseColour(border ? look.border : look.fill)) {
        (border ? look.border : look.fill) = *colour;
        curve->setPointLook(look);
        m_chart.plot()->replot();
    }
}

void GraphSettings::setShape(ChartCurve* curve, int index) {
    // Keeps the array access in range, including for -1, which a combo box uses for no selection.
    // Nine styles allow 0 to 8.
    if (index < 0 || index >= static_cast<int>(std::size(ShapeStyles))) return;
    ChartCurve::PointLook look = curve->pointLook();
    look.shape = ShapeStyles[index];
    curve->setPointLook(look);
    m_chart.plot()->replot();
}

// Serves both size fields: border picks the outline's width, otherwise the point's size is set.
// Text that is not an integer gives a message and keeps the last good value on the curve.
void GraphSettings::setSize(ChartCurve* curve, const QString& text, bool border) {
    const auto value = parseInteger(text.toStdString());
    if (!value) return m_prompts.message("Invalid size");
    ChartCurve::PointLook look = curve->pointLook();
    (border ? look.borderWidth : look.size) = *value;
    curve->setPointLook(look);
    m_chart.plot()->replot();
}

// Ticking builds a whole new look from the shape and size controls, with fill and border both in
// the line's present colour and a border 1 wide. A border colour picked earlier is therefore lost
// after unticking and ticking again. With the third shape chosen, index 2, the points are squares.
void GraphSettings::showFittedPoints(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Button15, ComboBox4, MaskEdit2})
        w->setEnabled(on);
    ChartCurve* fitted = m_chart.series(2);
    if (on) {
        const QColor colour = fitted->lineColour();
        fitted->setPointLook({ShapeStyles[ComboBox4->currentIndex()],
                              static_cast<double>(MaskEdit2->value()), colour, colour, 1});
    } else {
        fitted->hidePoints();
    }
    m_chart.plot()->replot();
}

// The increment field and its label are the opposite of "Auto": usable only when it is off. The
// chart is told of the new setting before any redraw, so that the redraw can take it into account.
// The redraw is skipped unless the workspace has automatic scaling on.
void GraphSettings::setAxisAuto(ChartAxis axis, bool on) {
    const bool left = axis == ChartAxis::Left;
    for (QWidget* w : std::initializer_list<QWidget*>{left ? Edit8 : Edit9, left ? Label8 : Label9})
        w->setEnabled(!on);
    m_chart.allowAutomatic(axis, on);
    if (on && m_ws.AutoScaleAxes) m_chart.redraw();
}

// On every change and on entry: a number, an empty text (0, the chart's own choice) or a message.
void GraphSettings::readIncrement(ChartAxis axis) {
    const QString text = (axis == ChartAxis::Left ? Edit8 : Edit9)->text();
    // Empty text is caught before parsing, as it means 0 here and not an error. The explicit
    // optional gives both branches the same type.
    const auto increment = text.isEmpty() ? std::optional(0.0) : parseReal(text.toStdString());
    if (!increment) return m_prompts.message("Invalid increment");
    m_chart.setIncrement(axis, *increment);
}

// Entering a field applies the increment it already shows, without waiting for an edit. The event
// is only observed: passing it on to the base class lets the field take the focus as usual.
bool GraphSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Edit8) readIncrement(ChartAxis::Left);
        if (watched == Edit9) readIncrement(ChartAxis::Bottom);
    }
    return QTabWidget::eventFilter(watched, event);
}

void GraphSettings::pickLabelFont(ChartAxis axis) {
    QCPAxis* target = axisOf(m_chart.plot(), axis);
    if (auto font = m_prompts.chooseFont(target->tickLabelFont())) {
        target->setTickLabelFont(*font);
        m_chart.plot()->replot();
    }
}

// The dialogue starts from the bottom axis's font, but the choice goes to both axes, so any
// difference between them ends here.
void GraphSettings::pickTitleFont() {
    if (auto font = m_prompts.chooseFont(m_chart.plot()->xAxis->labelFont())) {
        m_chart.plot()->xAxis->setLabelFont(*font);
        m_chart.plot()->yAxis->setLabelFont(*font);
        m_chart.plot()->replot();
    }
}

// The chart turns labels by up to a quarter turn either way: 180 and 360 degrees read as 0, 270
// as -90.
void GraphSettings::setAngle(ChartAxis axis, const QString& text) {
    const auto degrees = parseInteger(text.toStdString());
    if (!degrees) return m_prompts.message("Invalid size");
    // C++ keeps the sign in a remainder, so adding 360 and reducing again brings any input into 0
    // to 359: -90 gives -90, then 270; 450 gives 90, then 90.
    const int turned = (*degrees % 360 + 360) % 360;
    // Only quarter turns to the side are drawn; any other angle falls back to level labels. So 45
    // gives 0, and 270 becomes -90, the same direction within the axis's limits.
    const double rotation = turned == 90 ? 90 : turned == 270 ? -90 : 0;
    axisOf(m_chart.plot(), axis)->setTickLabelRotation(rotation);
    m_chart.plot()->replot();
}

} // namespace ferinax::ui
