// Hiding a message in the opened picture and finding it again.

#include "velmoran_main_form.h"
#include "picture_detectability.h"
#include "picture_stage.h"
#include "memo_text.h"
#include "regional_settings.h"
#include "widgets/picture_view.h"

#include "encrypted_message.h"
#include "hiding_key.h"
#include "message_hiding.h"
#include "message_search.h"
#include "secure_wipe.h"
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
    struct Hiding {
        SecretString message;
        StegoKeyBlock key{};
        HideOutcome outcome;
        std::optional<DetectabilityEstimate> estimate;
        ~Hiding() { SecureWipe(key.data(), key.size()); }
    };
    auto hiding = std::make_shared<Hiding>();
    std::uint8_t kind = MessageKind::Plaintext;
    if (UseEncryptedTextCheckBox->isChecked()) {
        kind = MessageKind::Encrypted;
        // The page's text is decoded leniently: whatever is not Base64 is skipped.
        hiding->message = DecodeEncryptedMessage(MemoBytes(EncryptedText)).bytes;
    } else {
        hiding->message = MemoBytes(OpenText);
    }
    ChooseStegoKey(hiding->key);
    StartPictureWork(
        [hiding, picture = OpenImage->Picture(), kind, method = ChosenStegoMethod(), change = ChosenBitChange(),
         separator = Regional().decimal_separator](WorkProgress& progress) {
            progress.BeginStage(static_cast<int>(PictureStage::HidingMessage));
            hiding->outcome =
                HideMessage(picture, hiding->message, kind, method, change, hiding->key, separator, progress);
            if (hiding->outcome.picture)
                hiding->estimate = EstimateUnlessStopped(*hiding->outcome.picture, progress);
        },
        [this, hiding] {
            if (hiding->outcome.picture) {
                OpenImage->SetPicture(*hiding->outcome.picture);
                ShowDetectability(hiding->estimate);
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
    struct Search {
        StegoKeyBlock key{};
        std::optional<FoundMessage> found;
        ~Search()
        {
            SecureWipe(key.data(), key.size());
            if (found)
                SecureWipe(found->message.bytes.data(), found->message.bytes.size());
        }
    };
    auto search = std::make_shared<Search>();
    ChooseStegoKey(search->key);
    // A stopped search shows nothing at all: the user asked for no answer.
    StartPictureWork(
        [search, picture](WorkProgress& progress) {
            progress.BeginStage(static_cast<int>(PictureStage::LookingForMessage));
            search->found = SearchForMessage(picture, search->key, progress);
        },
        [this, search, silent] { ShowFoundMessage(search->found, silent); });
}

void TVelmoranMainForm::ShowFoundMessage(const std::optional<FoundMessage>& found, bool silent)
{
    if (!found) {
        if (!silent)
            ShowMessage(Text(kNoMessageFoundMessage));
        return;
    }
    const SecretBytes& bytes = found->message.bytes;
    ShowMessage(Text(FoundMessageReport(*found, Regional().decimal_separator)));
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (found->message.kind == MessageKind::Encrypted) {
        SetMemoBytes(EncryptedText, PresentedEncryptedMessage(text));
        MainNotebook->setCurrentWidget(EncryptionSheet);
    } else if (found->message.kind == MessageKind::Plaintext) {
        SetMemoBytes(OpenText, text);
        MainNotebook->setCurrentWidget(OpenTextSheet);
    }
}

} // namespace velmoran
