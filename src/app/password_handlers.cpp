// Recomputing the password from the cues, and copying it to the clipboard.

#include "velmoran_main_form.h"
#include "regional_settings.h"
#include "secret_clipboard.h"
#include "widgets/date_time_calendar.h"
#include "widgets/digits_spin_edit.h"
#include "secret_text.h"

#include "cue_catalogue.h"
#include "cue_key_block.h"
#include "key_block.h"

#include <QCheckBox>
#include <QLineEdit>

#include <optional>

namespace velmoran {
void TVelmoranMainForm::CollectCues()
{
    for (const Component& c : components_)
        if (c.tag == kCueTag)
            cues_.push_back({c.name.toStdString(), qobject_cast<QCheckBox*>(c.object), qobject_cast<QSpinBox*>(c.object)});
}

std::vector<CueSnapshot> TVelmoranMainForm::CueSnapshots() const
{
    std::vector<CueSnapshot> snapshots;
    snapshots.reserve(cues_.size());
    for (const CueControl& cue : cues_) {
        if (cue.box)
            snapshots.push_back({cue.name, CueKind::Checkbox, cue.box->checkState() == Qt::Checked, {}});
        else
            snapshots.push_back({cue.name, CueKind::SpinEdit, false, cue.spin->text().toStdString()});
    }
    return snapshots;
}

QString TVelmoranMainForm::CalculatePassword()
{
    const SecretString phrase = SecretUtf8(CommonPhrase->text());
    std::optional<CalendarDate> date;
    if (UseCalendar->isChecked()) {
        const QDate shown = Calendar->DateTime().date();
        date = CalendarDate{shown.year(), shown.month(), shown.day()};
    }
    KeyBlockOfCues(phrase, date, CueSnapshots(), *StateList_, Regional().date_separator, PasswordKey);
    PasswdHexEdit->setText(QStringOfSecret(HexView(PasswordKey)));
    return QStringOfSecret(PasswordFromKey(PasswordKey));
}

void TVelmoranMainForm::ShowPassword() { PasswdEdit->setText(CalculatePassword()); }

void TVelmoranMainForm::CommonPhraseChange() { ShowPassword(); }

void TVelmoranMainForm::CopyPasswordToClipboardClick()
{
    ShowPassword();
    PasswdEdit->selectAll();
    secret_clipboard_->Copy(PasswdEdit->selectedText());
}

void TVelmoranMainForm::SetClipboardClearDelay(std::chrono::milliseconds delay)
{
    secret_clipboard_->SetClearDelay(delay);
}

} // namespace velmoran
