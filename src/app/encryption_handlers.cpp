// Encrypting the open text into Base64 lines and back, keyed by the cues shown, and the About
// text deciphered at start.

#include "velmoran_main_form.h"
#include "cipher_component.h"
#include "memo_text.h"

#include "about_text.h"
#include "block_filling.h"
#include "text_encryption.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace velmoran {
namespace {

// The window keeps its cipher components for its whole life; a key stays in one only while a
// click of Encrypt or Decrypt uses it.
class KeyedForOneUse {
public:
    KeyedForOneUse(TBlockCipher128& cipher, const std::uint8_t* key) : cipher_(cipher)
    {
        cipher_.Init(key, kTextKeyBits);
    }
    ~KeyedForOneUse() { cipher_.Wipe(); }
    KeyedForOneUse(const KeyedForOneUse&) = delete;
    KeyedForOneUse& operator=(const KeyedForOneUse&) = delete;

private:
    TBlockCipher128& cipher_;
};

} // namespace

TBlockCipher128& TVelmoranMainForm::ChosenCipher() const
{
    if (ChooseRijndael->isChecked())
        return RijndaelCipher->Cipher();
    if (ChooseTwoFish->isChecked())
        return TwofishCipher->Cipher();
    return SerpentCipher->Cipher();
}

void TVelmoranMainForm::EncryptButtonClick()
{
    CalculatePassword();
    const SecretString plaintext = MemoBytes(OpenText);
    if (plaintext.empty()) {
        ShowMessage(QString::fromUtf8(kPlaintextEmptyMessage.data(), kPlaintextEmptyMessage.size()));
        return;
    }
    TBlockCipher128& cipher = ChosenCipher();
    const KeyedForOneUse keyed(cipher, PasswordKey.data());
    SystemRandomFilling filling;
    SetMemoBytes(EncryptedText, EncryptToText(cipher, plaintext, filling));
}

void TVelmoranMainForm::DecryptButtonClick()
{
    CalculatePassword();
    TBlockCipher128& cipher = ChosenCipher();
    const DecryptedText decrypted = [&] {
        const KeyedForOneUse keyed(cipher, PasswordKey.data());
        return DecryptFromText(cipher, MemoBytes(EncryptedText));
    }();
    if (decrypted.outcome != DecryptOutcome::Decrypted) {
        ShowMessage(QString::fromStdString(std::string(FailureMessage(decrypted.outcome))));
        return;
    }
    SetMemoBytes(OpenText, decrypted.text);
    ShowMessage(QString::fromStdString(DecryptedLengthMessage(decrypted.text.size())));
    MainNotebook->setCurrentWidget(OpenTextSheet);
}

void TVelmoranMainForm::LoadAboutText() { SetMemoBytes(AboutMemo, velmoran::LoadAboutText()); }

} // namespace velmoran
