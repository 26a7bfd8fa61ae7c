// Encrypt and Decrypt on the Encryption page, and the About page, through the window's own
// controls offscreen.

#include "form_fixture.h"
#include "memo_text.h"

#include "base64.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTabWidget>

#include <nettle/aes.h>

namespace {

// Held in one place because the damage test and the random-text test both compare the whole
// message, so a change of wording in the window needs one change here.
const QString kNotValid = QStringLiteral("Decrypted message does not seem to be valid.");
const QString kWrongSize = QStringLiteral("Wrong size of encrypted message.");

// Works the page through the same memos and buttons a user has. Results are read back from the
// widgets, and refusals from the inherited messages list.
struct EncryptionForm : ShownForm {
    // Gives back whatever the encrypted memo shows after the click. When the window refuses the
    // text, that is the memo's earlier content, which the control character test relies on.
    QString Encrypt(const QString& plain) const
    {
        form->Control<QPlainTextEdit>("OpenText")->setPlainText(plain);
        QTest::mouseClick(form->Control<QPushButton>("EncryptButton"), Qt::LeftButton);
        return form->Control<QPlainTextEdit>("EncryptedText")->toPlainText();
    }
    // Returns nothing: a test reads the outcome from messages, the open text and the current page.
    void Decrypt(const QString& encrypted) const
    {
        form->Control<QPlainTextEdit>("EncryptedText")->setPlainText(encrypted);
        QTest::mouseClick(form->Control<QPushButton>("DecryptButton"), Qt::LeftButton);
    }
    // Gives raw bytes, not Base64 characters, so sizes come in whole cipher blocks: one block of
    // 16 bytes is shown as 24 characters.
    std::string Ciphertext() const
    {
        return velmoran::DecodeBase64(velmoran::MemoBytes(Get<QPlainTextEdit>("EncryptedText")));
    }
};

} // namespace

// Each test builds its own EncryptionForm, so messages and memo contents from one test never reach
// the next.
class EncryptionFormTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so every window built later finds its settings under Qt's test
    // locations and not in the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The lengths sit around the 16-byte block: 5 is filled up to 16, 16 stays at 16 with no extra
    // block, 17 spills over to 32 and 60 becomes 64. Three methods give twelve rows.
    void roundTrip_keepsTheTextAndShowsItsLength_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("cipherBytes");
        for (int method = 0; method < 3; ++method) {
            const char* names[] = {"Rijndael", "TwoFish", "Serpent"};
            for (auto [length, bytes] : {std::pair{5, 16}, {16, 16}, {17, 32}, {60, 64}})
                QTest::addRow("%s, %d bytes", names[method], length) << method << length << bytes;
        }
    }

    void roundTrip_keepsTheTextAndShowsItsLength()
    {
        QFETCH(int, method);
        QFETCH(int, length);
        QFETCH(int, cipherBytes);
        EncryptionForm f;
        // Indexed by the method column, so the order must match the names in the data function.
        QRadioButton* methods[] = {f.Get<QRadioButton>("ChooseRijndael"), f.Get<QRadioButton>("ChooseTwoFish"),
                                   f.Get<QRadioButton>("ChooseSerpent")};
        QTest::mouseClick(methods[method], Qt::LeftButton);
        QString plain;
        // Letters run from a to z and start again, so a lost or swapped block would show in the
        // comparison.
        for (int i = 0; i < length; ++i)
            plain += QChar(u'a' + i % 26);
        const QString encrypted = f.Encrypt(plain);
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.Ciphertext().size(), std::size_t(cipherBytes));
        const QStringList lines = encrypted.split(u'\n');
        // Lines break after 80 characters. For 60 characters the 64 cipher bytes make 88 of
        // Base64, so the first line has 80 and the second 8; the shorter texts fit on one line.
        QCOMPARE(lines.first().size(), std::min(80, int(velmoran::EncodeBase64(f.Ciphertext()).size())));
        if (length == 60)
            QCOMPARE(lines.value(1).size(), 8);
        // encryption stays put
        QCOMPARE(f.Get<QTabWidget>("MainNotebook")->currentWidget(), f.Get<QWidget>("PasswordSheet"));

        // Emptied first, so the text compared below can only have come from Decrypt.
        f.form->Control<QPlainTextEdit>("OpenText")->clear();
        f.Decrypt(encrypted);
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), plain);
        // Comparing the whole list also proves that Decrypt gave exactly one message.
        QCOMPARE(f.messages, QStringList{QStringLiteral("Decrypted message contains %1 characters.").arg(length)});
        QCOMPARE(f.form->Control<QTabWidget>("MainNotebook")->currentWidget(), f.form->Control<QWidget>("OpenTextSheet"));
    }

    // Twenty characters take two blocks. The first holds 16 characters of text and repeats
    // exactly; the second holds the last four and 12 bytes of filling, which must differ from one
    // run to the next.
    void sameTextTwice_differsOnlyInTheFilledBlock()
    {
        EncryptionForm f;
        const QString plain = QStringLiteral("twenty characters!!!");
        f.Encrypt(plain);
        const std::string first = f.Ciphertext();
        f.Encrypt(plain);
        const std::string second = f.Ciphertext();
        QCOMPARE(first.substr(0, 16), second.substr(0, 16));
        QVERIFY(first.substr(16) != second.substr(16));
    }

    void pastedWithOtherLineBreaks_stillDecrypts()
    {
        EncryptionForm f;
        // One memo line of 80 characters holds 60 bytes. This text is longer, so the encrypted
        // memo has a line break to replace.
        const QString plain = QStringLiteral("line one\nline two, long enough to need two lines of Base64 text in the memo....");
        QString encrypted = f.Encrypt(plain);
        f.form->Control<QPlainTextEdit>("OpenText")->clear();
        f.Decrypt(QStringLiteral("  ") + encrypted.replace(u'\n', QStringLiteral(" \r\n\t")) + QStringLiteral("\n\n"));
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), plain);
    }

    void wrongKeyOrDamage_isReportedAndChangesNothing()
    {
        EncryptionForm f;
        const QString encrypted = f.Encrypt(QStringLiteral("a text of some length"));
        // Set only after Encrypt, which writes its own plaintext into this memo.
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("kept"));

        QTest::mouseClick(f.form->Control<QRadioButton>("ChooseSerpent"), Qt::LeftButton);
        f.Decrypt(encrypted);
        // Back to the right cipher, so that the next failure comes from the phrase alone.
        QTest::mouseClick(f.form->Control<QRadioButton>("ChooseRijndael"), Qt::LeftButton);
        f.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("pinecones"));
        f.Decrypt(encrypted);
        // The right phrase again: the remaining messages must come from the input's size, not its
        // key.
        f.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("pinecone"));
        // 15 and 17 bytes lie on either side of one whole block.
        f.Decrypt(QString::fromStdString(velmoran::EncodeBase64(std::string(15, 'x'))));
        f.Decrypt(QString::fromStdString(velmoran::EncodeBase64(std::string(17, 'x'))));
        f.Decrypt(QStringLiteral(" \r\n "));
        // One entry for each of the five Decrypt calls, in the order they were made.
        QCOMPARE(f.messages, QStringList({kNotValid, kNotValid, kWrongSize, kWrongSize,
                                          QStringLiteral("encrypted message is empty.")}));
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(f.form->Control<QTabWidget>("MainNotebook")->currentWidget(), f.form->Control<QWidget>("PasswordSheet"));

        f.form->Control<QPlainTextEdit>("OpenText")->clear();
        QTest::mouseClick(f.form->Control<QPushButton>("EncryptButton"), Qt::LeftButton);
        QCOMPARE(f.messages.last(), QStringLiteral("Input plaintext is empty."));
    }

    // Its encrypted text could never be decrypted: the user would keep a text nobody can read.
    void controlCharacter_isRefusedAndTheEncryptedTextStays()
    {
        EncryptionForm f;
        f.form->Control<QPlainTextEdit>("EncryptedText")->setPlainText(QStringLiteral("kept"));
        const QString shown = f.Encrypt(QStringLiteral("first line\nsecond\fpage"));
        QCOMPARE(f.messages, QStringList{QStringLiteral("The open text holds the control character U+000C at line 2, "
                                                        "column 7, which Decrypt could not give back. Nothing was "
                                                        "encrypted.")});
        QCOMPARE(shown, QStringLiteral("kept"));
    }

    // Checks the cipher against another library, Nettle. The text fills exactly one block, so no
    // filling enters the comparison.
    void rijndaelKeyedFromPasswordKey_isAes128WithEightZeroBytes()
    {
        EncryptionForm f;
        f.Encrypt(QStringLiteral("sixteen bytes!!!"));
        const std::array<std::uint8_t, 64>& key = f.form->Key();
        // Only the first eight bytes are copied over, which leaves the upper eight at zero.
        std::uint8_t aes_key[16] = {};
        std::copy(key.begin(), key.begin() + 8, aes_key);
        aes128_ctx ctx;
        aes128_set_decrypt_key(&ctx, aes_key);
        const std::string cipher = f.Ciphertext();
        std::uint8_t plain[16];
        aes128_decrypt(&ctx, 16, plain, reinterpret_cast<const std::uint8_t*>(cipher.data()));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(plain), 16), QByteArray("sixteen bytes!!!"));
    }

    void randomText_alwaysGivesOneOfTheMessages()
    {
        EncryptionForm f;
        // A fixed seed repeats the same 300 texts, so a failure can be reproduced.
        QRandomGenerator random(20261217);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \r\n-_*");
        for (int round = 0; round < 300; ++round) {
            QString text;
            const int length = random.bounded(200);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(alphabet.size()));
            // Cleared in each round because the window is shared, and the size check below counts
            // one round's messages.
            f.messages.clear();
            f.Decrypt(text);
            QCOMPARE(f.messages.size(), 1);
            const QString& m = f.messages.first();
            QVERIFY2(m == kNotValid || m == kWrongSize || m == QStringLiteral("encrypted message is empty.") ||
                         m.startsWith(QStringLiteral("Decrypted message contains ")),
                     qPrintable(text));
        }
    }

    void aboutPage_showsTheDecipheredAboutText()
    {
        EncryptionForm f;
        const QString about = f.form->Control<QPlainTextEdit>("AboutMemo")->toPlainText();
        QVERIFY(about.contains(QStringLiteral("Velmoran")));
        QVERIFY(about.size() > 200);
        QVERIFY(!about.contains(QChar(u'\0')));
    }
};

QTEST_MAIN(EncryptionFormTest)
#include "encryption_form_test.moc"
