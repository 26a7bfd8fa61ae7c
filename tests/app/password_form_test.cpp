// The password, the page checksums, the value cues and the state text, driven through the
// window's own widgets offscreen.

#include "form_fixture.h"
#include "secret_text.h"
#include "widgets/date_time_calendar.h"

#include "key_block.h"
#include "password_alphabet.h"

#include <QApplication>
#include <QCalendarWidget>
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

#include <sys/stat.h>

namespace {

// Tab indexes in PasswordNotebook, counted from 0. The checksum fields count from 1, so the page
// at index 3 writes to Checksum4.
constexpr int kWellBeing = 0, kWeather = 1, kCalendar = 3, kNews = 5;

// Works out independently of the window what PasswdHexEdit must show: the caller spells out the
// exact text that should be hashed, such as "abc210" for the phrase abc, temperature 21 and count
// 0. A mismatch therefore means that the form joined the pieces in another order or wrote one of
// them differently.
QString Hex(std::string_view text)
{
    std::array<std::uint8_t, 64> key{};
    velmoran::HashPhraseToKey(text, key);
    return velmoran::QStringOfSecret(velmoran::HexView(key));
}

// Same route as Hex, but ending in the password characters, for tests that compare PasswdEdit or
// the clipboard.
QString Password(std::string_view text)
{
    std::array<std::uint8_t, 64> key{};
    velmoran::HashPhraseToKey(text, key);
    return velmoran::QStringOfSecret(velmoran::PasswordFromKey(key));
}

// Types characters that have no key of their own on a Latin keyboard, as an input method does.
void TypeText(QWidget* widget, const QString& text)
{
    // The key code says nothing about the character, so a widget has to take it from the event's
    // text. Each QChar goes out as its own key press and release.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The view looks into a temporary, so it is copied into a std::string within the same expression,
// before that temporary is destroyed.
std::string Code(const char* cue) { return std::string(velmoran::DeriveCodeLetters(cue, 12).View()); }

// Adds shortcuts for the password page to the shared fixture. A fresh form starts with the phrase
// pinecone, temperature 21, count 0 and no cue ticked, so its password text is "pinecone210"; many
// expected values below build on that start.
struct PasswordForm : ShownForm {
    QCheckBox* Cue(const char* name) const { return Get<QCheckBox>(name); }
    QSpinBox* Spin(const char* name) const { return Get<QSpinBox>(name); }
    // Reads the checksum field belonging to a page index, whichever page is shown. The built name
    // is a temporary that lives until the whole call has finished, so passing its c_str() is
    // valid.
    QString Checksum(int page) const
    {
        return Get<QLineEdit>(("Checksum" + std::to_string(page + 1)).c_str())->text();
    }
    void ShowCuePage(int page) const { form->Control<QTabWidget>("PasswordNotebook")->setCurrentIndex(page); }
    // Toggles the cue with a real click, so a second call unticks it. The point lies near the left
    // edge because QCheckBox reacts only to clicks on its box and label, and the centre of a wide
    // widget may be beside them. Callers first show the cue's page; for cues on other pages the
    // tests use setChecked instead.
    void Tick(const char* name) const { QTest::mouseClick(Cue(name), Qt::LeftButton, {}, QPoint(4, 4)); }
    void TypePhrase(const QString& phrase) const
    {
        // A new form already holds pinecone, and without the clear the typed text would be added
        // to it.
        form->Control<QLineEdit>("CommonPhrase")->clear();
        QTest::keyClicks(form->Control<QLineEdit>("CommonPhrase"), phrase);
    }
    // Leaves the Settings page current as a side effect. A test that goes on to click cues has to
    // call ShowCuePage again.
    QString SettingsText() const
    {
        form->Control<QTabWidget>("PasswordNotebook")->setCurrentWidget(form->Control<QWidget>("SettingsSheet"));
        return form->Control<QPlainTextEdit>("CodesMemo")->toPlainText();
    }
};

} // namespace

// Each test builds its own PasswordForm, so no ticks or values carry over from one to the next.
// The clipboard is shared by the whole process, which is why tests that paste or import set it
// themselves first. Most checks compare PasswdHexEdit with Hex of the expected text, which covers
// the order and the spelling of each piece at once.
class PasswordFormTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. In test mode QStandardPaths points to separate locations,
    // so settings of the person running the tests are not read or overwritten there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Fixed results, not computed with Hex, so a change in the hashing itself shows up here even
    // though the other tests would still agree with themselves. Each index is the hash byte at the
    // same place modulo 74: E8 is 232, and 232 - 3 * 74 = 10; 4C is 76, which gives 2.
    void passwordFollowsPhraseAndValueCues_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QList<int>>("indexes");
        // With no phrase the hashed text is just the temperature 21 followed by the count 0.
        QTest::newRow("empty phrase: 210")
            << QString() << QStringLiteral("E8EE924C1DCB782F1BF5D3CEB488FDB293E551FB8BE45457A543E8C88AA31E04")
            << QList<int>{10, 16, 72, 2, 29, 55, 46, 47, 27, 23, 63, 58, 32, 62, 31, 30,
                          73, 7, 7, 29, 65, 6, 10, 13, 17, 67, 10, 52, 64, 15, 30, 4};
        QTest::newRow("abc: abc210")
            << QStringLiteral("abc") << QStringLiteral("BF8D569D45E8DB5E50EC7EF9023EE82E790D423A3DA84625D8BF23B774B37F48")
            << QList<int>{43, 67, 12, 9, 69, 10, 71, 20, 6, 14, 52, 27, 2, 62, 10, 46,
                          47, 13, 66, 58, 61, 20, 70, 37, 68, 43, 35, 35, 42, 31, 53, 72};
    }

    void passwordFollowsPhraseAndValueCues()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, hex);
        QFETCH(QList<int>, indexes);
        PasswordForm f;
        f.TypePhrase(phrase);
        if (phrase.isEmpty())
            f.form->Control<QLineEdit>("CommonPhrase")->setText(QString()); // keyClicks of nothing changes nothing
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), hex);
        QString expected;
        // The table stores positions in the alphabet rather than characters, so the expected
        // password is looked up here one character per hash byte, 32 in all.
        for (int index : indexes)
            expected += QChar::fromLatin1(velmoran::PasswordAlphabet[static_cast<std::size_t>(index)]);
        QCOMPARE(f.form->Control<QLineEdit>("PasswdEdit")->text(), expected);
    }

    // The order in which the user ticks cues must not matter, or the same set of cues would give
    // different passwords.
    void tickedCues_addCodesInCatalogueOrder()
    {
        PasswordForm f;
        f.TypePhrase(QStringLiteral("p"));
        f.ShowCuePage(kWeather);
        f.Tick("Breeze");
        f.Tick("Windy");
        const QString hex = f.form->Control<QLineEdit>("PasswdHexEdit")->text();
        // Breeze was ticked first, yet Windy's code comes first. The codes follow the phrase and
        // stand before the temperature 21 and the count 0.
        QCOMPARE(hex, Hex("p" + Code("Windy") + Code("Breeze") + "21" + "0"));
        // The first two clicks untick both cues; the next two tick them again in the opposite
        // order, and the hash must come out the same.
        f.Tick("Breeze");
        f.Tick("Windy");
        f.Tick("Windy");
        f.Tick("Breeze");
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), hex);
    }

    void calendarDate_joinsWhileUseCalendarIsTicked()
    {
        // Fixes the date separator as "/". The date is still written year first with two-digit
        // month and day, not in the American order.
        RegionalOverride regional(QLocale(QLocale::English, QLocale::UnitedStates));
        PasswordForm f;
        f.TypePhrase(QStringLiteral("abc"));
        // The time 13:05 is set as well but must not appear in the hashed text, which holds the
        // date alone.
        f.Get<velmoran::DateTimeCalendar>("Calendar")->SetDateTime(QDateTime(QDate(2025, 1, 1), QTime(13, 5)));
        f.ShowCuePage(kCalendar);
        f.Tick("UseCalendar");
        // UseCalendar stands for bit 1 of its page's checksum, hence 2. The date has no part in
        // it, so the value is still 2 after the date changes below.
        QCOMPARE(f.Checksum(kCalendar), QStringLiteral("2"));
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("abc_2025/01/01_21" + Code("UseCalendar") + "0"));
        // Choosing another day has to reach the password at once, without ticking the cue again.
        f.Get<velmoran::DateTimeCalendar>("Calendar")->setSelectedDate(QDate(2025, 1, 2));
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("abc_2025/01/02_21" + Code("UseCalendar") + "0"));
        QCOMPARE(f.Checksum(kCalendar), QStringLiteral("2"));
    }

    // Qt's calendar is built when its page is first shown, not at start-up; it then holds the
    // date set before and takes the place in the page's tab order that the calendar cue has.
    void calendar_builtWhenItsPageIsShown()
    {
        PasswordForm f;
        auto* cue = f.Get<velmoran::DateTimeCalendar>("Calendar");
        cue->SetDateTime(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        // A date before the earliest one allowed is moved up to that limit, 1752-09-24, rather
        // than ignored, which would have left 2025-01-01.
        cue->setSelectedDate(QDate(1700, 1, 1));
        QCOMPARE(cue->selectedDate(), QDate(1752, 9, 24));
        // The cue has already accepted and limited dates by now, so it must keep the date itself
        // and not rely on Qt's calendar for it.
        QVERIFY(f.form->findChildren<QCalendarWidget*>().isEmpty());

        f.ShowCuePage(kCalendar);
        const QList<QCalendarWidget*> built = f.form->findChildren<QCalendarWidget*>();
        QCOMPARE(built.size(), 1);
        QCOMPARE(built.first()->selectedDate(), QDate(1752, 9, 24));
        QCOMPARE(built.first()->accessibleName(), QStringLiteral("Calendar"));

        built.first()->setFocus();
        // QCalendarWidget hands the focus to a widget inside it, so the key goes to whichever
        // widget really has the focus. For the same reason the way back is checked with
        // isAncestorOf and not by comparing with the calendar itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Cue("UseCalendar"));
        QTest::keyClick(f.Cue("UseCalendar"), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(built.first()->isAncestorOf(QApplication::focusWidget()));
    }

    // Numbers the program writes are ASCII in every language; the date separator is the one of
    // the locale's short date format, or "/" where it has none.
    void desktopLanguage_changesOnlyTheDateSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        // The separators come from the locale data built into Qt, so a Qt upgrade that changes a
        // short date format can change the right answer for a row.
        const std::pair<const char*, const char*> rows[] = {
            {"C", "/"},     {"POSIX", "/"},  {"en_US", "/"}, {"en_GB", "/"}, {"fr_FR", "/"},
            {"ja_JP", "/"}, {"de_DE", "."},  {"ru_RU", "."}, {"hu_HU", "."}, {"ko_KR", "."},
            {"bg_BG", "."}, {"sv_SE", "-"},  {"nl_NL", "-"}, {"lt_LT", "-"}, {"en_CA", "-"},
            // Digits of another script, a minus sign U+2212, or direction marks in the date format
            {"ar_EG", "/"}, {"fa_IR", "/"},  {"hi_IN", "/"}, {"fi_FI", "."}, {"nb_NO", "."},
            {"et_EE", "."}, {"sl_SI", "."},  {"hr_HR", "."}, {"he_IL", "."},
        };
        for (const auto& [locale, separator] : rows)
            QTest::newRow(locale) << QString::fromLatin1(locale) << QString::fromLatin1(separator);
    }

    void desktopLanguage_changesOnlyTheDateSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        // Built before the form and therefore destroyed after it, so the form is created, used and
        // torn down under the same locale.
        RegionalOverride regional{QLocale(locale)};
        PasswordForm f;
        f.Spin("Temperature")->setValue(-5);
        f.Spin("HowMany")->setValue(1021);
        f.Get<velmoran::DateTimeCalendar>("Calendar")->SetDateTime(QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        // Set directly, since the calendar page is not the one shown.
        f.Cue("UseCalendar")->setChecked(true);
        QCOMPARE(f.Spin("Temperature")->text(), QStringLiteral("-5"));
        QCOMPARE(f.Spin("HowMany")->text(), QStringLiteral("1021"));
        const std::string sep = separator.toStdString();
        // For de_DE the text is pinecone_2025.01.01_-5, the UseCalendar code, then 1021. The minus
        // is the ASCII one and the thousands are not grouped, so only the separator differs
        // between rows.
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(),
                 Hex("pinecone_2025" + sep + "01" + sep + "01_-5" + Code("UseCalendar") + "1021"));
        const QString state = f.SettingsText();
        QVERIFY(state.contains(QStringLiteral("\n_Temperature=-5\n")));
        QVERIFY(state.contains(QStringLiteral("\n_HowMany=1021\n")));
    }

    // Typed digits are turned into ASCII while typing. Otherwise the same number would give
    // another password depending on the keyboard.
    void spinEdits_takeTypedDigitsOfAnyScriptAsAscii()
    {
        RegionalOverride regional{QLocale(QStringLiteral("ar_EG"))};
        PasswordForm f;
        f.ShowCuePage(kNews);
        QSpinBox* count = f.Spin("HowMany");
        count->setFocus();
        count->selectAll();
        TypeText(count, QStringLiteral("\u0662\u0661")); // Arabic-Indic 2 and 1
        QCOMPARE(count->text(), QStringLiteral("21"));
        QCOMPARE(count->value(), 21);
        // The first 21 is the default temperature, the second the count just typed.
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("pinecone2121"));
    }

    // The field writes "03" as "3" when the user leaves it; the password shown and copied must be
    // the one of the text shown at every moment.
    void spinEditTidiedOnLeaving_passwordFollowsTheTextShown()
    {
        PasswordForm f;
        f.ShowCuePage(kNews);
        QSpinBox* count = f.Spin("HowMany");
        count->setFocus();
        // Focus may arrive only after events have been processed, and the later check that the
        // field lost it means nothing unless it had it first.
        QTRY_VERIFY(count->hasFocus());
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("03"));
        QCOMPARE(count->text(), QStringLiteral("03"));
        // The hashed text ends in 21 and 03, the characters as typed, not the number 3.
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("pinecone2103"));
        // Leaving the field changes its text from 03 to 3 while the value is 3 both before and
        // after. A password refreshed only on a change of value would stay at the one for 03.
        QTest::keyClick(count, Qt::Key_Tab);
        QVERIFY(!count->hasFocus());
        QCOMPARE(count->text(), QStringLiteral("3"));
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("pinecone213"));
        QCOMPARE(f.form->Control<QLineEdit>("PasswdEdit")->text(), Password("pinecone213"));
        QTest::mouseClick(f.form->Control<QPushButton>("CopyPasswordToClipboard"), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), Password("pinecone213"));
    }

    // Each ticked box adds its own power of two to the checksum of its page.
    void pageChecksums_countTickedBoxesOfThePageShown()
    {
        PasswordForm f;
        f.ShowCuePage(kWellBeing);
        f.Tick("FeelFine");
        f.Tick("Jogging");
        // Two boxes, two bits: 129 = 1 + 128.
        QCOMPARE(f.Checksum(kWellBeing), QStringLiteral("129"));
        // With FeelFine and Jogging these sixteen make eighteen boxes, so the sum is 2^18 - 1 =
        // 262143.
        for (const char* name : {"Terrific", "Sleepy", "Tired", "RideAbike", "Gym", "SwimmingPool", "Yoga",
                                 "CouldntSleep", "Headache", "Sick", "SoreThroat", "JustCold", "Cough",
                                 "RunningNose", "Dizziness", "Hungry"})
            f.Cue(name)->setChecked(true);
        QCOMPARE(f.Checksum(kWellBeing), QStringLiteral("262143"));

        // A change while another page is shown updates that page's field, not the checkbox's.
        f.ShowCuePage(kNews);
        // FeelFine belongs to the first page, but only the News field is recalculated. The first
        // page's field keeps 262143 although one of its boxes is now clear.
        f.Cue("FeelFine")->setChecked(false);
        QCOMPARE(f.Checksum(kWellBeing), QStringLiteral("262143"));
        QCOMPARE(f.Checksum(kNews), QStringLiteral("0"));
        // A number field has no bit in the checksum, so the value 5 leaves it at 0.
        f.Spin("HowMany")->setValue(5);
        QCOMPARE(f.Checksum(kNews), QStringLiteral("0"));

        // The Settings page has no checksum field: nothing is written.
        f.form->Control<QTabWidget>("PasswordNotebook")->setCurrentWidget(f.form->Control<QWidget>("SettingsSheet"));
        f.Cue("Collision")->setChecked(true);
        QCOMPARE(f.Checksum(kNews), QStringLiteral("0"));
    }

    // Columns are the value set in Celsius, the value after ticking Fahrenheit, and the value
    // after unticking it. Results are rounded to whole degrees: 21 gives 69.8, so 70, and 70 gives
    // 21.1, so 21. The clamping rows are limited to 70 and -70 before the conversion, so they come
    // back as the limit and not as the number first set.
    void fahrenheit_convertsTemperatureAndRange_data()
    {
        QTest::addColumn<int>("celsius");
        QTest::addColumn<int>("fahrenheit");
        QTest::addColumn<int>("back");
        QTest::newRow("start") << 21 << 70 << 21;
        QTest::newRow("body") << 37 << 99 << 37;
        QTest::newRow("upper bound clamps") << 200 << 158 << 70;
        QTest::newRow("lower bound clamps") << -150 << -94 << -70;
    }

    void fahrenheit_convertsTemperatureAndRange()
    {
        QFETCH(int, celsius);
        QFETCH(int, fahrenheit);
        QFETCH(int, back);
        PasswordForm f;
        f.ShowCuePage(kWeather);
        QSpinBox* temperature = f.Spin("Temperature");
        temperature->setValue(celsius);
        f.Tick("Fahrenheit");
        QCOMPARE(temperature->value(), fahrenheit);
        QCOMPARE(f.Get<QLabel>("TempScale")->text(), QStringLiteral("\u00b0F"));
        // The range is converted along with the value: -70 * 9 / 5 + 32 = -94 and 70 * 9 / 5 + 32
        // = 158. Without the wider range a value of 158 could not be held.
        QCOMPARE(temperature->minimum(), -94);
        QCOMPARE(temperature->maximum(), 158);
        QCOMPARE(f.Checksum(kWeather), QStringLiteral("262144"));
        // The password uses the number as displayed, so 21 becomes 70 in it, and the cue's own
        // code follows the temperature.
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(),
                 Hex("pinecone" + std::to_string(fahrenheit) + Code("Fahrenheit") + "0"));
        f.Tick("Fahrenheit");
        QCOMPARE(temperature->value(), back);
        QCOMPARE(f.Get<QLabel>("TempScale")->text(), QStringLiteral("\u00b0C"));
        QCOMPARE(temperature->minimum(), -70);
        QCOMPARE(temperature->maximum(), 70);
        QCOMPARE(f.Checksum(kWeather), QStringLiteral("0"));
    }

    void zeroFahrenheit_isMinus18Celsius()
    {
        PasswordForm f;
        f.Cue("Fahrenheit")->setChecked(true);
        f.Spin("Temperature")->setValue(0);
        f.Cue("Fahrenheit")->setChecked(false);
        // 0 °F is -17.8 °C. Rounding to the nearest degree gives -18, where cutting off the
        // fraction would give -17.
        QCOMPARE(f.Spin("Temperature")->value(), -18);
        QCOMPARE(f.Spin("Temperature")->text(), QStringLiteral("-18"));
    }

    // Negative temperatures can be reached by setValue and the arrow keys, but a typed minus is
    // dropped and the digits after it are kept.
    void temperatureField_refusesATypedMinus()
    {
        PasswordForm f;
        f.ShowCuePage(kWeather);
        QSpinBox* temperature = f.Spin("Temperature");
        temperature->selectAll();
        QTest::keyClicks(temperature, QStringLiteral("-5"));
        QCOMPARE(temperature->text(), QStringLiteral("5"));
        temperature->setValue(-5);
        // A negative value set by the program enters the password with its sign: -5, then the
        // count 0.
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("pinecone-50"));

        // Nor while the value is already negative: the typed minus is refused, the digit taken.
        for (const QString& typed : {QStringLiteral("-7"), QStringLiteral("\u22127")}) {
            temperature->setValue(-5);
            temperature->selectAll();
            TypeText(temperature, typed);
            QCOMPARE(temperature->text(), QStringLiteral("7"));
        }
        // The minus the value put there stays while its digits are retyped.
        temperature->setValue(-5);
        // Backspace removes the 5 and leaves a lone minus, which must survive as an unfinished
        // entry so that the 7 makes -7.
        QTest::keyClick(temperature, Qt::Key_End);
        QTest::keyClick(temperature, Qt::Key_Backspace);
        QTest::keyClicks(temperature, QStringLiteral("7"));
        QCOMPARE(temperature->text(), QStringLiteral("-7"));
        QCOMPARE(temperature->value(), -7);
        // The arrow keys still reach negative values.
        temperature->setValue(0);
        QTest::keyClick(temperature, Qt::Key_Down);
        QCOMPARE(temperature->text(), QStringLiteral("-1"));
    }

    // The rows cover LF, CR LF and a lone CR, at the end, inside and around the pasted text. The
    // cursor counts only what was kept: pasting X with its breaks at position 4 leaves it at 5.
    void pastedPhrase_dropsLineBreaks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("copied with its line end") << QString() << 0 << QStringLiteral("pinecone\n")
                                                  << QStringLiteral("pinecone") << 8;
        QTest::newRow("CR LF inside") << QString() << 0 << QStringLiteral("pine\r\ncone")
                                      << QStringLiteral("pinecone") << 8;
        QTest::newRow("into the middle") << QStringLiteral("pinecone") << 4 << QStringLiteral("\r\nX\r")
                                         << QStringLiteral("pineXcone") << 5;
    }

    void pastedPhrase_dropsLineBreaks()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        PasswordForm f;
        f.form->Control<QLineEdit>("CommonPhrase")->setText(before);
        f.form->Control<QLineEdit>("CommonPhrase")->setFocus();
        // Comes after setText, which moves the cursor to the end of the text.
        f.form->Control<QLineEdit>("CommonPhrase")->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(f.form->Control<QLineEdit>("CommonPhrase"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), after);
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->cursorPosition(), cursorAfter);
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex(after.toStdString() + "210"));
    }

    // QLineEdit holds 32767 characters unless told otherwise and silently cuts what is longer,
    // which would give a password for another phrase. The import therefore has to work with a
    // raised limit.
    void longPhraseFromAState_isTakenWhole()
    {
        PasswordForm f;
        std::string phrase;
        // The running numbers make the text differ along its length, so a lost or repeated stretch
        // changes the hash. The loop may overshoot, and the resize then cuts to exactly 100,000.
        for (int i = 0; phrase.size() < 100'000; ++i)
            phrase += std::to_string(i) + '-';
        phrase.resize(100'000);
        QGuiApplication::clipboard()->setText(
            QString::fromStdString("[PasswordState]\r\nCommonPhrase=" + phrase + "\r\n"));
        QTest::mouseClick(f.form->Control<QPushButton>("ImportState"), Qt::LeftButton);
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text().size(), 100'000);
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex(phrase + "210"));
    }

    void settingsPage_showsCapturedState()
    {
        PasswordForm f;
        std::string expected = "[PasswordState]\n_Temperature=21\n_HowMany=0\nCommonPhrase=pinecone\n[Misc]\n"
                               "ProgramCaption=Velmoran\n[PasswordCodes]\nFeelFine=" + Code("FeelFine") + "\n";
        QVERIFY(f.SettingsText().toStdString().starts_with(expected));
        // Seven lines come before the codes: three section headings, temperature, count, phrase
        // and caption. The remaining 110 lines are the cue codes, and the text ends with a single
        // line break.
        QCOMPARE(f.SettingsText().count(u'\n'), 7 + 110);

        f.ShowCuePage(kWellBeing);
        f.Tick("FeelFine");
        f.Tick("Jogging");
        // A ticked cue gets a line with 1 ahead of the number lines. An unticked one gets none, so
        // _Temperature follows straight after the two ticked here.
        QVERIFY(f.SettingsText().startsWith(QStringLiteral("[PasswordState]\n_FeelFine=1\n_Jogging=1\n_Temperature=21\n")));
    }

    void defaultState_unticksCuesAndKeepsValues()
    {
        PasswordForm f;
        f.Cue("Rain")->setChecked(true);
        f.Cue("Fahrenheit")->setChecked(true);
        f.Spin("HowMany")->setValue(12);
        f.TypePhrase(QStringLiteral("other"));
        f.form->Control<QTabWidget>("PasswordNotebook")->setCurrentWidget(f.form->Control<QWidget>("SettingsSheet"));
        QTest::mouseClick(f.form->Control<QPushButton>("DefaultStateButton"), Qt::LeftButton);
        QVERIFY(!f.Cue("Rain")->isChecked());
        QVERIFY(!f.Cue("Fahrenheit")->isChecked());
        // Ticking Fahrenheit had turned 21 into 70, and unticking it converts back to 21.
        // Resetting the tick without the conversion would leave 70 as degrees Celsius.
        QCOMPARE(f.Spin("Temperature")->value(), 21);
        QCOMPARE(f.Spin("HowMany")->value(), 12);
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("pinecone"));
        // The memo is read directly, as the Settings page is already shown; the button has to
        // refresh it in place.
        QVERIFY(f.form->Control<QPlainTextEdit>("CodesMemo")->toPlainText().contains(QStringLiteral("_HowMany=12\n")));
    }

    void importedState_appliesTicksCodesPhraseAndCaption()
    {
        PasswordForm f;
        // Keys match without regard to case, and only a value of exactly 1 ticks a cue, so "true"
        // and " 1" do not. A line is split at its first equals sign, which keeps a=b whole as the
        // phrase.
        QGuiApplication::clipboard()->setText(QStringLiteral(
            "[PasswordState]\r\n_rain=1\r\n_feelfine=1\r\n_FeelFine=0\r\n_Sunshine=true\r\n_Hail= 1\r\n"
            "CommonPhrase=a=b\r\n[Misc]\r\nProgramCaption=Elsewhere\r\n[PasswordCodes]\r\nRain=xyz\r\nFeelFine=\r\n"));
        QTest::mouseClick(f.form->Control<QPushButton>("ImportState"), Qt::LeftButton);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(f.Cue("Rain")->isChecked());
        QVERIFY(f.Cue("FeelFine")->isChecked()); // the first of two lines with the same key counts
        QVERIFY(!f.Cue("Sunshine")->isChecked());
        QVERIFY(!f.Cue("Hail")->isChecked());
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("a=b"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Elsewhere"));
        // Rain uses the imported code xyz, while the empty code for FeelFine leaves its derived
        // one in force. Temperature and count are not in the text and stay at 21 and 0.
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), Hex("a=b" + Code("FeelFine") + "xyz" + "210"));
    }

    void importedState_badCalendarNumberIsReported_data()
    {
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number") << QStringLiteral("soon") << QStringLiteral("\"soon\" is an invalid float");
        // An empty value in this column means that the test leaves out the Calendar line
        // altogether.
        QTest::newRow("missing") << QString() << QStringLiteral("\"\" is an invalid float");
        QTest::newRow("out of range") << QStringLiteral("3000000")
                                      << QStringLiteral("Invalid Date: 3000000. Must be between ");
    }

    void importedState_badCalendarNumberIsReported()
    {
        QFETCH(QString, calendar);
        QFETCH(QString, message);
        RegionalOverride regional(QLocale::c());
        PasswordForm f;
        const QDate before = f.Get<velmoran::DateTimeCalendar>("Calendar")->selectedDate();
        QString text = QStringLiteral("[PasswordState]\r\n_UseCalendar=1\r\n");
        if (!calendar.isEmpty())
            text += QStringLiteral("Calendar=%1\r\n").arg(calendar);
        QGuiApplication::clipboard()->setText(text + QStringLiteral("CommonPhrase=changed\r\n"));
        QTest::mouseClick(f.form->Control<QPushButton>("ImportState"), Qt::LeftButton);
        QCOMPARE(f.messages.size(), 1);
        QVERIFY2(f.messages.first().startsWith(message), qPrintable(f.messages.first()));
        // Ticks are applied before the calendar number is read, and the phrase after it. The
        // failed number therefore leaves the cue ticked but the date and the phrase as they were.
        QVERIFY(f.Cue("UseCalendar")->isChecked());
        QCOMPARE(f.Get<velmoran::DateTimeCalendar>("Calendar")->selectedDate(), before);
        QCOMPARE(f.form->Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("pinecone"));
    }

    void importedCalendarNumber_setsDateAndTime()
    {
        RegionalOverride regional(QLocale::c());
        PasswordForm f;
        // The whole part counts days from 1899-12-30 and the fraction is the part of the day:
        // 45658 is 2025-01-01, and .5 is noon.
        QGuiApplication::clipboard()->setText(QStringLiteral("[PasswordState]\r\n_UseCalendar=1\r\nCalendar=45658.5\r\n"));
        QTest::mouseClick(f.form->Control<QPushButton>("ImportState"), Qt::LeftButton);
        QCOMPARE(f.Get<velmoran::DateTimeCalendar>("Calendar")->DateTime(), QDateTime(QDate(2025, 1, 1), QTime(12, 0)));
        // The Calendar line is written between the numbers and the phrase, with the same fraction
        // it was read with.
        QVERIFY(f.SettingsText().contains(QStringLiteral("\n_HowMany=0\nCalendar=45658.5\nCommonPhrase=pinecone\n")));
    }

    // Each text contains _Rain=1, so a loader that applied lines before finding the fault would
    // show it by ticking Rain. The last row carries more than 2^20 bytes.
    void refusedStateTexts_changeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no header") << QByteArray("_Rain=1\r\n");
        QTest::newRow("invalid UTF-8") << QByteArray("[PasswordState]\r\n_Rain=1\r\nCommonPhrase=\xff\xfe\r\n");
        QTest::newRow("too large") << (QByteArray("[PasswordState]\r\n_Rain=1\r\n") + QByteArray((1 << 20) + 1, 'x'));
    }

    void refusedStateTexts_changeNothing()
    {
        QFETCH(QByteArray, bytes);
        PasswordForm f;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("state.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Stands in for the file dialog, which would otherwise wait for a user. It captures the
        // path by reference, so the path must outlive the click.
        f.form->SetFileChooser([&](QFileDialog*, const QString&) { return path; });
        const QString hex = f.form->Control<QLineEdit>("PasswdHexEdit")->text();
        QTest::mouseClick(f.form->Control<QPushButton>("LoadStateButton"), Qt::LeftButton);
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(!f.Cue("Rain")->isChecked());
        QCOMPARE(f.form->Control<QLineEdit>("PasswdHexEdit")->text(), hex);
    }

    void loadState_refusesWhatIsNotARegularFile()
    {
        PasswordForm f;
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("state.txt"));
        // Opening a FIFO for reading normally waits until someone opens it for writing. A loader
        // that opened it without checking would hang here instead of failing.
        QCOMPARE(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
        for (const QString& path : {fifo, dir.path(), dir.filePath(QStringLiteral("missing.txt"))}) {
            f.form->SetFileChooser([&](QFileDialog*, const QString&) { return path; });
            QTest::mouseClick(f.form->Control<QPushButton>("LoadStateButton"), Qt::LeftButton);
        }
        // One message for each of the FIFO, the directory and the missing file.
        QCOMPARE(f.messages.size(), 3);
    }

    void savedState_loadsBackToTheSamePassword()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("state.txt"));
        QString hex;
        {
            PasswordForm f;
            f.Cue("Deer")->setChecked(true);
            // With this ticked the date is part of the password, so the file has to carry it too.
            f.Cue("UseCalendar")->setChecked(true);
            f.TypePhrase(QStringLiteral("mountain"));
            f.form->SetFileChooser([&](QFileDialog*, const QString&) { return path; });
            f.form->Control<QTabWidget>("PasswordNotebook")->setCurrentWidget(f.form->Control<QWidget>("SettingsSheet"));
            QTest::mouseClick(f.form->Control<QPushButton>("SaveStateButton"), Qt::LeftButton);
            QVERIFY(f.messages.isEmpty());
            hex = f.form->Control<QLineEdit>("PasswdHexEdit")->text();
        }
        struct stat info{};
        QCOMPARE(stat(path.toLocal8Bit().constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u); // it holds the phrase
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file uses CR LF line ends, unlike the text in the Settings memo.
        QVERIFY(saved.readAll().contains("\r\nCommonPhrase=mountain\r\n"));

        PasswordForm g;
        // Moves the new form to another date first, so the hashes can match only if loading
        // restores the saved one.
        g.Get<velmoran::DateTimeCalendar>("Calendar")->setSelectedDate(QDate(2001, 2, 3));
        g.form->SetFileChooser([&](QFileDialog*, const QString&) { return path; });
        QTest::mouseClick(g.form->Control<QPushButton>("LoadStateButton"), Qt::LeftButton);
        QVERIFY(g.messages.isEmpty());
        QCOMPARE(g.form->Control<QLineEdit>("PasswdHexEdit")->text(), hex);
    }

    void copyToClipboard_marksThePasswordSecretAndClearsIt()
    {
        PasswordForm f;
        f.form->Control<QLineEdit>("CommonPhrase")->setText(QString());
        QTest::mouseClick(f.form->Control<QPushButton>("CopyPasswordToClipboard"), Qt::LeftButton);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The password has 32 characters even for an empty phrase, because the temperature and
        // count are still hashed.
        QCOMPARE(clipboard->text().size(), 32);
        QCOMPARE(clipboard->text(), f.form->Control<QLineEdit>("PasswdEdit")->text());
        // Clipboard managers that know this hint, such as KDE's Klipper, keep such an entry out of
        // their history.
        QCOMPARE(clipboard->mimeData()->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
        f.form.reset(); // ending the program takes the password off the clipboard
        QVERIFY(clipboard->text().isEmpty());

        // The clean-up on closing has to check that the clipboard still holds the form's own
        // password. Clearing it regardless would destroy what the user copied later.
        PasswordForm g;
        QTest::mouseClick(g.form->Control<QPushButton>("CopyPasswordToClipboard"), Qt::LeftButton);
        clipboard->setText(QStringLiteral("something else"));
        g.form.reset(); // what the user copied since stays
        QCOMPARE(clipboard->text(), QStringLiteral("something else"));
    }
};

// Creates the QApplication that the widgets need and runs the private slots in order. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PasswordFormTest)
#include "password_form_test.moc"
