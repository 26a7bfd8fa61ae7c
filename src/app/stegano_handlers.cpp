// Hiding a message in the opened picture and finding it again.

#include "velmoran_main_form.h"
#include "call_on_thread.h"
#include "memo_text.h"
#include "picture_work.h"
#include "regional_settings.h"
#include "widgets/picture_view.h"

#include "hiding_key.h"
#include "picture_jobs.h"
#include "stego_messages.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace velmoran {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

void TVelmoranMainForm::ChooseStegoKey(StegoKeyBlock& key)
{
    ChooseHidingKey(
        UsePasswordCheckBox->isChecked(),
        [this](StegoKeyBlock& password_key) {
            CalculatePassword();
            password_key = PasswordKey;
        },
        fallback_key_phrase_, key);
}

StegoMethod TVelmoranMainForm::ChosenStegoMethod() const
{
    return SteganoAlgorithmIndex() == 0 ? StegoMethod::Naive : StegoMethod::RandomX;
}

BitChange TVelmoranMainForm::ChosenBitChange() const
{
    return PlusMinusOneCheckBox->isChecked() ? BitChange::PlusMinusOne : BitChange::Flip;
}

void TVelmoranMainForm::SteganoInsertClick()
{
    if (PictureWorkRunning())
        return;
    auto hiding = std::make_shared<MessageHidingJob>();
    const bool encrypted = UseEncryptedTextCheckBox->isChecked();
    hiding->TakeMessage(MemoBytes(encrypted ? EncryptedText : OpenText), encrypted);
    hiding->picture = OpenImage->Picture();
    hiding->method = ChosenStegoMethod();
    hiding->change = ChosenBitChange();
    hiding->decimal_separator = Regional().decimal_separator;
    ChooseStegoKey(hiding->key);
    // The message goes into a copy of the picture, so that a cancelled Insert leaves the picture
    // as it was; the picture, its copy and the view are never held at once: the view goes while
    // the work runs, and the work draws the new one once the copy is the picture shown.
    if (WorkBitmap)
        hiding->planes = ChosenPlanes();
    hiding->before_drawing = [this](const QImage& hidden, WorkProgress& progress) {
        CallOnThreadOf(*this, [this, hidden] {
            // A call that comes after the work was stopped changes nothing.
            if (PictureWorkRunning() && !picture_work_->Progress()->Cancelled())
                OpenImage->SetPicture(hidden);
        }, progress);
    };
    LetGoOfWorkBitmapUntilWorkEnds();
    StartPictureWork([hiding](WorkProgress& progress) { hiding->Run(progress); },
                     [this, hiding] {
                         if (hiding->outcome.picture) {
                             OpenImage->SetPicture(*hiding->outcome.picture);
                             ShowDetectability(hiding->estimate);
                             if (!hiding->view.isNull())
                                 ShowWorkBitmap(hiding->view);
                         }
                         ShowMessage(Text(hiding->outcome.report));
                     });
}

void TVelmoranMainForm::SteganoExtractButtonClick()
{
    if (PictureWorkRunning())
        return;
    ExtractAndShow(false);
}

void TVelmoranMainForm::ExtractAndShow(bool silent)
{
    const QImage& picture = OpenImage->Picture();
    if (picture.width() == 0 || picture.height() == 0) {
        if (!silent)
            ShowMessage(Text(kLoadImageFirstMessage));
        return;
    }
    auto search = std::make_shared<MessageSearchJob>();
    search->picture = picture;
    ChooseStegoKey(search->key);
    // A stopped search shows nothing at all: the user asked for no answer.
    StartPictureWork([search](WorkProgress& progress) { search->Run(progress); },
                     [this, search, silent] { ShowFoundMessage(search->found, silent); });
}

void TVelmoranMainForm::ShowFoundMessage(const std::optional<FoundMessage>& found, bool silent)
{
    if (!found) {
        if (!silent)
            ShowMessage(Text(kNoMessageFoundMessage));
        return;
    }
    ShowMessage(Text(FoundMessageReport(*found, Regional().decimal_separator)));
    if (found->message.kind == MessageKind::Encrypted) {
        SetMemoBytes(EncryptedText, ShownFoundMessage(*found));
        MainNotebook->setCurrentWidget(EncryptionSheet);
    } else if (found->message.kind == MessageKind::Plaintext) {
        SetMemoBytes(OpenText, ShownFoundMessage(*found));
        MainNotebook->setCurrentWidget(OpenTextSheet);
    }
}

} // namespace velmoran
