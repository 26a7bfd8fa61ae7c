// The state text: built at start and by "Default state", captured when the Settings page is
// shown, applied to the cues, and saved, loaded, exported and imported by the user.

#include "velmoran_main_form.h"
#include "lazy_file_dialog.h"
#include "regional_settings.h"
#include "secret_clipboard.h"
#include "secret_text.h"
#include "state_file.h"
#include "state_problems.h"
#include "widgets/date_time_calendar.h"
#include "widgets/digits_spin_edit.h"

#include "cue_catalogue.h"
#include "date_time_number.h"
#include "file_path.h"
#include "spin_text.h"
#include "state_text.h"
#include "state_text_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>

#include <optional>

namespace velmoran {
namespace {

double ToDateTimeNumber(const QDateTime& moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    return EncodeDateTimeNumber({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

QDateTime FromDateTimeNumber(double number)
{
    const CivilDateTime m = DecodeDateTimeNumber(number);
    return {QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second, m.millisecond)};
}

// A spin edit given a state text's value. A number within the range a fresh window gives the cue
// is shown as it is, even where a switch of scale has narrowed the control's range; anything
// else is clamped or, not being a number, leaves the control as it is. Returns what could not be
// restored, naming the saved and the shown value.
std::optional<QString> RestoreSpinValue(QSpinBox* spin, std::string_view name, std::string_view text,
                                        SpinRange design)
{
    const std::optional<std::int64_t> number = SpinTextNumber(text);
    if (number) {
        const SpinSetting setting = SpinSettingFor(*number, {spin->minimum(), spin->maximum()}, design);
        spin->setRange(setting.range.minimum, setting.range.maximum);
        spin->setValue(setting.value);
        if (spin->value() == *number)
            return std::nullopt;
    }
    // Enough of the value to recognise it, should it be a stray text.
    constexpr qsizetype kShownValueLength = 40;
    QString saved = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (saved.size() > kShownValueLength)
        saved = saved.left(kShownValueLength) + QStringLiteral("...");
    return QStringLiteral("%1: the state holds %2, the window shows %3")
        .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), saved, spin->text());
}

// Why a state text from a file or the clipboard would not give back the password it was saved
// with, as a question; nothing when it is complete and every value can be applied.
std::optional<QString> QuestionAboutProblems(const StateList& state)
{
    const RegionalSettings& regional = Regional();
    const StateProblems problems = FindStateProblems(state, regional.decimal_separator, regional.thousands_separator);
    if (problems.None())
        return std::nullopt;
    QString question = QStringLiteral("This state text is not as Velmoran saves it, so the password may differ "
                                      "from the one it was saved with:");
    for (const std::string& description : problems.Descriptions())
        question += QStringLiteral("\r\n- ") + QString::fromStdString(description);
    return question + QStringLiteral("\r\n\r\nApply it anyway?");
}

} // namespace

// The memo keeps a copy of the text, phrase and codes included, as the Settings page shows them.
void TVelmoranMainForm::ShowStateText() { CodesMemo->setPlainText(QStringOfSecret(StateList_->Text())); }

void TVelmoranMainForm::CaptureState()
{
    std::optional<std::string> calendar;
    if (UseCalendar->isChecked())
        calendar = FormatDateTimeNumber(ToDateTimeNumber(Calendar->DateTime()), Regional().decimal_separator);
    velmoran::CaptureState(*StateList_, CueSnapshots(), calendar, SecretUtf8(CommonPhrase->text()),
                           windowTitle().toStdString());
}

void TVelmoranMainForm::BuildDefaultState() { velmoran::BuildDefaultState(*StateList_, CueSnapshots()); }

bool TVelmoranMainForm::ApplyState()
{
    const StateList& state = *StateList_;
    for (const Component& c : components_)
        if (auto* box = qobject_cast<QCheckBox*>(c.object); box && c.tag == kCueTag)
            box->setChecked(IsTicked(state, c.name.toStdString()));

    if (UseCalendar->isChecked()) {
        try {
            const RegionalSettings& regional = Regional();
            const double number = ParseDateTimeNumber(state.Lookup(kCalendarKey), regional.decimal_separator,
                                                      regional.thousands_separator);
            Calendar->SetDateTime(FromDateTimeNumber(CheckCalendarRange(number, regional.decimal_separator)));
        } catch (const std::runtime_error& error) {
            ShowMessage(QString::fromStdString(error.what()));
            return false;
        }
    }
    QStringList unrestored;
    const auto restore = [&](QSpinBox* spin, std::string_view name) {
        if (const SecretString value = SpinEditValue(state, name); !value.empty())
            if (std::optional<QString> note = RestoreSpinValue(spin, name, value, DesignRange(name, Fahrenheit->isChecked())))
                unrestored << *note;
    };
    restore(Temperature, kTemperatureCue);
    restore(HowMany, kHowManyCue);
    if (const SecretString phrase = state.Lookup(kCommonPhraseKey); !phrase.empty())
        CommonPhrase->setText(QStringOfSecret(phrase));
    if (const SecretString caption = state.Lookup(kProgramCaptionKey); !caption.empty())
        setWindowTitle(QStringOfSecret(caption));
    if (!unrestored.isEmpty())
        ShowMessage(QStringLiteral("These cues could not be restored:\r\n") + unrestored.join(QStringLiteral("\r\n")));
    return true;
}

void TVelmoranMainForm::DefaultStateButtonClick()
{
    BuildDefaultState();
    ShowStateText();
    ApplyState();
    ShowAllPageChecksums();
}

// A state text from a file or the clipboard: refused with a message unless it can be one; one
// that is incomplete or holds values that cannot be applied as written is applied only when the
// user says so. Then it is shown and applied.
void TVelmoranMainForm::TakeStateText(std::string_view bytes)
{
    const std::string_view text = WithoutByteOrderMark(bytes);
    if (const std::optional<std::string> refusal = ValidateStateText(text)) {
        ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    StateList taken;
    taken.SetText(text);
    if (const std::optional<QString> question = QuestionAboutProblems(taken); question && !confirm_(this, *question))
        return;
    *StateList_ = std::move(taken);
    ShowStateText();
    ApplyState();
    ShowAllPageChecksums();
}

void TVelmoranMainForm::ExportStateButtonClick()
{
    CaptureState();
    ShowStateText();
    // The text holds the common phrase.
    secret_clipboard_->Copy(QStringOfSecret(StateList_->Text()));
}

void TVelmoranMainForm::ImportStateClick()
{
    // The clipboard's own copy is beyond reach; the one made here is wiped.
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        ShowMessage(QStringLiteral("The clipboard holds no text to import."));
        return;
    }
    const SecretString bytes = SecretUtf8(text);
    WipeQString(text);
    TakeStateText(bytes);
}

void TVelmoranMainForm::SaveStateButtonClick()
{
    CaptureState();
    ShowStateText();
    const QString path = ChooseFile(components_.Get<LazyFileDialog>(QStringLiteral("SaveStateDialog"))->Dialog(), QString());
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = WriteStateFile(path, StateList_->Text()))
        ShowMessage(*error);
}

void TVelmoranMainForm::LoadStateButtonClick()
{
    const QString path = ChooseFile(components_.Get<LazyFileDialog>(QStringLiteral("OpenStateDialog"))->Dialog(), QString());
    if (path.isEmpty())
        return;
    const StateFileRead read = ReadStateFile(LocalPath(path));
    if (!read.error.isEmpty()) {
        ShowMessage(read.error);
        return;
    }
    TakeStateText(read.bytes);
}

} // namespace velmoran
