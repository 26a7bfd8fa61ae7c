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

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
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
        for (const velmoran::Component& c : shown.form->Components())
            QCOMPARE(c.object->objectName(), c.name);
    }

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
        QCOMPARE(checkboxes, 110);
        QVERIFY(cues.indexOf(u"Windy") < cues.indexOf(u"Breeze"));
        QVERIFY(cues.indexOf(u"Temperature") < cues.indexOf(u"Fahrenheit"));
        QVERIFY(cues.indexOf(u"HowMany") < cues.indexOf(u"Charity"));
        QCOMPARE(cues.indexOf(u"Collision") - cues.indexOf(u"Earthquake"), 12); // thirteenth on "News"
        for (const char* not_a_cue : {"Calendar", "Label2", "TempScale", "Checksum1", "UsePasswordCheckBox"})
            QCOMPARE_NE(shown.form->Components().Find(QString::fromLatin1(not_a_cue))->tag, 9);
    }

    void cipherComponents_identifyThemselves()
    {
        ShownForm shown;
        auto& f = *shown.form;
        const std::tuple<velmoran::CipherComponent*, int, std::string> expected[] = {
            {f.RijndaelCipher, 9, "Rijndael"}, {f.TwofishCipher, 6, "Twofish"}, {f.SerpentCipher, 26, "Serpent"}};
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
        for (int i = 0; i < 6; ++i) {
            QLineEdit* field = shown.form->ChecksumEdits[static_cast<std::size_t>(i)];
            QVERIFY(field);
            QCOMPARE(field->objectName(), QStringLiteral("Checksum%1").arg(i + 1));
            QVERIFY(field->isReadOnly());
            QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
            QVERIFY(field->text().isEmpty());
        }
        for (int i = 6; i < 10; ++i)
            QVERIFY(!shown.form->ChecksumEdits[static_cast<std::size_t>(i)]);
    }

    void startState_asDescribed()
    {
        ShownForm shown;
        auto& f = *shown.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Velmoran"));
        QCOMPARE(f.size(), QSize(600, 514));
        QCOMPARE(f.minimumSize(), QSize(600, 400));
        QCOMPARE(f.MainNotebook->currentWidget(), f.PasswordSheet);
        QCOMPARE(f.PasswordNotebook->currentIndex(), 0);
        QCOMPARE(f.SteganographyPageControl->currentWidget(), f.SteganoSheet);
        QCOMPARE(f.SteganoAlgorithmIndex(), 1);
        QVERIFY(f.UsePasswordCheckBox->isEnabled() && !f.UsePasswordCheckBox->isChecked());
        QVERIFY(!f.PlusMinusOneCheckBox->isChecked());
        QVERIFY(f.ChooseRijndael->isChecked());
        for (QCheckBox* plane : {f.RedPlane, f.GreenPlane, f.BluePlane, f.ColourCheckBox})
            QVERIFY(plane->isChecked());
        QCOMPARE(f.CommonPhrase->text(), QStringLiteral("pinecone"));
        QCOMPARE(shown.Get<QLabel>("VelmoranImage")->pixmap().size(), QSize(64, 64));
        QVERIFY(f.PasswdEdit->isReadOnly() && f.PasswdHexEdit->isReadOnly() && f.CodesMemo->isReadOnly());
    }

    void anchoredControls_growWithTheWindow()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.MainNotebook->setCurrentWidget(f.OpenTextSheet);
        auto margins = [](QWidget* w) {
            const QWidget* p = w->parentWidget();
            return QMargins(w->x(), w->y(), p->width() - w->x() - w->width(), p->height() - w->y() - w->height());
        };
        QTRY_COMPARE(margins(f.OpenText), QMargins(8, 8, 8, 8));
        const QSize before = f.OpenText->size();
        f.resize(800, 700);
        QTRY_COMPARE(f.OpenText->size(), before + QSize(200, 186));
        QCOMPARE(margins(f.OpenText), QMargins(8, 8, 8, 8));
        QCOMPARE(f.CommonPhrase->width(), 248);
        f.MainNotebook->setCurrentWidget(f.SteganographySheet);
        f.SteganographyPageControl->setCurrentWidget(f.OpenImageSheet);
        QTRY_COMPARE(margins(f.ImageSaveAs).right(), 568 - 442 - 112);
    }

    void mainPageChange_movesFocus()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.MainNotebook->setCurrentWidget(f.EncryptionSheet);
        QTRY_VERIFY(f.EncryptButton->hasFocus());
        f.MainNotebook->setCurrentWidget(f.SteganographySheet);
        QVERIFY(f.EncryptButton->hasFocus() || !f.EncryptButton->isVisible());
        f.MainNotebook->setCurrentWidget(f.OpenTextSheet);
        QTRY_VERIFY(f.OpenText->hasFocus());
        f.MainNotebook->setCurrentWidget(f.AboutSheet);
        f.MainNotebook->setCurrentWidget(f.PasswordSheet);
        QTRY_VERIFY(f.CommonPhrase->hasFocus());
    }

    void cuePageChange_focusesCommonPhrase()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.PasswdEdit->setFocus();
        f.PasswordNotebook->setCurrentIndex(3);
        QTRY_VERIFY(f.CommonPhrase->hasFocus());
        f.PasswdEdit->setFocus();
        f.PasswordNotebook->setCurrentWidget(f.SettingsSheet);
        QTRY_VERIFY(f.CommonPhrase->hasFocus());
    }

    // A memo with a next control in its page's tab order hands Tab on; "Open text", alone on its
    // page, takes it as a character.
    void tabInMemos_followsThePageTabOrder()
    {
        ShownForm shown;
        auto& f = *shown.form;
        const std::tuple<QWidget*, QPlainTextEdit*, QWidget*> memos[] = {
            {f.EncryptionSheet, f.EncryptedText, f.EncryptButton},
            {f.PasswordSheet, f.CodesMemo, f.DefaultStateButton},
        };
        f.PasswordNotebook->setCurrentWidget(f.SettingsSheet);
        for (const auto& [page, memo, next] : memos) {
            f.MainNotebook->setCurrentWidget(page);
            memo->setFocus();
            QTRY_VERIFY(memo->hasFocus());
            QTest::keyClick(memo, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            QVERIFY(!memo->toPlainText().contains(u'\t'));
        }
        f.MainNotebook->setCurrentWidget(f.OpenTextSheet);
        QTRY_VERIFY(f.OpenText->hasFocus());
        QTest::keyClick(f.OpenText, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.OpenText);
        QCOMPARE(f.OpenText->toPlainText(), QStringLiteral("\t"));
    }

    void hints_onlyOnTheSixChecksumFields()
    {
        ShownForm shown;
        QStringList hinted;
        for (const QWidget* w : shown.form->findChildren<QWidget*>())
            if (w->window() == shown.form.get() && !w->toolTip().isEmpty()) // not the file dialogs
                hinted << w->objectName();
        hinted.sort();
        QCOMPARE(hinted, (QStringList{"Checksum1", "Checksum2", "Checksum3", "Checksum4", "Checksum5", "Checksum6"}));
    }

    void naiveChoice_clearsAndDisablesUsePassword()
    {
        ShownForm shown;
        auto& f = *shown.form;
        QTest::mouseClick(f.UsePasswordCheckBox, Qt::LeftButton);
        QVERIFY(f.UsePasswordCheckBox->isChecked());
        QTest::mouseClick(f.SteganoAlgorithmButtons->button(0), Qt::LeftButton);
        QVERIFY(!f.UsePasswordCheckBox->isChecked());
        QVERIFY(!f.UsePasswordCheckBox->isEnabled());
        QTest::mouseClick(f.SteganoAlgorithmButtons->button(1), Qt::LeftButton);
        QVERIFY(f.UsePasswordCheckBox->isEnabled());
        QVERIFY(!f.UsePasswordCheckBox->isChecked());
    }

    // Tab goes from the algorithm to "Hide by ±1" and on to the text options; Alt+H ticks it from
    // anywhere on the page.
    void plusMinusOne_reachedByKeyboard()
    {
        ShownForm shown;
        auto& f = *shown.form;
        f.MainNotebook->setCurrentWidget(f.SteganographySheet);
        f.SteganographyPageControl->setCurrentWidget(f.SteganoSheet);
        QAbstractButton* randomX = f.SteganoAlgorithmButtons->button(1);
        randomX->setFocus();
        QTRY_VERIFY(randomX->hasFocus());
        QTest::keyClick(randomX, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.PlusMinusOneCheckBox);
        QTest::keyClick(f.PlusMinusOneCheckBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.UseEncryptedTextCheckBox);

        // A mnemonic clicks its button after a short animation.
        QTest::keyClick(f.UseEncryptedTextCheckBox, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(f.PlusMinusOneCheckBox->isChecked());
        QCOMPARE(QApplication::focusWidget(), f.PlusMinusOneCheckBox);
        QTest::keyClick(f.PlusMinusOneCheckBox, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(!f.PlusMinusOneCheckBox->isChecked());
        QCOMPARE(f.PlusMinusOneCheckBox->accessibleName(), QStringLiteral("Hide by ±1"));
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
        for (const auto& [name, accessible] : named)
            QCOMPARE(shown.Get<QWidget>(name)->accessibleName(), QString::fromUtf8(accessible));
        QCOMPARE(shown.form->OpenFileNameEdit->BrowseButton()->accessibleName(), QStringLiteral("Browse"));

        // Every control a user can reach by keyboard or pointer has a name.
        for (const velmoran::Component& c : shown.form->Components()) {
            auto* w = qobject_cast<QWidget*>(c.object);
            if (!w || w->focusPolicy() == Qt::NoFocus || c.kind == ComponentKind::Page)
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), qPrintable(c.name));
        }
    }
};

QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
