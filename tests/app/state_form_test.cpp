// The state text taken in and given out by the Settings page: loading and importing restore
// the password they were saved with, the checksums follow what was applied, and an exported
// state leaves the clipboard again. Driven through the window's own widgets offscreen.

#include "form_fixture.h"
#include "secret_text.h"

#include "cue_catalogue.h"
#include "key_block.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Works out, without the window, what PasswdHexEdit must show: the key hashed from the phrase and
// the cues' codes and values joined into one text, as hex digits.
QString Hex(std::string_view text)
{
    std::array<std::uint8_t, 64> key{};
    velmoran::HashPhraseToKey(text, key);
    return velmoran::QStringOfSecret(velmoran::HexView(key));
}

struct StateForm : ShownForm {
    QCheckBox* Cue(const char* name) const { return Get<QCheckBox>(name); }
    QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }
    QString Checksum(int page) const
    {
        // Pages count from 0 but the fields from 1, so page 3 reads "Checksum4". The temporary
        // string lives until the end of the statement, long enough for the lookup.
        return Get<QLineEdit>(("Checksum" + std::to_string(page + 1)).c_str())->text();
    }
    void ShowSettings() const
    {
        Get<QTabWidget>("PasswordNotebook")->setCurrentWidget(Get<QWidget>("SettingsSheet"));
    }
    // Hides the Click of ShownForm for the tests here and sends a left mouse click to the button.
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }

    // The state is written to path by "Save state" or read from it by "Load state".
    void SaveTo(const QString& path) const
    {
        // The path is captured by value because the form keeps the chooser after this call
        // returns. It stays in force until the next SetFileChooser, so SaveTo and LoadFrom each
        // set their own before clicking.
        form->SetFileChooser([path](QFileDialog*, const QString&) { return path; });
        Click(form->Control<QPushButton>("SaveStateButton"));
    }
    void LoadFrom(const QString& path) const
    {
        form->SetFileChooser([path](QFileDialog*, const QString&) { return path; });
        Click(form->Control<QPushButton>("LoadStateButton"));
    }
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Opened without the Text flag, so the \r\n line ends reach the disk unchanged. The file is
    // closed when this function returns, before a window loads it. A failed check leaves only this
    // function, and the test goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The state a freshly started window saves: nothing ticked, 21, 0 and "pinecone".
QByteArray SavedState()
{
    StateForm fresh;
    fresh.ShowSettings();
    // Tests build their variants by replacing lines of this text, such as "_Temperature=21" and
    // "_HowMany=0", so those replacements rely on the fresh window's values.
    return velmoran::QStringOfSecret(fresh.form->State().Text()).toUtf8();
}

// Indexed by the page number from 0, like StateForm::Checksum, to name the page in a failure
// message.
const char* const kChecksumPages[] = {"Well being", "Weather", "Park/Forest", "Calendar", "Garden", "News"};

} // namespace

// Each test makes its own windows, so a state passes between them only through a file in a
// temporary folder or through the clipboard, which the whole process shares.
class StateFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void byteOrderMark_isDroppedBeforeTheStateIsApplied_data()
    {
        QTest::addColumn<bool>("from_file");
        QTest::newRow("Load state") << true;
        QTest::newRow("Import state") << false;
    }

    void byteOrderMark_isDroppedBeforeTheStateIsApplied()
    {
        QFETCH(bool, from_file);
        // An editor's byte order mark right before the first pair.
        const QString text = QChar(0xFEFF) + QStringLiteral("_Snow=1\r\n[PasswordState]\r\nCommonPhrase=marked\r\n");
        StateForm f;
        QTemporaryDir dir;
        if (from_file) {
            const QString path = dir.filePath(QStringLiteral("state.txt"));
            // In the file the mark is the three bytes EF BB BF; through the clipboard below it
            // arrives as the single character U+FEFF. Both ways have to drop it.
            WriteFile(path, text.toUtf8());
            f.LoadFrom(path);
        } else {
            QGuiApplication::clipboard()->setText(text);
            f.Click(f.form->Control<QPushButton>("ImportState"));
        }
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(u'\n')));
        // A mark left in place would become part of the first name, and "_Snow" would no longer be
        // found. That is why the pair stands on the first line, before the section header.
        QVERIFY(f.Cue("Snow")->isChecked());
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("marked"));
        // The memo shows the text without the mark too, and with \n where the state has \r\n.
        QVERIFY(f.form->Control<QPlainTextEdit>("CodesMemo")->toPlainText().startsWith(QStringLiteral("_Snow=1\n")));
    }

    // What the program saves or exports, read back into a window whose scale and values differ,
    // gives the password it had when it was saved.
    void stateReadBack_givesTheSamePassword_data()
    {
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("through_file");
        QTest::newRow("50 F, 3, Save and Load") << true << 50 << 3 << true;
        QTest::newRow("50 F, 3, Export and Import") << true << 50 << 3 << false;
        QTest::newRow("-40 C, 9999, Save and Load") << false << -40 << 9999 << true;
        QTest::newRow("-40 C, 9999, Export and Import") << false << -40 << 9999 << false;
    }

    void stateReadBack_givesTheSamePassword()
    {
        QFETCH(bool, fahrenheit);
        QFETCH(int, temperature);
        QFETCH(int, count);
        QFETCH(bool, through_file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("state.txt"));

        StateForm saving;
        saving.Cue("Rain")->setChecked(true);
        saving.Cue("Deer")->setChecked(true);
        // The scale is set before the temperature, because a switch of scale converts the value
        // already shown and changes its range.
        saving.Cue("Fahrenheit")->setChecked(fahrenheit);
        saving.Spin("Temperature")->setValue(temperature);
        saving.Spin("HowMany")->setValue(count);
        saving.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("mountain pass"));
        saving.ShowSettings();
        if (through_file)
            saving.SaveTo(path);
        else
            saving.Click(saving.form->Control<QPushButton>("ExportStateButton"));
        QVERIFY(saving.messages.isEmpty());
        const QString password = saving.form->Control<QLineEdit>("PasswdEdit")->text();
        // The hashed text is the phrase, then the codes of the ticked cues and the values in page
        // order, with nothing between them. For the first row that is "mountain pass", the code of
        // Rain, "50", the code of Fahrenheit, the code of Deer and "3"; in the Celsius rows the
        // code of Fahrenheit is missing.
        QCOMPARE(saving.form->Control<QLineEdit>("PasswdHexEdit")->text(),
                 Hex("mountain pass" + std::string(velmoran::DeriveCodeLetters("Rain", 12).View()) + std::to_string(temperature) +
                     (fahrenheit ? std::string(velmoran::DeriveCodeLetters("Fahrenheit", 12).View()) : "") +
                     std::string(velmoran::DeriveCodeLetters("Deer", 12).View()) + std::to_string(count)));

        // The window it is read into starts on the other scale, with other values.
        StateForm reading;
        // Starting on the other scale makes the order of restoring matter. If 50 were set in the
        // first row before the box is ticked, the tick would convert it as a Celsius value to 122,
        // and the password would differ.
        reading.Cue("Fahrenheit")->setChecked(!fahrenheit);
        reading.Spin("Temperature")->setValue(10);
        reading.Spin("HowMany")->setValue(42);
        // The window that exported the state is still alive here, as it must be: a window that
        // ends takes its exported state off the clipboard, and nothing would be left to import.
        if (through_file)
            reading.LoadFrom(path);
        else
            reading.Click(reading.form->Control<QPushButton>("ImportState"));
        QVERIFY2(reading.messages.isEmpty(), qPrintable(reading.messages.join(u'\n')));
        QCOMPARE(reading.Cue("Fahrenheit")->isChecked(), fahrenheit);
        QCOMPARE(reading.Spin("Temperature")->value(), temperature);
        QCOMPARE(reading.Spin("HowMany")->value(), count);
        QCOMPARE(reading.form->Control<QLineEdit>("PasswdEdit")->text(), password);
    }

    // The default state unticks Fahrenheit, which turns the temperature back into Celsius; the
    // default state records that Celsius value, so applying it keeps the temperature.
    void defaultState_afterFahrenheit_keepsTheTemperatureInCelsius()
    {
        StateForm f;
        f.Cue("Fahrenheit")->setChecked(true);
        f.Spin("Temperature")->setValue(68);
        f.Spin("HowMany")->setValue(12);
        f.ShowSettings();
        f.Click(f.form->Control<QPushButton>("DefaultStateButton"));
        QVERIFY(!f.Cue("Fahrenheit")->isChecked());
        // 68 F is (68 - 32) * 5 / 9 = 20 C. The count of 12 has no scale and stays as it was.
        QCOMPARE(f.Spin("Temperature")->value(), 20);
        QCOMPARE(f.Spin("HowMany")->value(), 12);
        QVERIFY(f.form->Control<QPlainTextEdit>("CodesMemo")->toPlainText().startsWith(
            QStringLiteral("[PasswordState]\n_Temperature=20\n_HowMany=12\nCommonPhrase=pinecone\n")));
        // With nothing ticked the hashed text is just the phrase and the two values: "pinecone",
        // "20" and "12".
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("pinecone2012"));

        // Pressed again, the default state is the state the window now shows.
        f.Click(f.form->Control<QPushButton>("DefaultStateButton"));
        // A second conversion of the 20 would show up here and in the password, so this checks
        // that pressing the button again changes nothing.
        QCOMPARE(f.Spin("Temperature")->value(), 20);
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("pinecone2012"));
    }

    void appliedState_showsTheChecksumsOfEveryPage_data()
    {
        QTest::addColumn<bool>("from_file");
        QTest::newRow("Load state") << true;
        QTest::newRow("Import state") << false;
    }

    void appliedState_showsTheChecksumsOfEveryPage()
    {
        QFETCH(bool, from_file);
        StateForm f;
        // Makes page 1, Weather, the current page, so that ticking Snow updates a visible checksum
        // while ticking FeelFine on page 0 does not.
        f.form->Control<QTabWidget>("PasswordNotebook")->setCurrentIndex(1);
        f.Cue("Snow")->setChecked(true);
        f.Cue("FeelFine")->setChecked(true);
        // A checksum is the sum of 2 to the power of each ticked position; 64 is 2 to the 6th, for
        // Snow alone.
        QCOMPARE(f.Checksum(1), QStringLiteral("64"));
        QCOMPARE(f.Checksum(0), QString()); // not shown when it was ticked

        // Positions: Jogging 7 and Yoga 11; Rain 4; Deer 17; Tomorrow 2; Seeds 0; Charity 19.
        const QByteArray text = "[PasswordState]\r\n_Jogging=1\r\n_Yoga=1\r\n_Rain=1\r\n_Deer=1\r\n_Tomorrow=1\r\n"
                                "_Seeds=1\r\n_Charity=1\r\nCommonPhrase=ticks\r\n";
        QTemporaryDir dir;
        if (from_file) {
            const QString path = dir.filePath(QStringLiteral("state.txt"));
            WriteFile(path, text);
            f.LoadFrom(path);
        } else {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            f.Click(f.form->Control<QPushButton>("ImportState"));
        }
        QVERIFY(f.messages.isEmpty());
        // Jogging and Yoga give 128 + 2048 = 2176, and Deer gives 2 to the 17th, 131072. Weather
        // shows 16 for Rain and not 80, because Snow, ticked before, is missing from the applied
        // text and must be unticked.
        const QStringList expected = {QStringLiteral("2176"), QStringLiteral("16"), QStringLiteral("131072"),
                                      QStringLiteral("4"),    QStringLiteral("1"),  QStringLiteral("524288")};
        for (int page = 0; page < 6; ++page)
            QVERIFY2(f.Checksum(page) == expected[page], kChecksumPages[page]);

        f.ShowSettings();
        f.Click(f.form->Control<QPushButton>("DefaultStateButton"));
        // Page 0 and the others must fall back to "0", not to an empty field: the default state is
        // applied to every page as well.
        for (int page = 0; page < 6; ++page)
            QVERIFY2(f.Checksum(page) == QStringLiteral("0"), kChecksumPages[page]);
    }

    // The cue pages but the first are built when first shown. A state applied before gives them,
    // once built, the ticks, values, checksums and scale that pages built beforehand show, and
    // building them leaves the password as it was.
    void stateAppliedBeforeCuePagesAreBuilt_showsOnThemAsOnBuiltPages_data()
    {
        QTest::addColumn<QByteArray>("ticks");
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("scale");
        // Here the scale, both values and the ticks differ from a fresh window, so the pages built
        // later must also take over the range that goes with Fahrenheit.
        QTest::newRow("ticks on every page, Fahrenheit and values")
            << QByteArray("_Jogging=1\r\n_Rain=1\r\n_Fahrenheit=1\r\n_Deer=1\r\n_Seeds=1\r\n_Charity=1\r\n")
            << QByteArray("_Temperature=68\r\n_HowMany=7\r\n") << QStringLiteral("\u00b0F");
        // No box built changes and no value does: only the ticks not built can show the password.
        QTest::newRow("ticks on pages not built alone")
            << QByteArray("_Rain=1\r\n_Deer=1\r\n_Seeds=1\r\n_Charity=1\r\n")
            << QByteArray("_Temperature=21\r\n_HowMany=0\r\n") << QStringLiteral("\u00b0C");
    }

    void stateAppliedBeforeCuePagesAreBuilt_showsOnThemAsOnBuiltPages()
    {
        QFETCH(QByteArray, ticks);
        QFETCH(QByteArray, values);
        QFETCH(QString, scale);
        QByteArray state = SavedState();
        // The ticks go in right after the section header and the two value lines are exchanged, so
        // the rest of the state stays complete and loading it asks no question.
        state.replace("[PasswordState]\r\n", "[PasswordState]\r\n" + ticks)
            .replace("_Temperature=21\r\n_HowMany=0\r\n", values);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("state.txt"));
        WriteFile(path, state);

        const auto load = [&path](StateForm& f) {
            // Cue pages have the indexes 0 to kCuePageCount - 1, so this opens the tab after them
            // and no further cue page gets built by being shown.
            f.form->Control<QTabWidget>("PasswordNotebook")->setCurrentIndex(velmoran::kCuePageCount);
            f.LoadFrom(path);
            // A failed check returns from this lambda only, and the test continues after the call.
            QCOMPARE(f.questions, QStringList());
            QCOMPARE(f.messages, QStringList());
        };
        StateForm built;
        // Asking for the components builds all pages before the load, which makes this window the
        // model that the lazy one is compared with.
        built.form->Components();
        load(built);
        StateForm lazy;
        load(lazy);
        // findChild looks only among widgets that exist, so finding none proves that the Weather
        // page is not built yet and that the load did not build it.
        QVERIFY(!lazy.form->findChild<QCheckBox*>(QStringLiteral("Rain")));
        const QString password = built.form->Control<QLineEdit>("PasswdHexEdit")->text();
        // Compared while the pages are still missing: the ticks held for them must already count
        // in the password.
        QCOMPARE(lazy.form->Control<QLineEdit>("PasswdHexEdit")->text(), password);

        // Starts at 1 because page 0 is built from the beginning; making each other page current
        // is what builds it.
        for (int page = 1; page < velmoran::kCuePageCount; ++page) {
            lazy.form->Control<QTabWidget>("PasswordNotebook")->setCurrentIndex(page);
            QVERIFY2(lazy.Checksum(page) == built.Checksum(page), kChecksumPages[page]);
        }
        for (const velmoran::CuePageControl* cue : velmoran::CueCatalogue()) {
            if (cue->kind == velmoran::PageControlKind::Checkbox) {
                QVERIFY2(lazy.Cue(cue->name)->isChecked() == built.Cue(cue->name)->isChecked(), cue->name);
            } else {
                QCOMPARE(lazy.Spin(cue->name)->value(), built.Spin(cue->name)->value());
                // The maximum depends on the scale, so equal values alone would not show that the
                // range was taken over.
                QCOMPARE(lazy.Spin(cue->name)->maximum(), built.Spin(cue->name)->maximum());
            }
        }
        QCOMPARE(lazy.Get<QLabel>("TempScale")->text(), scale);
        // Building the pages sets their boxes and values, which must not feed back into the
        // password.
        QCOMPARE(lazy.form->Control<QLineEdit>("PasswdHexEdit")->text(), password);
        QCOMPARE(lazy.Checksum(0), built.Checksum(0));
    }

    void incompleteState_asksAndAppliesNothingUnlessTheUserSaysSo_data()
    {
        QTest::addColumn<bool>("from_file");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("answer");
        // The 17 bytes of the header line and the three of "_De" make the 20 bytes in the row
        // names.
        const QByteArray cut = "[PasswordState]\r\n_De";
        const QString cut_named = QStringLiteral(
            "\r\n- missing lines: _Temperature, _HowMany, CommonPhrase, [Misc], ProgramCaption, [PasswordCodes]"
            "\r\n- no code for 110 cues: FeelFine, Terrific, Sleepy, Tired, Jogging and 105 more"
            "\r\n- line 2 \"_De\": no \"=\", so it is neither a cue nor a code\r\n");
        const QByteArray saved = SavedState();
        const QByteArray no_phrase = QByteArray(saved).replace("CommonPhrase=pinecone\r\n", "");
        const QByteArray hot = QByteArray(saved).replace("_Temperature=21", "_Deer=1\r\n_Temperature=99999999999999999999999");
        QTest::newRow("Load state cut after 20 bytes, No") << true << cut << cut_named << false;
        QTest::newRow("Import state cut after 20 bytes, No") << false << cut << cut_named << false;
        QTest::newRow("Load state without its phrase, No") << true << no_phrase << QStringLiteral("\r\n- missing lines: CommonPhrase\r\n") << false;
        QTest::newRow("Import state with a temperature out of range, No") << false << hot
            << QStringLiteral("\r\n- line 3 \"_Temperature=99999999999999999999999\": not a whole number from -150 to 200\r\n")
            << false;
        QTest::newRow("Load state cut after 20 bytes, Yes") << true << cut << cut_named << true;
    }

    void incompleteState_asksAndAppliesNothingUnlessTheUserSaysSo()
    {
        QFETCH(bool, from_file);
        QFETCH(QByteArray, state);
        QFETCH(QString, named);
        QFETCH(bool, answer);
        StateForm f;
        // Tick, temperature and phrase all differ from a fresh window, so that applying a part of
        // the state or resetting the window would both be noticed.
        f.Cue("Rain")->setChecked(true);
        f.Spin("Temperature")->setValue(30);
        f.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("before"));
        f.ShowSettings();
        // Taken after the Settings page is shown and before the state arrives; the No rows compare
        // all three with the window afterwards.
        const QString state_before = velmoran::QStringOfSecret(f.form->State().Text());
        const QString memo_before = f.form->Control<QPlainTextEdit>("CodesMemo")->toPlainText();
        const QString password_before = f.form->Control<QLineEdit>("PasswdEdit")->text();

        f.answer = answer;
        QTemporaryDir dir;
        if (from_file) {
            const QString path = dir.filePath(QStringLiteral("state.txt"));
            WriteFile(path, state);
            f.LoadFrom(path);
        } else {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(state));
            f.Click(f.form->Control<QPushButton>("ImportState"));
        }
        QCOMPARE(f.questions.size(), 1);
        QVERIFY2(f.questions.first().startsWith(QStringLiteral("This state text is not as Velmoran saves it")),
                 qPrintable(f.questions.first()));
        QVERIFY2(f.questions.first().contains(named), qPrintable(f.questions.first()));
        QVERIFY(f.questions.first().endsWith(QStringLiteral("\r\nApply it anyway?")));
        // With Yes, Rain is unticked because the text does not hold it, while the phrase, which
        // the text lacks as well, keeps its value. The return skips the checks below, which apply
        // to No alone.
        if (answer) {
            // Applied as before: what the text lacks is left as the window shows it.
            QVERIFY(!f.Cue("Rain")->isChecked());
            QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("before"));
            QCOMPARE(velmoran::QStringOfSecret(f.form->State().Text()), QString::fromUtf8(state) + QStringLiteral("\r\n"));
            return;
        }
        QCOMPARE(f.messages, QStringList());
        QVERIFY(f.Cue("Rain")->isChecked());
        // The state with the bad temperature ticks Deer one line earlier, so a state applied line
        // by line up to its fault would be caught here.
        QVERIFY(!f.Cue("Deer")->isChecked());
        QCOMPARE(f.Spin("Temperature")->value(), 30);
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("before"));
        QCOMPARE(velmoran::QStringOfSecret(f.form->State().Text()), state_before);
        QCOMPARE(f.form->Control<QPlainTextEdit>("CodesMemo")->toPlainText(), memo_before);
        QCOMPARE(f.form->Control<QLineEdit>("PasswdEdit")->text(), password_before);
    }

    // A switch of scale narrows the temperature's range to -70 to 70; a state saved at 150 in a
    // fresh window still gives back its temperature and its password.
    void savedTemperature_isRestoredAfterASwitchOfScale_data()
    {
        QTest::addColumn<int>("temperature");
        QTest::addColumn<bool>("through_file");
        QTest::newRow("150, Save and Load") << 150 << true;
        QTest::newRow("150, Export and Import") << 150 << false;
        QTest::newRow("-150, Save and Load") << -150 << true;
    }

    void savedTemperature_isRestoredAfterASwitchOfScale()
    {
        QFETCH(int, temperature);
        QFETCH(bool, through_file);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("state.txt"));
        StateForm saving;
        saving.Cue("Hail")->setChecked(true);
        saving.Spin("Temperature")->setValue(temperature);
        // Makes sure that a fresh window accepts the value uncut; otherwise a smaller temperature
        // would be saved and the test would pass without trying the wide range.
        QCOMPARE(saving.Spin("Temperature")->value(), temperature);
        saving.ShowSettings();
        if (through_file)
            saving.SaveTo(path);
        else
            saving.Click(saving.form->Control<QPushButton>("ExportStateButton"));
        const QString password = saving.form->Control<QLineEdit>("PasswdEdit")->text();

        StateForm reading;
        // Ticking and unticking returns to Celsius but leaves the narrower range behind, so 150
        // would be cut to 70 unless restoring widens the range again.
        reading.Cue("Fahrenheit")->setChecked(true);
        reading.Cue("Fahrenheit")->setChecked(false);
        QCOMPARE(reading.Spin("Temperature")->maximum(), 70);
        if (through_file)
            reading.LoadFrom(path);
        else
            reading.Click(reading.form->Control<QPushButton>("ImportState"));
        QCOMPARE(reading.questions, QStringList());
        QCOMPARE(reading.messages, QStringList());
        QCOMPARE(reading.Spin("Temperature")->value(), temperature);
        QCOMPARE(reading.form->Control<QLineEdit>("PasswdEdit")->text(), password);

        // Switching the scale afterwards works from the restored value.
        reading.Cue("Fahrenheit")->setChecked(true);
        // The switch first narrows the range, so 150 becomes 70 C and then 70 * 9 / 5 + 32 = 158
        // F; in the same way -150 becomes -70 C and then -94 F.
        QCOMPARE(reading.Spin("Temperature")->value(), temperature > 0 ? 158 : -94);
    }

    void valuesBeyondTheirRange_areNamedWithSavedAndShownValue()
    {
        StateForm f;
        // The values also raise the question about an incomplete state, and only the answer Yes
        // leads on to applying them and to the message checked below.
        f.answer = true;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(
            SavedState().replace("_Temperature=21", "_Temperature=99999").replace("_HowMany=0", "_HowMany=20000")));
        f.Click(f.form->Control<QPushButton>("ImportState"));
        QCOMPARE(f.questions.size(), 1);
        // Both numbers can be read but lie beyond the boxes' ranges. Each box stops at its
        // maximum, 200 and 10000, and the message names the saved value next to the shown one.
        QCOMPARE(f.messages, QStringList{QStringLiteral("These cues could not be restored:\r\n"
                                                        "Temperature: the state holds 99999, the window shows 200\r\n"
                                                        "HowMany: the state holds 20000, the window shows 10000")});
        QCOMPARE(f.Spin("Temperature")->value(), 200);
        QCOMPARE(f.Spin("HowMany")->value(), 10000);
    }

    void exportedState_isSecretAndLeavesTheClipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        {
            StateForm f;
            f.form->SetClipboardClearDelay(20ms);
            f.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("only mine"));
            f.ShowSettings();
            f.Click(f.form->Control<QPushButton>("ExportStateButton"));
            // The line ends on both sides make this match the whole phrase line. It is checked at
            // once, before waiting lets the 20 ms delay run out.
            QVERIFY(clipboard->text().contains(QStringLiteral("\r\nCommonPhrase=only mine\r\n")));
            QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
            QTRY_VERIFY(clipboard->text().isEmpty());

            // The password copy shares the clearing.
            f.Click(f.form->Control<QPushButton>("CopyPasswordToClipboard"));
            // The clipboard was just seen empty, so this text comes from the password copy, which
            // must then be cleared after the same short delay.
            QCOMPARE(clipboard->text(), f.form->Control<QLineEdit>("PasswdEdit")->text());
            QTRY_VERIFY(clipboard->text().isEmpty());
        }
        {
            StateForm f;
            f.Click(f.form->Control<QPushButton>("ExportStateButton"));
            QVERIFY(!clipboard->text().isEmpty());
            // This window keeps its default delay, and no event loop runs between the reset and
            // the check, so the clearing must come from the destruction of the form.
            f.form.reset(); // ending the program takes it off
            QVERIFY(clipboard->text().isEmpty());
        }
    }
};

QTEST_MAIN(StateFormTest)
#include "state_form_test.moc"
