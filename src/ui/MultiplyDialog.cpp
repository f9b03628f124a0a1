#include "ui/MultiplyDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ferinax::ui {

TOKBottomDlg::TOKBottomDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("TOKBottomDlg");
    setWindowTitle("Normalize by surface area");
    setModal(true);
    setFixedSize(272, 124);

    Label1 = new QLabel("Multiply ReZ and -ImZ by:", this);
    Label1->setGeometry(18, 18, 236, 18);
    Edit1 = new QLineEdit("1", this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(18, 40, 236, 24);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setGeometry(54, 82, 80, 26);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(146, 82, 80, 26);
    CancelBtn->setAutoDefault(false);

    connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOKBottomDlg::CancelBtnClick);
}

void TOKBottomDlg::OKBtnClick() {
    emit multiplyRequested(Edit1->text());
    accept();
}

void TOKBottomDlg::CancelBtnClick() {
    reject();
}

} // namespace ferinax::ui
