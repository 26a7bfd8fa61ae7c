// The page checksums and the three value cues: temperature, count and calendar date.

#include "velmoran_main_form.h"
#include "widgets/digits_spin_edit.h"

#include "cue_catalogue.h"
#include "spin_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace velmoran {

void TVelmoranMainForm::ShowPageChecksum(const CueSettings& cues, int page)
{
    if (page < 0 || page >= kCuePageCount)
        return;
    const auto index = static_cast<std::size_t>(page);
    ChecksumTexts[index] = QString::fromStdString(PageChecksumText(cues, page));
    if (QLineEdit* field = ChecksumEdits[index])
        field->setText(ChecksumTexts[index]);
}

// A tick updates only the checksum of the page shown, but applying a state ticks and unticks
// boxes of every page, and the user then compares all six with a note.
void TVelmoranMainForm::ShowAllPageChecksums()
{
    const CueSettings cues = ShownCues();
    for (int page = 0; page < kCuePageCount; ++page)
        ShowPageChecksum(cues, page);
}

void TVelmoranMainForm::PasswdCheckboxChange()
{
    // The page shown, not the page of the checkbox: applying a state ticks boxes of every page.
    ShowPageChecksum(ShownCues(), PasswordNotebook->currentIndex());
    ShowPassword();
}

void TVelmoranMainForm::FahrenheitChange()
{
    const bool fahrenheit = Fahrenheit->isChecked();
    const SpinSetting setting = TemperatureOnScale(Temperature->value(), fahrenheit);
    ShowTemperatureScale();
    Temperature->setMinimum(setting.range.minimum);
    Temperature->setMaximum(setting.range.maximum);
    Temperature->setValue(setting.value);
    PasswdCheckboxChange();
    ShowPassword();
}

void TVelmoranMainForm::ShowTemperatureScale()
{
    TempScale->setText(Fahrenheit->isChecked() ? QStringLiteral("\u00b0F") : QStringLiteral("\u00b0C"));
}

void TVelmoranMainForm::TemperatureChange() { ShowPassword(); }

void TVelmoranMainForm::HowManyChange() { ShowPassword(); }

void TVelmoranMainForm::CalendarChange() { ShowPassword(); }

} // namespace velmoran
