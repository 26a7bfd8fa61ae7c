// The state text taken in and given out by the Settings page: loading and importing restore
// the password they were saved with, the checksums follow what was applied, and an exported
// state leaves the clipboard again. Driven through the window's own widgets offscreen.

#include "form_fixture.h"

#include "key_block.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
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

QString Hex(std::string_view text)
{
    std::array<std::uint8_t, 64> key{};
    velmoran::HashPhraseToKey(text, key);
    return QString::fromStdString(velmoran::HexView(key));
}

struct StateForm : ShownForm {
    QCheckBox* Cue(const char* name) const { return Get<QCheckBox>(name); }
    QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }
    QString Checksum(int page) const { return form->ChecksumEdits[static_cast<std::size_t>(page)]->text(); }
    void ShowSettings() const { form->PasswordNotebook->setCurrentWidget(form->SettingsSheet); }
    void Click(QPushButton* button) const { QTest::mouseClick(button, Qt::LeftButton); }

    // The state is written to path by "Save state" or read from it by "Load state".
    void SaveTo(const QString& path) const
    {
        form->SetFileChooser([path](QFileDialog*, const QString&) { return path; });
        Click(form->SaveStateButton);
    }
    void LoadFrom(const QString& path) const
    {
        form->SetFileChooser([path](QFileDialog*, const QString&) { return path; });
        Click(form->LoadStateButton);
    }
};

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

const char* const kChecksumPages[] = {"Well being", "Weather", "Park/Forest", "Calendar", "Garden", "News"};

} // namespace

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
            WriteFile(path, text.toUtf8());
            f.LoadFrom(path);
        } else {
            QGuiApplication::clipboard()->setText(text);
            f.Click(f.form->ImportState);
        }
        QVERIFY2(f.messages.isEmpty(), qPrintable(f.messages.join(u'\n')));
        QVERIFY(f.Cue("Snow")->isChecked());
        QCOMPARE(f.form->CommonPhrase->text(), QStringLiteral("marked"));
        QVERIFY(f.form->CodesMemo->toPlainText().startsWith(QStringLiteral("_Snow=1\n")));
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
        saving.Cue("Fahrenheit")->setChecked(fahrenheit);
        saving.Spin("Temperature")->setValue(temperature);
        saving.Spin("HowMany")->setValue(count);
        saving.form->CommonPhrase->setText(QStringLiteral("mountain pass"));
        saving.ShowSettings();
        if (through_file)
            saving.SaveTo(path);
        else
            saving.Click(saving.form->ExportStateButton);
        QVERIFY(saving.messages.isEmpty());
        const QString password = saving.form->PasswdEdit->text();
        QCOMPARE(saving.form->PasswdHexEdit->text(),
                 Hex("mountain pass" + velmoran::DeriveCodeLetters("Rain", 12) + std::to_string(temperature) +
                     (fahrenheit ? velmoran::DeriveCodeLetters("Fahrenheit", 12) : "") +
                     velmoran::DeriveCodeLetters("Deer", 12) + std::to_string(count)));

        // The window it is read into starts on the other scale, with other values.
        StateForm reading;
        reading.Cue("Fahrenheit")->setChecked(!fahrenheit);
        reading.Spin("Temperature")->setValue(10);
        reading.Spin("HowMany")->setValue(42);
        if (through_file)
            reading.LoadFrom(path);
        else
            reading.Click(reading.form->ImportState);
        QVERIFY2(reading.messages.isEmpty(), qPrintable(reading.messages.join(u'\n')));
        QCOMPARE(reading.Cue("Fahrenheit")->isChecked(), fahrenheit);
        QCOMPARE(reading.Spin("Temperature")->value(), temperature);
        QCOMPARE(reading.Spin("HowMany")->value(), count);
        QCOMPARE(reading.form->PasswdEdit->text(), password);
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
        f.Click(f.form->DefaultStateButton);
        QVERIFY(!f.Cue("Fahrenheit")->isChecked());
        QCOMPARE(f.Spin("Temperature")->value(), 20);
        QCOMPARE(f.Spin("HowMany")->value(), 12);
        QVERIFY(f.form->CodesMemo->toPlainText().startsWith(
            QStringLiteral("[PasswordState]\n_Temperature=20\n_HowMany=12\nCommonPhrase=pinecone\n")));
        QCOMPARE(f.form->PasswdHexEdit->text(), Hex("pinecone2012"));

        // Pressed again, the default state is the state the window now shows.
        f.Click(f.form->DefaultStateButton);
        QCOMPARE(f.Spin("Temperature")->value(), 20);
        QCOMPARE(f.form->PasswdHexEdit->text(), Hex("pinecone2012"));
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
        f.form->PasswordNotebook->setCurrentIndex(1);
        f.Cue("Snow")->setChecked(true);
        f.Cue("FeelFine")->setChecked(true);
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
            f.Click(f.form->ImportState);
        }
        QVERIFY(f.messages.isEmpty());
        const QStringList expected = {QStringLiteral("2176"), QStringLiteral("16"), QStringLiteral("131072"),
                                      QStringLiteral("4"),    QStringLiteral("1"),  QStringLiteral("524288")};
        for (int page = 0; page < 6; ++page)
            QVERIFY2(f.Checksum(page) == expected[page], kChecksumPages[page]);

        f.ShowSettings();
        f.Click(f.form->DefaultStateButton);
        for (int page = 0; page < 6; ++page)
            QVERIFY2(f.Checksum(page) == QStringLiteral("0"), kChecksumPages[page]);
    }

    void exportedState_isSecretAndLeavesTheClipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        {
            StateForm f;
            f.form->SetClipboardClearDelay(20ms);
            f.form->CommonPhrase->setText(QStringLiteral("only mine"));
            f.ShowSettings();
            f.Click(f.form->ExportStateButton);
            QVERIFY(clipboard->text().contains(QStringLiteral("\r\nCommonPhrase=only mine\r\n")));
            QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
            QTRY_VERIFY(clipboard->text().isEmpty());

            // The password copy shares the clearing.
            f.Click(f.form->CopyPasswordToClipboard);
            QCOMPARE(clipboard->text(), f.form->PasswdEdit->text());
            QTRY_VERIFY(clipboard->text().isEmpty());
        }
        {
            StateForm f;
            f.Click(f.form->ExportStateButton);
            QVERIFY(!clipboard->text().isEmpty());
            f.form.reset(); // ending the program takes it off
            QVERIFY(clipboard->text().isEmpty());
        }
    }
};

QTEST_MAIN(StateFormTest)
#include "state_form_test.moc"
