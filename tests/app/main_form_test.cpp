// The window as built: creation order, password cues, checksum fields, focus rules, the
// algorithm coupling and accessible names, driven through the real widgets offscreen.

#include "form_fixture.h"
#include "widgets/file_name_edit.h"
#include "cipher_component.h"
#include "cue_catalogue.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <vector>

using velmoran::ComponentKind;

namespace {

// The window description, in creation order.
const char* const kCreationOrder[] = {
    "MainNotebook", "PasswordSheet", "PasswordNotebook",
    "WellBeingSheet", "FeelFine", "Terrific", "Sleepy", "Tired", "Jogging", "RideAbike", "Gym",
    "SwimmingPool", "Yoga", "CouldntSleep", "Headache", "Sick", "SoreThroat", "JustCold", "Cough",
    "RunningNose", "Dizziness", "Hungry", "Checksum1", "Label4", "WeatherSheet", "Sunshine", "Windy",
    "Clouds", "Breeze", "GustsOfWind", "Rain", "Downpour", "Cold", "Freezing", "Warm", "Hot",
    "Temperature", "Label2", "TempScale", "Fahrenheit", "Snow", "Hail", "HeavyClouds", "StormyClouds",
    "Storm", "Rainbow", "Checksum2", "Label5", "ParkSheet", "Tranquility", "SeenVelmoran", "Rabbit",
    "Rat", "Fox", "Dog", "OtherPeople", "FallenTree", "Puddles", "Mud", "Stream", "River", "Lake",
    "Creek", "Fishing", "WatchingBirds", "Hunting", "Deer", "SmallGame", "Checksum3", "Label6",
    "CalendarSheet", "Calendar", "UseCalendar", "Tomorrow", "Yesterday", "Birthday", "Anniversary",
    "Holiday", "TimeOff", "Mother", "Father", "Sister", "Brother", "Uncle", "Aunt", "Cousin", "Friend",
    "Checksum4", "Label7", "GardenSheet", "Seeds", "Seedlings", "PruningScissors", "Slugs",
    "RaisedBeds", "Planters", "Bucket", "Apples", "Blackberry", "Raspberry", "Strawberry", "Tomatoes",
    "Potatoes", "Flowers", "Shed", "Soil", "Compost", "Polytunnel", "Greenhouse", "Tools", "Checksum5",
    "Label8", "NewsSheet", "Earthquake", "Volcano", "Tsunami", "Tornado", "Accident", "Bus", "Lorry",
    "Fire", "Explosion", "Riots", "Protests", "Demonstration", "Collision", "Car", "Hurricane",
    "Scandal", "Corruption", "Gossip", "Hero", "HowMany", "Label3", "Charity", "Checksum6", "Label9",    "SettingsSheet", "CodesMemo", "DefaultStateButton", "ExportStateButton", "ImportState", "SaveStateButton",
    "LoadStateButton",
    "Label1", "CommonPhrase", "CopyPasswordToClipboard", "PasswdHexEdit", "PasswdEdit", "Label11", "Label12",
    "OpenTextSheet", "OpenText",
    "EncryptionSheet", "EncryptedText", "EncryptButton", "DecryptButton", "ChooseRijndael", "ChooseTwoFish",
    "ChooseSerpent", "Label13",
    "SteganographySheet", "SteganographyPageControl", "OpenImageSheet", "OpenImageScrollbox", "OpenImage",
    "ImageSaveAs", "SteganoSheet", "SteganoAlgorithmSelection", "PlusMinusOneCheckBox", "TextOptions", "UsePasswordCheckBox",
    "SteganoInsert", "SteganoExtractButton", "UseEncryptedTextCheckBox", "ClearGroupBox", "ClearToZero",
    "RandomClearButton", "CovertImageSheet", "ColourCheckBox", "CovertImageScrollbox", "CovertImage", "RedPlane",
    "GreenPlane", "BluePlane", "Label10", "CovertImageSaveAs", "OpenFileNameEdit",
    "AboutSheet", "AboutMemo", "VelmoranImage", "VelmoranAboutLabel",
    "StatusBar", "SaveStateDialog", "OpenStateDialog", "SaveImageDialog", "RijndaelCipher", "TwofishCipher",
    "SerpentCipher",
};

} // namespace

// Builds the real window offscreen for each test and compares its structure and behaviour with
// fixed tables. Two ways of reaching a control matter throughout: the form's Control and
// Components build pages that have not been shown yet, while Qt's findChild only sees what already
// exists. Tests of late building therefore use findChild first and a new window for each case.
// Focus, layout and mnemonics settle through the event loop, so those checks mostly use the QTRY
// macros, which keep trying until the condition holds or time runs out.
class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    // Compares the complete list, so a missing, extra, renamed or moved component fails. When a
    // control is added to the window, its name must go into kCreationOrder at the same place.
    void creationOrder_matchesWindowDescription()
    {
        ShownForm shown;
        QStringList actual;
        for (const velmoran::Component& c : shown.form->Components())
            actual << c.name;
        QStringList expected;
        for (const char* name : kCreationOrder)
            expected << QString::fromLatin1(name);
        QCOMPARE(actual, expected);
        // The table name and the Qt object name must agree, because other tests look up the same
        // control by either one.
        for (const velmoran::Component& c : shown.form->Components())
            QCOMPARE(c.object->objectName(), c.name);
    }

    // Collects the cues by tag in the order Components yields them, then checks the count, the
    // kinds and a few neighbours whose order is easy to get wrong.
    void passwordCues_walkInCatalogueOrder()
    {
        ShownForm shown;
        QStringList cues;
        int checkboxes = 0;
        for (const velmoran::Component& c : shown.form->Components()) {
            if (c.tag != velmoran::kCueTag)
                continue;
            cues << c.name;
            checkboxes += c.kind == ComponentKind::Checkbox;
            QVERIFY(c.kind == ComponentKind::Checkbox || c.kind == ComponentKind::SpinEdit);
        }
        QCOMPARE(cues.size(), 112);
        // With 112 cues and 110 checkboxes, the remaining two are spin edits, the only other kind
        // the loop accepts.
        QCOMPARE(checkboxes, 110);
        QVERIFY(cues.indexOf(u"Windy") < cues.indexOf(u"Breeze"));
        QVERIFY(cues.indexOf(u"Temperature") < cues.indexOf(u"Fahrenheit"));
        QVERIFY(cues.indexOf(u"HowMany") < cues.indexOf(u"Charity"));
        // Counting from Earthquake as the first, Collision is the thirteenth, so their positions
        // differ by 12. A cue added or dropped between them changes this.
        QCOMPARE(cues.indexOf(u"Collision") - cues.indexOf(u"Earthquake"), 12); // thirteenth on "News"
        // These share pages or widget kinds with real cues, but must not carry the cue tag.
        for (const char* not_a_cue : {"Calendar", "Label2", "TempScale", "Checksum1", "UsePasswordCheckBox"})
            QCOMPARE_NE(shown.form->Components().Find(QString::fromLatin1(not_a_cue))->tag, 9);
    }

    // The three components differ only in id and name. Key and block sizes are given in bits, so a
    // block of 128 is 16 bytes, and all three must use the same block feedback mode.
    void cipherComponents_identifyThemselves()
    {
        ShownForm shown;
        auto& f = *shown.form;
        const std::tuple<velmoran::CipherComponent*, int, std::string> expected[] = {
            {f.Control<velmoran::CipherComponent>("RijndaelCipher"), 9, "Rijndael"},
            {f.Control<velmoran::CipherComponent>("TwofishCipher"), 6, "Twofish"},
            {f.Control<velmoran::CipherComponent>("SerpentCipher"), 26, "Serpent"}};
        for (const auto& [component, id, algorithm] : expected) {
            const velmoran::TBlockCipher128& cipher = component->Cipher();
            QCOMPARE(cipher.Id(), id);
            QCOMPARE(cipher.Algorithm(), algorithm);
            QCOMPARE(cipher.MaxKeySize(), 256);
            QCOMPARE(cipher.BlockSize(), 128);
            QVERIFY(cipher.CipherMode() == velmoran::TCipherMode::cmCFBblock);
        }
    }

    void checksumFields_enteredByTag()
    {
        ShownForm shown;
        // Filled by tag and not by name, so the name check below proves that tag and field belong
        // together.
        std::map<int, QLineEdit*> by_tag;
        for (const velmoran::Component& c : shown.form->Components())
            if (c.tag >= velmoran::kFirstChecksumTag && c.tag <= velmoran::kLastChecksumTag)
                by_tag[c.tag] = qobject_cast<QLineEdit*>(c.object);
        for (int i = 0; i < 6; ++i) {
            // The index operator adds a null pointer for a tag that was not found, which the next
            // line turns into a failure.
            QLineEdit* field = by_tag[velmoran::kFirstChecksumTag + i];
            QVERIFY(field);
            QCOMPARE(field->objectName(), QStringLiteral("Checksum%1").arg(i + 1));
            QVERIFY(field->isReadOnly());
            // Click focus lets a user select and copy the text with the mouse, while Tab passes
            // the field by.
            QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
            QVERIFY(field->text().isEmpty());
        }
        // Uses contains, because the index operator would itself add the entry being looked for.
        for (int i = 6; i < 10; ++i)
            QVERIFY(!by_tag.contains(velmoran::kFirstChecksumTag + i));
    }

    // Pins what a user sees before touching anything. Several other tests start from these values,
    // such as algorithm 1 being chosen, the password box being enabled but not ticked, and the
    // first cue page being in front.
    void startState_asDescribed()
    {
        ShownForm shown;
        auto& f = *shown.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Velmoran"));
        QCOMPARE(f.size(), QSize(600, 514));
        QCOMPARE(f.minimumSize(), QSize(600, 400));
        QCOMPARE(f.Control<QTabWidget>("MainNotebook")->currentWidget(), f.Control<QWidget>("PasswordSheet"));
        QCOMPARE(f.Control<QTabWidget>("PasswordNotebook")->currentIndex(), 0);
        QCOMPARE(f.Control<QTabWidget>("SteganographyPageControl")->currentWidget(), f.Control<QWidget>("SteganoSheet"));
        QCOMPARE(f.SteganoAlgorithmIndex(), 1);
        QVERIFY(f.Control<QCheckBox>("UsePasswordCheckBox")->isEnabled());
        QVERIFY(!f.Control<QCheckBox>("UsePasswordCheckBox")->isChecked());
        QVERIFY(!f.Control<QCheckBox>("PlusMinusOneCheckBox")->isChecked());
        QVERIFY(f.Control<QRadioButton>("ChooseRijndael")->isChecked());
        for (const char* plane : {"RedPlane", "GreenPlane", "BluePlane", "ColourCheckBox"})
            QVERIFY(f.Control<QCheckBox>(plane)->isChecked());
        QCOMPARE(f.Control<QLineEdit>("CommonPhrase")->text(), QStringLiteral("pinecone"));
        QCOMPARE(shown.Get<QLabel>("VelmoranImage")->pixmap().size(), QSize(64, 64));
        QVERIFY(f.Control<QLineEdit>("PasswdEdit")->isReadOnly() && f.Control<QLineEdit>("PasswdHexEdit")->isReadOnly()
                && f.Control<QPlainTextEdit>("CodesMemo")->isReadOnly());
    }

    // Only the pages shown at start are built with the window; another is built when its tab is
    // first chosen, or when one of its controls is asked for by name.
    void pagesNotShown_builtWhenFirstNeeded()
    {
        // Each row names a notebook, a page in it and one control that exists only once that page
        // has been built.
        const std::tuple<const char*, const char*, const char*> pages[] = {
            {"MainNotebook", "OpenTextSheet", "OpenText"},
            {"MainNotebook", "EncryptionSheet", "EncryptButton"},
            {"MainNotebook", "SteganographySheet", "SteganoInsert"},
            {"MainNotebook", "AboutSheet", "AboutMemo"},
            {"PasswordNotebook", "SettingsSheet", "CodesMemo"},
            {"PasswordNotebook", "WeatherSheet", "Fahrenheit"},
            {"PasswordNotebook", "CalendarSheet", "Calendar"},
            {"PasswordNotebook", "NewsSheet", "HowMany"},
        };
        for (const auto& [notebook, page, control] : pages) {
            // A new window for each row, since a page once built stays built and would spoil the
            // check that the control is absent.
            ShownForm shown;
            auto& f = *shown.form;
            const QString name = QString::fromLatin1(control);
            // Must be findChild: Control would build the page and the check could never hold.
            QVERIFY2(!f.findChild<QWidget*>(name), control);
            // Asking for the page itself does not build its contents; making it current does.
            f.Control<QTabWidget>(notebook)->setCurrentWidget(f.Control<QWidget>(page));
            QWidget* built = f.findChild<QWidget*>(name);
            QVERIFY2(built && built->isVisible(), control);
            // Asking by name afterwards must find the same widget, not build a second one.
            QCOMPARE(f.Control<QWidget>(control), built);
        }
        ShownForm shown;
        auto& f = *shown.form;
        // The other way in: asking by name builds the page without showing it, so the button
        // exists, already has its accessible name and is still hidden.
        auto* insert = f.Control<QPushButton>("SteganoInsert");
        QVERIFY(insert && !insert->isVisible());
        QCOMPARE(insert->accessibleName(), QStringLiteral("Insert"));
    }

    void anchoredControls_growWithTheWindow()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("OpenTextSheet"));
        // Gives the distances from a widget to its parent's left, top, right and bottom edges, in
        // that order.
        auto margins = [](QWidget* w) {
            const QWidget* p = w->parentWidget();
            return QMargins(w->x(), w->y(), p->width() - w->x() - w->width(), p->height() - w->y() - w->height());
        };
        QTRY_COMPARE(margins(f.Control<QPlainTextEdit>("OpenText")), QMargins(8, 8, 8, 8));
        const QSize before = f.Control<QPlainTextEdit>("OpenText")->size();
        f.resize(800, 700);
        // The window grows from 600 by 514 to 800 by 700, so a memo anchored on all four sides
        // gains exactly 200 by 186 while its margins stay at 8.
        QTRY_COMPARE(f.Control<QPlainTextEdit>("OpenText")->size(), before + QSize(200, 186));
        QCOMPARE(margins(f.Control<QPlainTextEdit>("OpenText")), QMargins(8, 8, 8, 8));
        // The phrase field is not anchored on the right, so a wider window leaves its width alone.
        QCOMPARE(f.Control<QLineEdit>("CommonPhrase")->width(), 248);
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("SteganographySheet"));
        f.Control<QTabWidget>("SteganographyPageControl")->setCurrentWidget(f.Control<QWidget>("OpenImageSheet"));
        // The same sum as the lambda's right margin, with a page 568 wide and a button 112 wide at
        // 442: 14 pixels, kept although the window is now 200 wider.
        QTRY_COMPARE(margins(f.Control<QPushButton>("ImageSaveAs")).right(), 568 - 442 - 112);
    }

    // Three main pages put focus on a control of their own: the Encrypt button, the open text and
    // the common phrase.
    void mainPageChange_movesFocus()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("EncryptionSheet"));
        QTRY_VERIFY(f.Control<QPushButton>("EncryptButton")->hasFocus());
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("SteganographySheet"));
        // No control is named for this page, so either outcome passes: the button still has focus,
        // or it is hidden along with its page.
        QVERIFY(f.Control<QPushButton>("EncryptButton")->hasFocus() || !f.Control<QPushButton>("EncryptButton")->isVisible());
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("OpenTextSheet"));
        QTRY_VERIFY(f.Control<QPlainTextEdit>("OpenText")->hasFocus());
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("AboutSheet"));
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("PasswordSheet"));
        QTRY_VERIFY(f.Control<QLineEdit>("CommonPhrase")->hasFocus());
    }

    void cuePageChange_focusesCommonPhrase()
    {
        ShownForm shown;
        auto& f = *shown.form;
        // Focus is first moved away from the common phrase; otherwise the check after the page
        // change could pass without anything having happened.
        f.Control<QLineEdit>("PasswdEdit")->setFocus();
        f.Control<QTabWidget>("PasswordNotebook")->setCurrentIndex(3);
        QTRY_VERIFY(f.Control<QLineEdit>("CommonPhrase")->hasFocus());
        f.Control<QLineEdit>("PasswdEdit")->setFocus();
        f.Control<QTabWidget>("PasswordNotebook")->setCurrentWidget(f.Control<QWidget>("SettingsSheet"));
        QTRY_VERIFY(f.Control<QLineEdit>("CommonPhrase")->hasFocus());
    }

    // A cue page built when first shown takes Tab through its cues in their tab positions, and
    // from the last on to the common phrase, as the page shown at start does.
    void cuePageBuiltLate_tabsThroughItsCuesToTheCommonPhrase()
    {
        // Page 0 is built with the window, pages 1 and 5 only when chosen; all three must behave
        // alike.
        for (const int page : {0, 1, 5}) {
            ShownForm shown;
            auto& f = *shown.form;
            f.Control<QTabWidget>("PasswordNotebook")->setCurrentIndex(page);
            std::vector<const velmoran::CuePageControl*> cues;
            // The expected order comes from the catalogue. Controls with a negative tab position
            // and the checksum fields are left out, as Tab does not stop at them.
            for (const velmoran::CuePageControl& c : velmoran::CuePageControls())
                if (c.page == page && c.tab >= 0 && c.kind != velmoran::PageControlKind::ChecksumEdit)
                    cues.push_back(&c);
            // A stable sort keeps catalogue order between controls that share a tab position.
            std::ranges::stable_sort(cues, {}, &velmoran::CuePageControl::tab);
            QWidget* first = f.findChild<QWidget*>(QString::fromLatin1(cues.front()->name));
            QVERIFY(first && first->isVisible());
            first->setFocus();
            QTRY_VERIFY(first->hasFocus());
            // Starts at 1 because the first cue already has focus. Each key goes to whichever
            // widget has focus at that moment, as it would for a user.
            for (std::size_t next = 1; next < cues.size(); ++next) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // A compound control may give focus to a child widget, so focus anywhere inside
                // the expected cue counts as well.
                QVERIFY2(QApplication::focusWidget()->objectName() == QString::fromLatin1(cues[next]->name)
                             || f.findChild<QWidget*>(QString::fromLatin1(cues[next]->name))
                                    ->isAncestorOf(QApplication::focusWidget()),
                         cues[next]->name);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), f.Control<QWidget>("CommonPhrase"));
        }
    }

    // A memo with a next control in its page's tab order hands Tab on; "Open text", alone on its
    // page, takes it as a character.
    void tabInMemos_followsThePageTabOrder()
    {
        ShownForm shown;
        auto& f = *shown.form;
        // Filling the table asks for every control by name, so both pages are already built when
        // the loop shows them.
        const std::tuple<QWidget*, QPlainTextEdit*, QWidget*> memos[] = {
            {f.Control<QWidget>("EncryptionSheet"), f.Control<QPlainTextEdit>("EncryptedText"), f.Control<QPushButton>("EncryptButton")},
            {f.Control<QWidget>("PasswordSheet"), f.Control<QPlainTextEdit>("CodesMemo"), f.Control<QPushButton>("DefaultStateButton")},
        };
        // The state memo lies on an inner page. That page must be current before the outer one is
        // shown, or the memo would stay hidden and could not take focus.
        f.Control<QTabWidget>("PasswordNotebook")->setCurrentWidget(f.Control<QWidget>("SettingsSheet"));
        for (const auto& [page, memo, next] : memos) {
            f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(page);
            memo->setFocus();
            QTRY_VERIFY(memo->hasFocus());
            QTest::keyClick(memo, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            // Focus moving on is not enough: the memo must not have taken the tab as text too.
            QVERIFY(!memo->toPlainText().contains(u'\t'));
        }
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("OpenTextSheet"));
        QTRY_VERIFY(f.Control<QPlainTextEdit>("OpenText")->hasFocus());
        QTest::keyClick(f.Control<QPlainTextEdit>("OpenText"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Control<QPlainTextEdit>("OpenText"));
        QCOMPARE(f.Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("\t"));
    }

    void hints_onlyOnTheSixChecksumFields()
    {
        ShownForm shown;
        // Without this call, hints on pages not built yet would go unnoticed.
        shown.form->Components(); // every page built
        QStringList hinted;
        // File dialogs are children of the form but windows of their own, so comparing window()
        // leaves out any hints inside them.
        for (const QWidget* w : shown.form->findChildren<QWidget*>())
            if (w->window() == shown.form.get() && !w->toolTip().isEmpty()) // not the file dialogs
                hinted << w->objectName();
        hinted.sort();
        QCOMPARE(hinted, (QStringList{"Checksum1", "Checksum2", "Checksum3", "Checksum4", "Checksum5", "Checksum6"}));
    }

    // Follows the box through a change to algorithm 0 and back: it is unticked and disabled, then
    // enabled again, but the tick does not return by itself.
    void naiveChoice_clearsAndDisablesUsePassword()
    {
        ShownForm shown;
        auto& f = *shown.form;
        // Ticked first, so that the clearing below can be seen.
        QTest::mouseClick(f.Control<QCheckBox>("UsePasswordCheckBox"), Qt::LeftButton);
        QVERIFY(f.Control<QCheckBox>("UsePasswordCheckBox")->isChecked());
        QTest::mouseClick(f.Control<QButtonGroup>("SteganoAlgorithmButtons")->button(0), Qt::LeftButton);
        QVERIFY(!f.Control<QCheckBox>("UsePasswordCheckBox")->isChecked());
        QVERIFY(!f.Control<QCheckBox>("UsePasswordCheckBox")->isEnabled());
        QTest::mouseClick(f.Control<QButtonGroup>("SteganoAlgorithmButtons")->button(1), Qt::LeftButton);
        QVERIFY(f.Control<QCheckBox>("UsePasswordCheckBox")->isEnabled());
        QVERIFY(!f.Control<QCheckBox>("UsePasswordCheckBox")->isChecked());
    }

    // Tab goes from the algorithm to "Hide by ±1" and on to the text options; Alt+H ticks it from
    // anywhere on the page.
    void plusMinusOne_reachedByKeyboard()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.Control<QWidget>("SteganographySheet"));
        f.Control<QTabWidget>("SteganographyPageControl")->setCurrentWidget(f.Control<QWidget>("SteganoSheet"));
        QAbstractButton* randomX = f.Control<QButtonGroup>("SteganoAlgorithmButtons")->button(1);
        // Starts from the button chosen at the start, the one from which Tab leaves the algorithm
        // group.
        randomX->setFocus();
        QTRY_VERIFY(randomX->hasFocus());
        QTest::keyClick(randomX, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Control<QCheckBox>("PlusMinusOneCheckBox"));
        QTest::keyClick(f.Control<QCheckBox>("PlusMinusOneCheckBox"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Control<QCheckBox>("UseEncryptedTextCheckBox"));

        // A mnemonic clicks its button after a short animation.
        QTest::keyClick(f.Control<QCheckBox>("UseEncryptedTextCheckBox"), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(f.Control<QCheckBox>("PlusMinusOneCheckBox")->isChecked());
        QCOMPARE(QApplication::focusWidget(), f.Control<QCheckBox>("PlusMinusOneCheckBox"));
        // The same keys again must untick the box, now while it has focus itself.
        QTest::keyClick(f.Control<QCheckBox>("PlusMinusOneCheckBox"), Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(!f.Control<QCheckBox>("PlusMinusOneCheckBox")->isChecked());
        // The name is read without the mark that sets the mnemonic letter.
        QCOMPARE(f.Control<QCheckBox>("PlusMinusOneCheckBox")->accessibleName(), QStringLiteral("Hide by ±1"));
    }

    void accessibleNames_everyControlNamed()
    {
        ShownForm shown;
        const std::pair<const char*, const char*> named[] = {
            {"CommonPhrase", "Common phrase"}, {"PasswdEdit", "Password"}, {"PasswdHexEdit", "Password hex"},
            {"Checksum1", "Checksum"},         {"Temperature", "temperature"}, {"HowMany", "How many"},
            {"OpenText", "Open text"},         {"EncryptedText", "Encrypted text"}, {"CodesMemo", "State text"},
            {"AboutMemo", "About text"},       {"OpenImage", "Opened picture"}, {"CovertImage", "Covert picture"},
            {"Calendar", "Calendar"},          {"FeelFine", "I feel fine"}, {"SteganoInsert", "Insert"},
        };
        // The expected names are UTF-8 literals, so they are converted as such before the
        // comparison.
        for (const auto& [name, accessible] : named)
            QCOMPARE(shown.Get<QWidget>(name)->accessibleName(), QString::fromUtf8(accessible));
        // Checked through its field, because the browse button has no entry of its own among the
        // components.
        QCOMPARE(shown.Get<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton()->accessibleName(),
                 QStringLiteral("Browse"));

        // Every control a user can reach by keyboard or pointer has a name.
        for (const velmoran::Component& c : shown.form->Components()) {
            auto* w = qobject_cast<QWidget*>(c.object);
            // Leaves out components that are not widgets, those that cannot take focus, and the
            // pages themselves.
            if (!w || w->focusPolicy() == Qt::NoFocus || c.kind == ComponentKind::Page)
                continue;
            // Asks the interface a screen reader would use. Its name may also come from a button's
            // own text, so a control passes without an accessible name set by hand.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), qPrintable(c.name));
        }
    }
};

// Supplies a main function with a QApplication, which the widgets need, and runs the private slots
// in the order they are declared.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
