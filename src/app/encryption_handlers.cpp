// Encrypting the open text into Base64 lines and back, keyed by the cues shown, and the About
// text deciphered at start.

#include "velmoran_main_form.h"
#include "memo_text.h"

#include "about_text.h"
#include "text_cipher.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace velmoran {

// Serpent is the answer whenever neither of the other two buttons is checked.
TextMethod TVelmoranMainForm::ChosenTextMethod() const
{
    if (ChooseRijndael->isChecked())
        return TextMethod::Rijndael;
    if (ChooseTwoFish->isChecked())
        return TextMethod::Twofish;
    return TextMethod::Serpent;
}

// The password is calculated first so that PasswordKey follows the cues as they stand now. A
// refusal is shown and leaves the encrypted text as it was.
void TVelmoranMainForm::EncryptButtonClick()
{
    CalculatePassword();
    const TextEncryption encrypted = EncryptText(ChosenTextMethod(), PasswordKey, MemoBytes(OpenText));
    if (!encrypted.refusal.empty()) {
        ShowMessage(QString::fromStdString(encrypted.refusal));
        return;
    }
    SetMemoBytes(EncryptedText, encrypted.lines);
}

// Must use the same cues and method as the encryption. On any outcome but Decrypted the open text
// and the page shown stay as they are; on success the message comes before the switch to the open
// text.
void TVelmoranMainForm::DecryptButtonClick()
{
    CalculatePassword();
    const TextDecryption decryption = DecryptText(ChosenTextMethod(), PasswordKey, MemoBytes(EncryptedText));
    if (decryption.decrypted.outcome != DecryptOutcome::Decrypted) {
        ShowMessage(QString::fromStdString(decryption.message));
        return;
    }
    SetMemoBytes(OpenText, decryption.decrypted.text);
    ShowMessage(QString::fromStdString(decryption.message));
    MainNotebook->setCurrentWidget(OpenTextSheet);
}

// The namespace is spelled out because the plain name would find this method instead of the free
// function.
void TVelmoranMainForm::LoadAboutText() { SetMemoBytes(AboutMemo, velmoran::LoadAboutText()); }

} // namespace velmoran
