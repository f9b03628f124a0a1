#include "ui/ModelLibraryWindow.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/LibraryModels.h"
#include "ui/Addresses.h"
#include "ui/ModelPicture.h"
#include "ui/Prompts.h"

namespace ferinax::ui {

namespace {

// The pictures show the board at this size: small enough for three columns of circuits, large
// enough to read every element's name.
constexpr double PictureScale = 0.72;

} // namespace

TModelLibrary::TModelLibrary(QWidget* owner, Prompts& prompts)
    : QDialog(owner), m_prompts(prompts), m_choices(new QButtonGroup(this)) {
    setWindowTitle("Library of Models");
    setModal(true);

    BitBtn1 = new QPushButton("Send to EC panel", this);
    QFont bold = BitBtn1->font();
    bold.setBold(true);
    BitBtn1->setFont(bold);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton("Cancel", this);
    Button1 = new QPushButton("Online EC collection", this);
    connect(BitBtn1, &QPushButton::clicked, this, &TModelLibrary::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this,
            [this] { m_prompts.openAddress(CircuitCollectionAddress); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildModels());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    radioButton(1)->setChecked(true);
}

QWidget* TModelLibrary::buildModels() {
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    auto* columns = new QHBoxLayout(box);
    for (int column = 0; column < 3; ++column) {
        if (column > 0) {
            auto* line = new QFrame(box);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            columns->addWidget(line);
        }
        columns->addWidget(buildColumn(column));
    }
    return box;
}

QWidget* TModelLibrary::buildColumn(int column) {
    auto* widget = new QWidget;
    auto* rows = new QVBoxLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int number : core::LibraryColumns[static_cast<std::size_t>(column)]) {
        if (number == 0) continue;
        const core::LibraryModel& model = core::libraryModel(number);
        auto* picture = new ModelPicture(model.CircuitCode, PictureScale, widget);
        picture->setObjectName(QString("Image%1").arg(model.picture));
        auto* choice = new QRadioButton(widget);
        choice->setObjectName(QString("RadioButton%1").arg(number));
        choice->setToolTip(QString("Model %1").arg(number));
        m_choices->addButton(choice, number);
        connect(picture, &ModelPicture::clicked, choice, [choice] { choice->setChecked(true); });
        auto* row = new QHBoxLayout;
        row->addWidget(picture);
        row->addStretch();
        row->addWidget(choice);
        rows->addLayout(row);
        m_pictures[number - 1] = picture;
        m_radioButtons[number - 1] = choice;
    }
    rows->addStretch();
    return widget;
}

int TModelLibrary::selectedModel() const {
    return m_choices->checkedId();
}

void TModelLibrary::BitBtn1Click() {
    emit sendToBoard(core::libraryModel(selectedModel()).CircuitCode);
    accept();
}

} // namespace ferinax::ui
