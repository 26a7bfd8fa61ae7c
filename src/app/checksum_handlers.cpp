// The page checksums and the three value cues: temperature, count and calendar date.

#include "velmoran_main_form.h"
#include "widgets/digits_spin_edit.h"

#include "page_checksum.h"
#include "spin_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace velmoran {

void TVelmoranMainForm::PasswordPageChecksumCalculate(QWidget* page, int index)
{
    std::vector<int> ticked;
    for (const Component& c : components_) {
        auto* box = qobject_cast<QCheckBox*>(c.object);
        if (box && c.parent == page && box->checkState() == Qt::Checked)
            ticked.push_back(c.tab);
    }
    const std::int32_t sum = PageChecksum(ticked);
    if (index < 0 || index >= static_cast<int>(ChecksumEdits.size()))
        return;
    if (QLineEdit* field = ChecksumEdits[static_cast<std::size_t>(index)])
        field->setText(QString::fromStdString(ChecksumText(sum)));
}

// A tick updates only the checksum of the page shown, but applying a state ticks and unticks
// boxes of every page, and the user then compares all six with a note.
void TVelmoranMainForm::ShowAllPageChecksums()
{
    for (int index = 0; index < PasswordNotebook->count(); ++index)
        PasswordPageChecksumCalculate(PasswordNotebook->widget(index), index);
}

void TVelmoranMainForm::PasswdCheckboxChange()
{
    // The page shown, not the page of the checkbox: applying a state ticks boxes of every page.
    PasswordPageChecksumCalculate(PasswordNotebook->currentWidget(), PasswordNotebook->currentIndex());
    ShowPassword();
}

void TVelmoranMainForm::FahrenheitChange()
{
    const bool fahrenheit = Fahrenheit->isChecked();
    const SpinSetting setting = TemperatureOnScale(Temperature->value(), fahrenheit);
    TempScale->setText(fahrenheit ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C"));
    Temperature->setMinimum(setting.range.minimum);
    Temperature->setMaximum(setting.range.maximum);
    Temperature->setValue(setting.value);
    PasswdCheckboxChange();
    ShowPassword();
}

void TVelmoranMainForm::TemperatureChange() { ShowPassword(); }

void TVelmoranMainForm::HowManyChange() { ShowPassword(); }

void TVelmoranMainForm::CalendarChange() { ShowPassword(); }

} // namespace velmoran
