// Recomputing the password from the cues, and copying it to the clipboard.

#include "velmoran_main_form.h"
#include "regional_settings.h"
#include "secret_clipboard.h"
#include "widgets/date_time_calendar.h"
#include "widgets/digits_spin_edit.h"
#include "secret_text.h"

#include "cue_catalogue.h"
#include "cue_key_block.h"
#include "cue_settings.h"
#include "key_block.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QSpinBox>

namespace velmoran {

CueSettings TVelmoranMainForm::ShownCues() const
{
    CueSettings shown;
    shown.cues.reserve(cues_.size());
    for (const CueControl& cue : cues_) {
        if (!cue.spin)
            shown.cues.push_back(
                CueSetting::Checkbox(cue.control->name, cue.box ? cue.box->checkState() == Qt::Checked : cue.tick));
        else
            shown.cues.push_back(CueSetting::SpinEdit(cue.control->name, cue.spin->value(), {cue.spin->minimum(), cue.spin->maximum()},
                                                      cue.spin->text().toStdString()));
    }
    const QDateTime moment = Calendar->DateTime();
    const QDate d = moment.date();
    const QTime t = moment.time();
    shown.calendar = {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
    // The line edit keeps its own copy of the phrase; this one is wiped.
    shown.common_phrase = SecretUtf8(CommonPhrase->text());
    shown.caption = windowTitle().toStdString();
    return shown;
}

// Ticks first: each change fires its handler, as a click would, before the values that follow.
// A tick on a page not built yet has no box to fire one; the handler then runs once they are all
// set, showing what the last box's would have.
void TVelmoranMainForm::ShowCues(const CueSettings& cues)
{
    bool unbuilt_tick_changed = false;
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        CueControl& cue = cues_[i];
        const bool ticked = cues.cues[i].ticked;
        if (cue.box) {
            cue.box->setChecked(ticked);
        } else if (!cue.spin && cue.tick != ticked) {
            cue.tick = ticked;
            unbuilt_tick_changed = true;
        }
    }
    if (unbuilt_tick_changed)
        PasswdCheckboxChange();
    const CivilDateTime& m = cues.calendar;
    Calendar->SetDateTime({QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second, m.millisecond)});
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        if (QSpinBox* spin = cues_[i].spin) {
            spin->setRange(cues.cues[i].range.minimum, cues.cues[i].range.maximum);
            spin->setValue(cues.cues[i].value);
        }
    }
    if (SecretUtf8(CommonPhrase->text()) != cues.common_phrase)
        CommonPhrase->setText(QStringOfSecret(cues.common_phrase));
    setWindowTitle(QString::fromStdString(cues.caption));
}

QString TVelmoranMainForm::CalculatePassword()
{
    KeyBlockOfCues(ShownCues(), *StateList_, Regional().date_separator, PasswordKey);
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
