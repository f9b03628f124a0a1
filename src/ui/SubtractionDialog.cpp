/*
 * Lets the user choose a kind of element and enter its values, then sends both out as a signal
 * without reading the numbers. All twelve value boxes exist from the start and the kinds' boxes
 * lie on top of each other, so choosing a kind only changes which are visible. valueBoxes()
 * decides for each kind which boxes are placed, shown and read, and in what order.
 */
#include "ui/SubtractionDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace ferinax::ui {

namespace {

// Where a kind's first and second value box stand; every kind uses the same places.
constexpr int BoxLeft = 124, FirstBoxTop = 108, BoxStep = 30, BoxWidth = 128, BoxHeight = 24;

QLabel* label(QWidget* parent, const char* text, int x, int y, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, width, 18);
    return l;
}

} // namespace

Tsubtraction::Tsubtraction(QWidget* owner) : QDialog(owner) {
    setObjectName("Tsubtraction");
    setWindowTitle(SubtractionCaption);
    setModal(true);
    setFixedSize(280, 222);

    label(this, SubtractionLabels[0], 16, 12, 252);
    label(this, SubtractionLabels[1], 16, 30, 252);
    label(this, SubtractionLabels[2], 16, 72, 104);
    label(this, SubtractionLabels[3], 16, FirstBoxTop + 3, 104);

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    // Added in the order of SubtractionKinds, because kind() uses the box's index to look up that
    // array.
    for (SubtractionKind k : SubtractionKinds) ComboBox2->addItem(kindName(k));
    ComboBox2->setGeometry(BoxLeft, 68, 72, BoxHeight);
    buildValueBoxes();

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(52, 180, 80, 26);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(148, 180, 80, 26);
    CancelBtn->setAutoDefault(false);

    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &Tsubtraction::ComboBox2Change);
    connect(OKBtn, &QPushButton::clicked, this, &Tsubtraction::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The box was filled before its signal was connected, so the first kind's boxes have to be
    // shown by a direct call.
    ComboBox2Change();
}

// Every box starts with the name of its value as text.
void Tsubtraction::buildValueBoxes() {
    for (int number = 1; number <= 12; ++number) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Edit%1").arg(number));
        m_boxes[number - 1] = box;
    }
    for (SubtractionKind k : SubtractionKinds) {
        // Each kind starts again at the top: its first box stands at 108, its second at 138.
        int top = FirstBoxTop;
        for (const ValueBox& value : valueBoxes(k)) {
            QLineEdit* box = boxNamed(value.name);
            box->setText(value.initialText);
            box->setGeometry(BoxLeft, top, BoxWidth, BoxHeight);
            top += BoxStep;
        }
    }
}

// Finds a box by its object name, so valueBoxes() may name only Edit1 to Edit12; for another name
// the result is nullptr, which the callers do not expect.
QLineEdit* Tsubtraction::boxNamed(const char* name) const {
    for (QLineEdit* box : m_boxes)
        if (box->objectName() == name) return box;
    return nullptr;
}

SubtractionKind Tsubtraction::kind() const {
    // An index of -1, when nothing is chosen, counts as the first kind.
    return SubtractionKinds.at(static_cast<std::size_t>(std::max(0, ComboBox2->currentIndex())));
}

QStringList Tsubtraction::valueTexts() const {
    QStringList texts;
    for (const ValueBox& value : valueBoxes(kind())) texts << boxNamed(value.name)->text();
    return texts;
}

void Tsubtraction::ComboBox2Change() {
    // Hiding all of them first means the previous kind need not be known.
    for (QLineEdit* box : m_boxes) box->hide();
    for (const ValueBox& value : valueBoxes(kind())) boxNamed(value.name)->show();
}

void Tsubtraction::OKBtnClick() {
    emit subtractRequested(kind(), valueTexts());
    accept();
}

} // namespace ferinax::ui
