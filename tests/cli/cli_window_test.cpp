// The command line and the window give the same results: the same password and hexadecimal view
// from the same saved state, texts encrypted by one and decrypted by the other, and pictures
// hidden by one, byte for byte as the other hides them (by ±1, bit for bit in the hidden bits),
// and found by the other. The window is driven through its own controls, offscreen.

#include "../app/noise_picture.h"
#include "cli_test_context.h"
#include "form_fixture.h"
#include "regional_settings.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "picture_files.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdlib>

namespace {

// A shown window together with a folder for the files it trades with the command line. Most
// helpers are const because they act on the window's controls or on files and change no member.
// The folder is made after the window and removed before it, so no path into it outlives the
// struct.
struct CrossForm : ShownForm {
    QTemporaryDir dir;

    // The name has to be plain Latin-1 and is taken relative to the folder. The path comes back as
    // UTF-8 because the command line takes its arguments as std::string.
    std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }

    std::string WriteState(const std::string& text) const { return WriteState(QByteArray::fromStdString(text)); }
    // Writes the bytes unchanged, so a byte order mark, bare line feeds or missing sections reach
    // both sides just as a row gives them. The name is fixed and opening truncates the file: a
    // second call replaces the first state, and one window has one state file at a time.
    std::string WriteState(const QByteArray& text) const
    {
        const std::string path = Path("state.txt");
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }
    void LoadState(const std::string& path) const
    {
        // The chooser answers in place of a file dialog, which would wait for a user. It holds its
        // own copy of the path, because the form keeps the chooser after this function has
        // returned.
        form->SetFileChooser([path](QFileDialog*, const QString&) { return QString::fromStdString(path); });
        QTest::mouseClick(form->Control<QPushButton>("LoadStateButton"), Qt::LeftButton);
    }
    void Open(const std::string& path) const
    {
        // Pictures are opened through the file name field, which has a chooser of its own: the one
        // given to SetFileChooser does not serve it. This lambda stays behind in the widget too,
        // hence the copied path.
        Get<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [path](QWidget*, const QString&) {
            return QString::fromStdString(path);
        };
        Click(form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton());
    }
    void SaveAs(const std::string& path) const
    {
        // Takes the place of the chooser LoadState left behind, which would answer with the state
        // file's path and have the picture saved over it.
        form->SetFileChooser([path](QFileDialog*, const QString&) { return QString::fromStdString(path); });
        Click(form->Control<QPushButton>("ImageSaveAs"));
    }
    // Takes the words the command line's --method takes, so that one test column drives both
    // sides. Any word but twofish and serpent gives the Rijndael button, so a new method needs a
    // branch here.
    QRadioButton* MethodButton(const QString& method) const
    {
        if (method == u"twofish")
            return form->Control<QRadioButton>("ChooseTwoFish");
        if (method == u"serpent")
            return form->Control<QRadioButton>("ChooseSerpent");
        return form->Control<QRadioButton>("ChooseRijndael");
    }
};

// Both carry the same hidden bits, and no value differs by more than the two steps of ±1 each way.
bool SameLowestBits(const QImage& a, const QImage& b)
{
    // Comes first because the loops take their range from the first picture alone and would read
    // outside a smaller second one.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // pixel() gives the same 32-bit form for any pixel format, so a picture read from PNG
            // and one read from BMP can be compared.
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The mask keeps the lowest bit of red, green and blue and leaves alpha out. Say a
            // value was 100 and has to become odd: one side may write 99 and the other 101, which
            // agree in the lowest bit and differ by 2, so they pass. 100 beside 101 fails by the
            // bit, 99 beside 103 by the distance. With the bits equal, a difference that passes is
            // 0 or 2.
            if ((p & 0x010101u) != (q & 0x010101u) || std::abs(qRed(p) - qRed(q)) > 2 ||
                std::abs(qGreen(p) - qGreen(q)) > 2 || std::abs(qBlue(p) - qBlue(q)) > 2)
                return false;
        }
    return true;
}

// Passes on the shared regional settings as they stand at the moment of the call, so a separator a
// test has set before reaches the command line. The default context would carry default settings
// instead.
CliRun Cli(const std::vector<std::string>& args, const std::string& input = {})
{
    return RunCliWith(args, input, TestCliContext(velmoran::Regional()));
}

// Both columns are declared before the first row, and each row streams its values in that order. A
// row states no expected password: the window's answer is the expectation. It is therefore enough
// to add a state here to have both sides compared on it.
void AddStateRows()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QString>("locale");
    const QString c = QStringLiteral("C");
    // This row alone comes from SavedState and so holds the starting values, the caption and every
    // code line. The others are short texts written by hand, which show what happens when lines
    // are absent.
    QTest::newRow("as the window saves it") << QByteArray::fromStdString(SavedState("_Deer=1\r\n", "saved")) << c;
    QTest::newRow("header only: a fresh window's cues") << QByteArray("[PasswordState]\r\n") << c;
    QTest::newRow("ticks on every page") << QByteArray("[PasswordState]\r\n_FeelFine=1\r\n_Jogging=1\r\n_Hail=1\r\n"
                                                       "_Deer=1\r\n_Birthday=1\r\n_Compost=1\r\n_Earthquake=1\r\n") << c;
    QTest::newRow("Fahrenheit converts the starting 21") << QByteArray("[PasswordState]\r\n_Fahrenheit=1\r\n") << c;
    QTest::newRow("Fahrenheit with a temperature") << QByteArray("[PasswordState]\r\n_Fahrenheit=1\r\nTemperature=100\r\n") << c;
    QTest::newRow("Fahrenheit clamps to 158") << QByteArray("[PasswordState]\r\n_Fahrenheit=1\r\n_Temperature=500\r\n") << c;
    QTest::newRow("negative Celsius") << QByteArray("[PasswordState]\r\n_Temperature=-140\r\n") << c;
    QTest::newRow("Celsius clamps to -150") << QByteArray("[PasswordState]\r\nTemperature=-300\r\n") << c;
    QTest::newRow("negative Fahrenheit") << QByteArray("[PasswordState]\r\n_Fahrenheit=1\r\nTemperature=-40\r\n") << c;
    // The two lines carry different values, 5 and 6, so that sides which pick different lines do
    // not agree by chance.
    QTest::newRow("plain name before the underscore one") << QByteArray("[PasswordState]\r\n_Temperature=5\r\nTemperature=6\r\n") << c;
    QTest::newRow("count with blanks") << QByteArray("[PasswordState]\r\nHowMany= 42 \r\n") << c;
    QTest::newRow("count clamps to 10000") << QByteArray("[PasswordState]\r\n_HowMany=20000\r\n") << c;
    QTest::newRow("count that is no number") << QByteArray("[PasswordState]\r\nHowMany=many\r\nTemperature=1.5\r\n") << c;
    QTest::newRow("calendar while used") << QByteArray("[PasswordState]\r\n_UseCalendar=1\r\nCalendar=45658.75\r\n") << c;
    QTest::newRow("calendar line without use calendar") << QByteArray("[PasswordState]\r\nCalendar=45658\r\n") << c;
    QTest::newRow("calendar before 1900") << QByteArray("[PasswordState]\r\n_UseCalendar=1\r\nCalendar=-1.25\r\n") << c;
    // The one row outside the C locale: the number has a decimal comma, which the locale in the
    // second column makes the separator.
    QTest::newRow("calendar on a German desktop")
        << QByteArray("[PasswordState]\r\n_UseCalendar=1\r\nCalendar=45658,5\r\n") << QStringLiteral("de_DE");
    QTest::newRow("custom code lines") << QByteArray("[PasswordState]\r\n_FeelFine=1\r\n_Hail=1\r\n[PasswordCodes]\r\n"
                                                     "FeelFine=MyOwnCode\r\nHail=\r\n") << c;
    QTest::newRow("phrase holding =") << QByteArray("[PasswordState]\r\nCommonPhrase=a=b=c\r\n") << c;
    // The literal is split before the letter e because a hexadecimal escape takes in every hex
    // digit that follows it: \x9fe would be read as one escape.
    QTest::newRow("phrase beyond ASCII") << QByteArray("[PasswordState]\r\nCommonPhrase=Gr\xc3\xbc\xc3\x9f" "e \xe2\x98\x83\r\n") << c;
    QTest::newRow("empty phrase line keeps pinecone") << QByteArray("[PasswordState]\r\n_Deer=1\r\nCommonPhrase=\r\n") << c;
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[PasswordState]\r\n_FeelFine=1\r\n") << c;
    // Three oddities in one text: a key in the wrong case, a repeated key whose first value is the
    // word true and not 1, and a blank before a 1.
    QTest::newRow("keys in any case, first of two counts")
        << QByteArray("[PasswordState]\r\n_feelfine=1\r\n_Jogging=true\r\n_Jogging=1\r\n_Hail= 1\r\n") << c;
    QTest::newRow("line feeds only") << QByteArray("[PasswordState]\n_Deer=1\nCommonPhrase=lf\n") << c;
}

} // namespace

// Each test function, and each row of its data, makes its own CrossForm, so windows and folders
// are not carried over. The regional settings are shared by the whole process, so a test that
// depends on them sets them itself.
class CliWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test. Test mode moves the standard locations
    // elsewhere, so a run neither reads nor overwrites the settings of the user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test finds the rows by the name with _data at its end, so the two functions have to be
    // renamed together.
    void password_isTheWindowsAfterLoadingTheState_data() { AddStateRows(); }
    void password_isTheWindowsAfterLoadingTheState()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, locale);
        // Declared before the window, so it is in force while the window is made, during every
        // call of the command line, and until the window is gone.
        const RegionalOverride regional{QLocale(locale)};
        CrossForm window;
        const std::string path = window.WriteState(state);
        window.LoadState(path); // the window is told yes when it asks
        // A message about cues that could not be restored is expected for some rows. Any other box
        // means that loading went wrong.
        for (const QString& message : window.messages)
            QVERIFY2(message.startsWith(QStringLiteral("These cues could not be restored:")), qPrintable(message));
        // Taken from the window before the command line runs; the outputs below are measured
        // against it.
        const QString password = window.form->CalculatePassword();

        // The command line refuses what the window asks about, and names the same problems.
        const CliRun strict = Cli({"password", "--state", path});
        // Compares two truths, so it fails both ways: when the command line accepts what the
        // window asks about, and when it refuses what the window loads without a question.
        QCOMPARE(strict.status == 0, window.questions.isEmpty());
        // With --partial-state the faulty rows give a password as well, so the comparison below
        // holds for every row and not just for those the strict call accepts.
        const CliRun shown = Cli({"password", "--partial-state", "--state", path});
        QCOMPARE(shown.status, 0);
        QCOMPARE(QString::fromStdString(shown.out), password + u'\n');
        QCOMPARE(shown.err.empty(), window.questions.isEmpty());
        // A question lists its problems as lines that begin with "- ". The mark is cut off and the
        // rest has to occur somewhere in the error output, whatever the command line puts around
        // it.
        for (const QString& question : window.questions)
            for (const QString& line : question.split(QStringLiteral("\r\n")))
                if (line.startsWith(QStringLiteral("- ")))
                    QVERIFY2(shown.err.find(line.mid(2).toStdString()) != std::string::npos, shown.err.c_str());
        const CliRun hex = Cli({"password", "--hex", "--partial-state", "--state", path});
        QCOMPARE(QString::fromStdString(hex.out), window.form->Control<QLineEdit>("PasswdHexEdit")->text() + u'\n');
    }

    void askedPhrase_isTheWindowsAfterTypingIt()
    {
        CrossForm window;
        const std::string path = window.WriteState(SavedState("_Deer=1\r\n", "stored"));
        window.LoadState(path);
        // Differs from the stored phrase, so a command line that ignored --ask-phrase would give
        // another password. The blanks and the equals sign have to survive as part of the phrase.
        window.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("typed = phrase"));
        // The context's terminal yields no phrase, so it comes from standard input: the first line
        // without its CR LF. Were "rest" or the line end taken in, the passwords would differ.
        const CliRun shown = Cli({"password", "--state", path, "--ask-phrase"}, "typed = phrase\r\nrest");
        QCOMPARE(QString::fromStdString(shown.out), window.form->CalculatePassword() + u'\n');
    }

    void calendarThatIsNoNumber_isRefusedWithTheWindowsMessage()
    {
        CrossForm window;
        const std::string path = window.WriteState(SavedState("_UseCalendar=1\r\nCalendar=soon\r\n", "dated"));
        window.LoadState(path);
        // The window speaks twice: it asks about the faulty line while loading, and once told yes
        // it reports the date it cannot use.
        QCOMPARE(window.questions.size(), 1);
        QVERIFY(window.questions.first().contains(QStringLiteral("\"Calendar=soon\": \"soon\" is an invalid float")));
        QCOMPARE(window.messages, QStringList{QStringLiteral("\"soon\" is an invalid float")});
        const CliRun refused = Cli({"password", "--state", path});
        QCOMPARE(refused.status, 3);
        QCOMPARE(refused.out, std::string());
        QCOMPARE(refused.err, "velmoran-cli: " + path + ": incomplete or faulty state: line 3 \"Calendar=soon\": "
                              "\"soon\" is an invalid float (--partial-state applies it)\n");
        // The option lets the faulty line through, but a calendar in use still needs a number, so
        // the status stays 3 and nothing is printed as a password.
        const CliRun shown = Cli({"password", "--partial-state", "--state", path});
        QCOMPARE(shown.status, 3);
        QCOMPARE(shown.out, std::string());
        // Refused as the window refuses it, and not first announced as applied.
        QCOMPARE(shown.err, "velmoran-cli: " + path + ": \"soon\" is an invalid float\n");
    }

    void texts_encryptedByOneAreDecryptedByTheOther_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("text");
        // All three ciphers work on blocks of 16 bytes, and each text leaves the last block partly
        // filled: 5 bytes; 17 bytes for the second, whose 15 characters include two of two bytes
        // in UTF-8 and a line break counted as CR LF; and 100 bytes, six blocks and 4 bytes.
        QTest::newRow("rijndael, 5 bytes") << QStringLiteral("rijndael") << QStringLiteral("Hello");
        QTest::newRow("twofish, two lines") << QStringLiteral("twofish") << QStringLiteral("Gr\u00fc\u00dfe\nline two");
        QTest::newRow("serpent, 100 bytes") << QStringLiteral("serpent") << QString(100, u'x');
    }
    void texts_encryptedByOneAreDecryptedByTheOther()
    {
        QFETCH(QString, method);
        QFETCH(QString, text);
        CrossForm window;
        const std::string path = window.WriteState(SavedState("_Hail=1\r\n", "cipher cues"));
        window.LoadState(path);
        // The state text has no line for the method, so the window gets it by its button and the
        // command line by --method.
        window.MethodButton(method)->setChecked(true);
        // The memo holds its lines with CR LF, as every text of the program does.
        const std::string bytes = text.toStdString();
        // Works on a copy, since replace() changes the string it is called on and the untouched
        // text is compared at the end.
        std::string memo_bytes = QString(text).replace(u'\n', QStringLiteral("\r\n")).toStdString();

        window.form->Control<QPlainTextEdit>("OpenText")->setPlainText(text);
        QTest::mouseClick(window.form->Control<QPushButton>("EncryptButton"), Qt::LeftButton);
        // First direction: what the window encrypted goes to the command line as standard input.
        // The output has to be the memo's bytes exactly, with no line end added as there is after
        // a password.
        const CliRun decrypted = Cli({"decrypt", "--state", path, "--method", method.toStdString()},
                                     window.form->Control<QPlainTextEdit>("EncryptedText")->toPlainText().toStdString());
        QCOMPARE(decrypted.status, 0);
        QCOMPARE(decrypted.out, memo_bytes);

        const CliRun encrypted = Cli({"encrypt", "--state", path, "--method", method.toStdString()}, memo_bytes);
        QCOMPARE(encrypted.status, 0);
        // The field still holds the text from the first direction. Without this a decryption that
        // did nothing would pass.
        window.form->Control<QPlainTextEdit>("OpenText")->clear();
        window.form->Control<QPlainTextEdit>("EncryptedText")->setPlainText(QString::fromStdString(encrypted.out));
        QTest::mouseClick(window.form->Control<QPushButton>("DecryptButton"), Qt::LeftButton);
        // toPlainText() separates lines with a single line feed, so the result is compared with
        // the text as given and not with its CR LF form.
        QCOMPARE(window.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), text);
    }

    void fullBlocks_encryptToTheSameBytes()
    {
        // Without a last partial block no random filling is drawn, so both give the same text.
        CrossForm window;
        const std::string path = window.WriteState(SavedState("_Dog=1\r\n", "pinecone"));
        window.LoadState(path);
        // Each letter is one byte, so this is exactly two blocks of 16.
        const QString text(32, u'q');
        window.form->Control<QPlainTextEdit>("OpenText")->setPlainText(text);
        QTest::mouseClick(window.form->Control<QPushButton>("EncryptButton"), Qt::LeftButton);
        // No method is named and no button is pressed, so the test also holds both sides to the
        // same default method.
        const CliRun encrypted = Cli({"encrypt", "--state", path}, text.toStdString());
        // The command line ends its output with a line feed that the window's field does not hold.
        QCOMPARE(QString::fromStdString(encrypted.out), window.form->Control<QPlainTextEdit>("EncryptedText")->toPlainText() + u'\n');
    }

    void pictures_hiddenByOneAreFoundByTheOtherAndAlike_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<bool>("use_password");
        QTest::addColumn<bool>("plus_minus_one");
        QTest::newRow("Naive") << 0 << false << false;
        // Without use_password the command line gets no --state, so its key cannot come from the
        // cues. The next row is the same algorithm with the state given.
        QTest::newRow("Random X keyed by the setting") << 1 << false << false;
        QTest::newRow("Random X keyed by the cues") << 1 << true << false;
        QTest::newRow("Naive by plus or minus one") << 0 << false << true;
        QTest::newRow("Random X by plus or minus one") << 1 << true << true;
    }
    void pictures_hiddenByOneAreFoundByTheOtherAndAlike()
    {
        QFETCH(int, algorithm);
        QFETCH(bool, use_password);
        QFETCH(bool, plus_minus_one);
        // The detectability texts compared below contain decimal numbers. The separator is set in
        // the shared settings, from which Cli() takes its own, so an earlier test's locale cannot
        // decide the outcome.
        velmoran::Regional().decimal_separator = '.';
        CrossForm window;
        const std::string state = window.WriteState(SavedState("_Fox=1\r\n", "hidden cues"));
        window.LoadState(state);
        const std::string original = window.Path("original.png");
        // 97 by 61 pixels have 17751 lowest bits in red, green and blue, ample room for a message
        // of 32 letters, which is 256 bits in UTF-8.
        velmoran::SavePicture(NoisePicture(97, 61, 11), QString::fromStdString(original));
        const QString message = QStringLiteral("the key is under the third stone");

        // The picture is opened and every option set before the insert button is clicked, since
        // the click hides with what the controls hold at that moment.
        window.Open(original);
        window.form->SetSteganoAlgorithmIndex(algorithm);
        window.form->Control<QCheckBox>("UsePasswordCheckBox")->setChecked(use_password);
        window.form->Control<QCheckBox>("PlusMinusOneCheckBox")->setChecked(plus_minus_one);
        window.form->Control<QPlainTextEdit>("OpenText")->setPlainText(message);
        window.Click(window.form->Control<QPushButton>("SteganoInsert"));
        // BMP here and PNG for the command line: both keep every pixel value. A lossy format would
        // destroy the lowest bits that carry the message.
        const std::string by_window = window.Path("window.bmp");
        window.SaveAs(by_window);

        std::vector<std::string> hide = {"hide", original, window.Path("cli.png"),
                                         algorithm == 0 ? "--naive" : "--random-x"};
        // The state is passed just when the window's box is ticked. With it on one side alone, the
        // two would use different keys.
        if (use_password)
            hide.insert(hide.end(), {"--state", state});
        if (plus_minus_one)
            hide.push_back("--plus-minus-one");
        const CliRun hidden = Cli(hide, message.toStdString());
        QCOMPARE(hidden.status, 0);
        // The window's box, then what its status bar says of the picture; by ±1 the estimates
        // are of two pictures that differ.
        const QString box = window.messages.back().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n';
        // By ±1 the directions are drawn at random, so the estimates may differ in their numbers;
        // what can be checked is the box and the fixed start of the line after it.
        if (plus_minus_one)
            QVERIFY(QString::fromStdString(hidden.err).startsWith(box + QStringLiteral("Standard analysis ")));
        else
            QCOMPARE(QString::fromStdString(hidden.err),
                     box + window.form->Control<QLabel>("DetectabilityStatus")->accessibleName() + u'\n');
        // Both files are read back through the same function, so pixels are compared and not the
        // bytes of two different file formats.
        const QImage by_cli_picture = velmoran::LoadPicture(QString::fromStdString(window.Path("cli.png")));
        const QImage by_window_picture = velmoran::LoadPicture(QString::fromStdString(by_window));
        if (plus_minus_one)
            QVERIFY(SameLowestBits(by_cli_picture, by_window_picture)); // the directions are random
        else
            QCOMPARE(by_cli_picture, by_window_picture);

        // find is told neither the algorithm nor whether ±1 was used. It gets the state alone, and
        // that only when the cues gave the key.
        std::vector<std::string> find = {"find", by_window};
        if (use_password)
            find.insert(find.end(), {"--state", state});
        const CliRun found = Cli(find);
        QCOMPARE(found.status, 0);
        QCOMPARE(QString::fromStdString(found.out), message);

        // The field still holds the message typed for hiding, so it is emptied to prove that the
        // text comes from the picture.
        window.form->Control<QPlainTextEdit>("OpenText")->clear();
        // Opening is enough to bring the message up, with no further click. The window still has
        // the state and the options it was hiding with.
        window.Open(window.Path("cli.png"));
        QCOMPARE(window.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), message);
    }
};

// Makes a main() that creates the application object before the tests run. The .moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(CliWindowTest)
#include "cli_window_test.moc"
