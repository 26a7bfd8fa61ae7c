// Hiding a message in the opened picture and finding it again.

#include "velmoran_main_form.h"
#include "busy_cursor.h"
#include "memo_text.h"
#include "regional_settings.h"
#include "widgets/picture_view.h"
#include "wipe_on_exit.h"

#include "base64.h"
#include "key_block.h"
#include "message_hiding.h"
#include "message_search.h"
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
    if (UsePasswordCheckBox->isChecked()) {
        CalculatePassword();
        key = PasswordKey;
    } else {
        HashPhraseToKey(fallback_key_phrase_, key);
    }
}

StegoMethod TVelmoranMainForm::ChosenStegoMethod() const
{
    return SteganoAlgorithmIndex() == 0 ? StegoMethod::Naive : StegoMethod::RandomX;
}

void TVelmoranMainForm::SteganoInsertClick()
{
    std::string message;
    WipeOnExit wipe_message(message);
    std::uint8_t kind = MessageKind::Plaintext;
    if (UseEncryptedTextCheckBox->isChecked()) {
        kind = MessageKind::Encrypted;
        message = DecodeBase64(MemoBytes(EncryptedText));
    } else {
        message = MemoBytes(OpenText);
    }
    StegoKeyBlock key{};
    WipeOnExit wipe_key(key);
    ChooseStegoKey(key);

    std::optional<BusyCursor> busy(std::in_place);
    HideOutcome outcome = HideMessage(OpenImage->Picture(), message, kind, ChosenStegoMethod(), key,
                                      Regional().decimal_separator);
    if (outcome.picture)
        OpenImage->SetPicture(*outcome.picture);
    busy.reset();
    ShowMessage(Text(outcome.report));
}

void TVelmoranMainForm::SteganoExtractButtonClick() { ExtractAndShow(false); }

void TVelmoranMainForm::ExtractAndShow(bool silent)
{
    const QImage& picture = OpenImage->Picture();
    if (picture.width() == 0 || picture.height() == 0) {
        if (!silent)
            ShowMessage(Text(kLoadImageFirstMessage));
        return;
    }
    StegoKeyBlock random_x_key{};
    WipeOnExit wipe_key(random_x_key);
    ChooseStegoKey(random_x_key);
    std::optional<FoundMessage> found;
    {
        BusyCursor busy;
        found = SearchForMessage(picture, random_x_key);
    }
    if (!found) {
        if (!silent)
            ShowMessage(Text(kNoMessageFoundMessage));
        return;
    }
    std::vector<std::uint8_t>& bytes = found->message.bytes;
    WipeOnExit wipe_found(bytes);
    ShowMessage(Text(FoundMessageReport(*found, Regional().decimal_separator)));
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (found->message.kind == MessageKind::Encrypted) {
        SetMemoBytes(EncryptedText, WrapLines(EncodeBase64(text), 80));
        MainNotebook->setCurrentWidget(EncryptionSheet);
    } else if (found->message.kind == MessageKind::Plaintext) {
        SetMemoBytes(OpenText, text);
        MainNotebook->setCurrentWidget(OpenTextSheet);
    }
}

} // namespace velmoran
