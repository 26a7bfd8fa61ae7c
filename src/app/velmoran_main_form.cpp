#include "velmoran_main_form.h"
#include "widgets/date_time_calendar.h"

#include "secure_wipe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace velmoran {

TVelmoranMainForm::TVelmoranMainForm(QWidget* parent)
    : QWidget(parent), anchors_(new Anchors(this))
{
    BuildWindow();
    SetAccessibleNames();
    WireEvents();
    FormCreate();
}

TVelmoranMainForm::~TVelmoranMainForm()
{
    FormDestroy();
    SecureWipe(PasswordKey.data(), PasswordKey.size());
}

void TVelmoranMainForm::FormCreate()
{
    Calendar->SetDateTime(QDateTime::currentDateTime());
    CodesMemo->setReadOnly(true);
    for (const Component& c : components_)
        if (c.kind == ComponentKind::Edit && c.tag >= 1000 && c.tag <= 1009)
            ChecksumEdits[static_cast<std::size_t>(c.tag - 1000)] = qobject_cast<QLineEdit*>(c.object);
}

void TVelmoranMainForm::FormDestroy() {}

void TVelmoranMainForm::WireEvents()
{
    connect(MainNotebook, &QTabWidget::currentChanged, this, &TVelmoranMainForm::MainNotebookChange);
    connect(PasswordNotebook, &QTabWidget::currentChanged, this, &TVelmoranMainForm::PasswordNotebookChange);
    connect(SteganoAlgorithmButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            SteganoAlgorithmSelectionClick();
    });
}

void TVelmoranMainForm::MainNotebookChange()
{
    QWidget* shown = MainNotebook->currentWidget();
    if (shown == EncryptionSheet)
        EncryptButton->setFocus();
    else if (shown == OpenTextSheet)
        OpenText->setFocus();
    else if (shown == PasswordSheet)
        CommonPhrase->setFocus();
}

void TVelmoranMainForm::PasswordNotebookChange()
{
    CommonPhrase->setFocus();
}

int TVelmoranMainForm::SteganoAlgorithmIndex() const { return SteganoAlgorithmButtons->checkedId(); }

void TVelmoranMainForm::SetSteganoAlgorithmIndex(int index)
{
    SteganoAlgorithmButtons->button(index)->setChecked(true);
}

void TVelmoranMainForm::SteganoAlgorithmSelectionClick()
{
    if (SteganoAlgorithmIndex() == 0) {
        UsePasswordCheckBox->setChecked(false);
        UsePasswordCheckBox->setEnabled(false);
    } else {
        UsePasswordCheckBox->setEnabled(true);
    }
}

void TVelmoranMainForm::ShowMessage(const QString& text) { present_message_(this, text); }

} // namespace velmoran
