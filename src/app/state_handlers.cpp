// The state text: built at start and by "Default state", captured when the Settings page is
// shown, applied to the cues, and saved, loaded, exported and imported by the user.

#include "velmoran_main_form.h"
#include "lazy_file_dialog.h"
#include "regional_settings.h"
#include "secret_clipboard.h"
#include "secret_text.h"

#include "file_path.h"
#include "state_file.h"
#include "state_messages.h"
#include "state_rules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <optional>

namespace velmoran {

// The memo keeps a copy of the text, phrase and codes included, as the Settings page shows them.
void TVelmoranMainForm::ShowStateText() { CodesMemo->setPlainText(QStringOfSecret(StateList_->Text())); }

void TVelmoranMainForm::CaptureState() { velmoran::CaptureState(*StateList_, ShownCues(), Regional().decimal_separator); }

void TVelmoranMainForm::BuildDefaultState() { *StateList_ = DefaultState(ShownCues()); }

bool TVelmoranMainForm::ApplyState()
{
    const RegionalSettings& regional = Regional();
    const AppliedState applied =
        velmoran::ApplyState(*StateList_, ShownCues(), regional.decimal_separator, regional.thousands_separator);
    ShowCues(applied.cues);
    if (applied.failure) {
        ShowMessage(QString::fromStdString(*applied.failure));
        return false;
    }
    if (!applied.unrestored.empty())
        ShowMessage(QString::fromStdString(UnrestoredCuesMessage(applied.unrestored)));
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
    const RegionalSettings& regional = Regional();
    LoadedStateText loaded = LoadStateText(bytes, regional.decimal_separator, regional.thousands_separator);
    if (loaded.refusal) {
        ShowMessage(QString::fromStdString(*loaded.refusal));
        return;
    }
    if (!loaded.problems.None() && !confirm_(this, QString::fromStdString(StateProblemsQuestion(loaded.problems))))
        return;
    *StateList_ = std::move(loaded.state);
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
        ShowMessage(QString::fromStdString(std::string(kEmptyClipboardMessage)));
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
