// Opening, hiding, finding, clearing and saving pictures through the window's own controls,
// with real files in a temporary folder.

#include "form_fixture.h"
#include "full_disk.h"
#include "reference_random_x.h"
#include "regional_settings.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "bit_plane_view.h"
#include "key_block.h"
#include "picture_files.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Works the window as a user would and checks three results: the collected messages, the shown
// pixels and the files read back. A test builds its own PictureForm, opens a picture made by
// RandomPicture, sets the algorithm and password through Choose, and then inserts, extracts,
// clears or saves. Message lists are often compared whole, so one unexpected message fails the
// test, and they are cleared where a later step is to be judged alone. Opening also searches for a
// message with the current settings, so a test that expects a find on opening must choose them
// first. Where the exact bits matter, reference::RandomXFrame writes or reads the frame with a key
// from PhraseKey.
constexpr int kNaive = 0, kRandomX = 1;

// The seed is fixed, so equal arguments give the same pixels on every run. Without alpha the top
// byte is set to FF, as Format_RGB32 expects; with alpha it is random too, so that a change to it
// would show.
QImage RandomPicture(int width, int height, bool alpha = false, quint32 seed = 7)
{
    QImage picture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = alpha ? random.generate() : (random.generate() | 0xFF000000u);
    }
    return picture;
}

// Hashes the phrase with the program's own HashPhraseToKey, so the reference frame and the window
// agree on the key as long as they use the same phrase.
std::array<std::uint8_t, 64> PhraseKey(std::string_view phrase)
{
    std::array<std::uint8_t, 64> key{};
    velmoran::HashPhraseToKey(phrase, key);
    return key;
}

struct PictureForm : PictureFolderForm {
    void SaveAs(const QString& path) const
    {
        // The chooser takes the place of the file dialog, which would otherwise wait for a user.
        // It stays installed after this method returns, so it holds its own copy of the path.
        form->SetFileChooser([path](QFileDialog*, const QString&) { return path; });
        Click(form->Control<QPushButton>("ImageSaveAs"));
    }
    void Choose(int algorithm, bool use_password) const
    {
        // The algorithm goes first, because choosing Naive clears "Use password"; in the other
        // order that could undo the setting made here.
        form->SetSteganoAlgorithmIndex(algorithm);
        form->Control<QCheckBox>("UsePasswordCheckBox")->setChecked(use_password);
    }
    void Insert(const QString& plain) const
    {
        form->Control<QPlainTextEdit>("OpenText")->setPlainText(plain);
        Click(form->Control<QPushButton>("SteganoInsert"));
    }
    // Hands out a reference to the shown picture, so tests that compare before with after store a
    // QImage by value first.
    const QImage& Picture() const { return form->Control<velmoran::PictureView>("OpenImage")->Picture(); }
};

// Builds the exact text of a successful search. Each arg call fills the lowest marker still open,
// so the order is kind, length, percent; the last % in the text is a literal percent sign.
QString Found(const char* kind, int length, const char* percent)
{
    return QStringLiteral("Secret message has been found.\r\n%1 message is %2 bytes long.\r\nMessage occupies %3% of an image.")
        .arg(QLatin1String(kind)).arg(length).arg(QLatin1String(percent));
}

} // namespace

class PictureFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void hiddenMessage_survivesSaveAndReopen_data()
    {
        QTest::addColumn<int>("algorithm");
        QTest::addColumn<bool>("usePassword");
        QTest::addColumn<QString>("extension");
        QTest::newRow("Naive, PNG") << kNaive << false << QStringLiteral("png");
        QTest::newRow("Naive, BMP") << kNaive << false << QStringLiteral("bmp");
        QTest::newRow("Random X, PNG") << kRandomX << false << QStringLiteral("png");
        // The upper-case extension also checks that the format is recognised whatever the case of
        // its letters.
        QTest::newRow("Random X with password, BMP") << kRandomX << true << QStringLiteral("BMP");
    }

    void hiddenMessage_survivesSaveAndReopen()
    {
        QFETCH(int, algorithm);
        QFETCH(bool, usePassword);
        QFETCH(QString, extension);
        PictureForm f;
        f.Open(f.Write(RandomPicture(100, 100), QStringLiteral("cover.png")));
        QVERIFY(f.messages.isEmpty()); // no message in a fresh picture, and the search is silent
        f.Choose(algorithm, usePassword);
        f.Insert(QStringLiteral("first line\nsecond line"));
        // The share at insertion is larger than the one reported when the message is found,
        // because it counts more than the text. For Naive, 100x100 pixels hold 3333 bytes, and
        // 0.87% of that is 29 bytes, 6 more than the 23 of the message.
        QCOMPARE(f.messages.value(0), QStringLiteral("Message has been succesfully inserted.\r\nMessage occupies %1% of an image.")
                                           .arg(algorithm == kNaive ? QStringLiteral("0.87") : QStringLiteral("1.2")));
        const QString saved = f.dir.filePath(QStringLiteral("hidden.") + extension);
        f.SaveAs(saved);
        QCOMPARE(f.messages.size(), 1);

        PictureForm g;
        // Chosen before opening, since the search that runs on opening must already use these
        // settings; no extract button is pressed in this window.
        g.Choose(algorithm, usePassword);
        g.Open(saved);
        // The text has 22 characters but counts as 23 bytes, as the line break takes two. For
        // Naive, 23 of 3333 bytes is 0.69%. The text box still gives back a single line feed.
        QCOMPARE(g.messages, QStringList{Found("Plaintext", 23, algorithm == kNaive ? "0.69" : "0.99")});
        QCOMPARE(g.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("first line\nsecond line"));
        QCOMPARE(g.form->Control<QTabWidget>("MainNotebook")->currentWidget(), g.form->Control<QWidget>("OpenTextSheet"));
    }

    void encryptedMessage_isShownAsBase64OnTheEncryptionPage()
    {
        PictureForm f;
        f.Open(f.Write(RandomPicture(60, 60), QStringLiteral("cover.png")));
        // The line breaks are there on purpose: they must not count as data, and the text shown
        // after extraction comes back without them.
        f.form->Control<QPlainTextEdit>("EncryptedText")->setPlainText(QStringLiteral("QUJD\nREVG\n"));
        f.form->Control<QCheckBox>("UseEncryptedTextCheckBox")->setChecked(true);
        f.Click(f.form->Control<QPushButton>("SteganoInsert"));
        f.form->Control<QPlainTextEdit>("EncryptedText")->clear();
        f.messages.clear();
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        // Eight Base64 digits of 6 bits each make 48 bits, so the message is 6 bytes long and not
        // 8.
        QCOMPARE(f.messages, QStringList{Found("Encrypted", 6, "0.71")});
        QCOMPARE(f.form->Control<QPlainTextEdit>("EncryptedText")->toPlainText(), QStringLiteral("QUJDREVG"));
        QCOMPARE(f.form->Control<QTabWidget>("MainNotebook")->currentWidget(), f.form->Control<QWidget>("EncryptionSheet"));
    }

    void passwordMessage_needsTheSameCuesAndUsePassword()
    {
        PictureForm f;
        f.Open(f.Write(RandomPicture(50, 50), QStringLiteral("cover.png")));
        f.Choose(kRandomX, true);
        f.Insert(QStringLiteral("secret"));
        const QString not_found = QStringLiteral("Image does not contain any message or a password is required.");

        f.messages.clear();
        f.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("another phrase"));
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        // Puts back the phrase the message was hidden with, so the second attempt differs from a
        // good one only in "Use password".
        f.form->Control<QLineEdit>("CommonPhrase")->setText(QStringLiteral("pinecone"));
        f.Choose(kRandomX, false);
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        f.Choose(kNaive, false); // Naive clears "Use password": the Random X attempt uses the phrase
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        QCOMPARE(f.messages, QStringList({not_found, not_found, not_found}));

        // The same settings as at insertion find the message again, which shows that the three
        // failures came from the settings and not from a damaged picture.
        f.Choose(kRandomX, true);
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        QCOMPARE(f.messages.last(), Found("Plaintext", 6, "1"));
    }

    void insertion_acceptsCapacityMinus8_refusesMinus7()
    {
        PictureForm f;
        f.Open(f.Write(RandomPicture(30, 30), QStringLiteral("cover.png"))); // Naive capacity 300
        f.Choose(kNaive, false);
        // A copy by value: QImage shares its pixels until one side writes, so this one keeps the
        // state before the insertion.
        const QImage before = f.Picture();
        const QString too_big = QStringLiteral("Message is too big to fit into an image.");
        // The limit is 300 - 8 = 292 bytes, so 293 is the shortest message that must be refused
        // and 292 the longest that must fit.
        f.Insert(QString(293, u'x'));
        QCOMPARE(f.messages, QStringList{too_big});
        QCOMPARE(f.Picture(), before); // a refused insertion changes no bit
        f.Insert(QString(292, u'x'));
        QCOMPARE(f.messages.size(), 2);
        QVERIFY(f.messages.last().startsWith(QStringLiteral("Message has been succesfully inserted.")));
        QVERIFY(f.Picture() != before);
    }

    void smallPictures_refuseWithTheirOwnMessages()
    {
        PictureForm f;
        f.Click(f.form->Control<QPushButton>("SteganoInsert"));
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        // No algorithm has been chosen yet, so the starting one, Random X, applies. A capacity of
        // 0 gets the same message as having no image at all.
        f.Open(f.Write(RandomPicture(2, 2), QStringLiteral("tiny.png"))); // Random X capacity 0
        f.Insert(QStringLiteral("a"));
        f.Choose(kNaive, false);
        f.Insert(QString()); // empty wins over capacity
        f.Open(f.Write(RandomPicture(27, 1), QStringLiteral("nine.png"))); // Naive capacity 9
        // With a capacity of 9, one byte is exactly the longest message allowed (9 - 8 = 1). The
        // reported 78% is 7 of 9 bytes: the letter and 6 bytes more.
        f.Insert(QStringLiteral("a"));
        const QString load_first = QStringLiteral("Please load an image first.");
        QCOMPARE(f.messages.mid(0, 4), QStringList({load_first, load_first, load_first,
                                                    QStringLiteral("Message is empty. There is nothing to insert into an image.")}));
        QCOMPARE(f.messages.value(4), QStringLiteral("Message has been succesfully inserted.\r\nMessage occupies 78% of an image."));
    }

    void referenceFrame_isFoundAndEngineFrameIsRead()
    {
        // This has to be the phrase the window uses while "Use password" is off; with another one
        // neither side would find the other's frame.
        const std::array<std::uint8_t, 64> key = PhraseKey("hobnail");
        PictureForm f;
        QImage picture = RandomPicture(80, 70, true);
        reference::RandomXFrame(picture, key).Write("written elsewhere", 0);
        f.Open(f.Write(picture, QStringLiteral("reference.png")));
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("written elsewhere"));

        f.Choose(kRandomX, false);
        f.Insert(QStringLiteral("written here"));
        QImage hidden = f.Picture();
        // Starts at a value other than the expected 0, so the check below passes only if Read has
        // really set it.
        std::uint32_t kind = 9;
        QCOMPARE(reference::RandomXFrame(hidden, key).Read(kind), std::string("written here"));
        QCOMPARE(kind, 0u);
        for (int y = 0; y < picture.height(); ++y) // alpha comes through untouched
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(qAlpha(f.Picture().pixel(x, y)), qAlpha(picture.pixel(x, y)));
    }

    // Without "Hide by ±1" Insert writes exactly the frame of the format; with it, the same lowest
    // bits, each changed value moved one up or down, and the message is found as before.
    void plusMinusOne_laysTheLowestBitsOfTheFormat_data()
    {
        QTest::addColumn<bool>("plusMinusOne");
        QTest::newRow("flips") << false;
        QTest::newRow("plus or minus one") << true;
    }

    void plusMinusOne_laysTheLowestBitsOfTheFormat()
    {
        QFETCH(bool, plusMinusOne);
        const std::array<std::uint8_t, 64> key = PhraseKey("hobnail");
        const QImage cover = RandomPicture(90, 80, true);
        // Both pictures start from the same cover: the reference frame goes into this one, the
        // window's insertion into its own, and the two are compared bit by bit.
        QImage flipped = cover;
        reference::RandomXFrame(flipped, key).Write(std::string(600, 'r'), 0);
        PictureForm f;
        f.Open(f.Write(cover, QStringLiteral("cover.png")));
        f.Choose(kRandomX, false);
        if (plusMinusOne)
            QTest::mouseClick(f.form->Control<QCheckBox>("PlusMinusOneCheckBox"), Qt::LeftButton);
        f.Insert(QString(600, u'r'));
        const QImage hidden = f.Picture().convertToFormat(QImage::Format_ARGB32);
        if (!plusMinusOne) {
            // Both sides are brought to one format first, as QImage compares pixel layouts as well
            // as colours.
            QCOMPARE(hidden, flipped.convertToFormat(QImage::Format_ARGB32));
            return;
        }
        int againstFlip = 0; // an even value gone down or an odd one gone up
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x) {
                const QRgb was = cover.pixel(x, y);
                const QRgb now = hidden.pixel(x, y);
                // The mask keeps the whole alpha byte and the lowest bit of red, green and blue:
                // the message bits must match the reference, while the higher bits may differ
                // through a carry, as when 3 becomes 4.
                QCOMPARE(now & 0xFF010101u, flipped.pixel(x, y) & 0xFF010101u);
                for (const int shift : {16, 8, 0}) { // red, green, blue
                    const auto channel = [shift](QRgb pixel) { return static_cast<int>((pixel >> shift) & 0xFF); };
                    // This also catches a wrap at the ends of the range: 255 turned into 0 has the
                    // right lowest bit but differs by 255.
                    QVERIFY(std::abs(channel(now) - channel(was)) <= 1);
                    // Overwriting the lowest bit can only move an even value up and an odd one
                    // down. So 5 to 6 or 4 to 3 is counted, while 4 to 5 or 5 to 4 is not.
                    againstFlip += channel(now) != channel(was) && (channel(now) > channel(was)) == (channel(was) % 2 == 1);
                }
            }
        // Plain overwriting would give exactly 0 here, so a count above 500 shows that the
        // direction really varies.
        QVERIFY2(againstFlip > 500, qPrintable(QString::number(againstFlip)));

        const QString saved = f.dir.filePath(QStringLiteral("hidden.png"));
        f.SaveAs(saved);
        PictureForm g;
        g.Open(saved);
        QCOMPARE(g.messages, QStringList{Found("Plaintext", 600, "36")});
    }

    void unreadableFile_keepsThePreviousPicture()
    {
        PictureForm f;
        const QImage first = RandomPicture(20, 10);
        f.Open(f.Write(first, QStringLiteral("first.png")));
        // Kept by value to show that a failed opening leaves the covert view alone as well as the
        // main picture.
        const QImage covert = f.form->Control<velmoran::PictureView>("CovertImage")->Picture();
        QFile bad(f.dir.filePath(QStringLiteral("bad.png")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture at all");
        bad.close();
        f.Open(bad.fileName());
        // The first bad file has a known extension but no picture inside; this one fails by its
        // extension, and no such file was even written. Each must give one message.
        f.Open(f.dir.filePath(QStringLiteral("notes.xyz")));
        QCOMPARE(f.messages.size(), 2);
        QCOMPARE(f.messages.last(), QStringLiteral("Unknown picture extension"));
        QCOMPARE(f.Picture(), first);
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture(), covert);
    }

    // Finding reads the shown picture where it is: it stays shared with the view made from it,
    // so no extraction copied or detached it.
    void extraction_readsTheShownPictureInPlace()
    {
        PictureForm f;
        f.Open(f.Write(RandomPicture(60, 40), QStringLiteral("cover.png")));
        f.Choose(kNaive, false);
        f.Insert(QStringLiteral("in place"));
        // This copy shares its pixels with the window's picture. constBits reads the address
        // without detaching, whereas bits would make a separate copy and spoil the check.
        const QImage shown = f.Picture();
        const uchar* const bits = shown.constBits();
        f.messages.clear();
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        QCOMPARE(f.messages, QStringList{Found("Plaintext", 8, "1")});
        // The same address means the window still shows the same buffer. The check after it, that
        // the copy is not detached, means the buffer still has another holder.
        QCOMPARE(f.Picture().constBits(), bits);
        QVERIFY(!shown.isDetached());
    }

    // Saving over a picture on a full disk says why and keeps the old file, byte for byte.
    void saveOnAFullDisk_saysWhyAndKeepsTheOldFile()
    {
        velmoran::test::SmallTmpfs disk;
        if (!disk.Mounted())
            QSKIP("no tmpfs can be mounted here");
        PictureForm f;
        const QString path = disk.Path(QStringLiteral("photo.png"));
        // The old file must be on the small disk before FillUp takes the remaining room. The
        // larger picture is written to the form's own folder, so it can still be opened.
        velmoran::SavePicture(RandomPicture(40, 40), path);
        const QByteArray old = velmoran::test::FileContent(path);
        f.Open(f.Write(RandomPicture(50, 50), QStringLiteral("larger.png")));
        disk.FillUp();
        f.SaveAs(path);
        // The reason is taken from strerror at run time, so the expected text matches the system's
        // own wording for a full disk.
        QCOMPARE(f.messages, QStringList{QStringLiteral("Cannot save %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC)))});
        QCOMPARE(velmoran::test::FileContent(path), old);
    }

    // A link stays a link, as in velmoran-cli: the file it points to is written, even one that
    // is not there yet.
    void saveThroughALink_keepsTheLinkAndWritesItsTarget()
    {
        PictureForm f;
        const QImage picture = RandomPicture(16, 16);
        f.Open(f.Write(picture, QStringLiteral("photo.png")));
        const QString link = f.dir.filePath(QStringLiteral("link.png"));
        // The target is a relative name, resolved beside the link, and does not exist yet. Saving
        // has to follow the link and create the file there.
        QVERIFY(QFile::link(QStringLiteral("target.png"), link));
        f.SaveAs(link);
        QCOMPARE(f.messages, QStringList());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(velmoran::LoadPicture(f.dir.filePath(QStringLiteral("target.png"))), picture);
    }

    void saveAsOtherExtension_writesPngAfterSaying()
    {
        PictureForm f;
        const QImage picture = RandomPicture(16, 16);
        f.Open(f.Write(picture, QStringLiteral("photo.bmp")));
        const QString jpg = f.dir.filePath(QStringLiteral("photo.jpg"));
        const QString png = f.dir.filePath(QStringLiteral("photo.png"));
        f.SaveAs(jpg);
        QCOMPARE(f.messages, QStringList{QStringLiteral("Filename: \r\n%1\r\nwill be saved in PNG format as:\r\n%2\r\n"
                                                        "because .jpg format is not supported.").arg(jpg, png)});
        QCOMPARE(velmoran::LoadPicture(png), picture);
        QVERIFY(!QFileInfo::exists(jpg));

        // The renamed file exists now: replacing it needs a yes.
        bool asked = false;
        // The comma expression notes that the question was asked and then answers no, so the
        // lambda returns false.
        f.form->SetConfirmer([&](QWidget*, const QString&) { return asked = true, false; });
        f.SaveAs(jpg);
        QVERIFY(asked);
        QCOMPARE(velmoran::LoadPicture(png), picture);
    }

    void clearing_wipesHiddenBitsOfTheOpenedPicture()
    {
        PictureForm f;
        f.Click(f.form->Control<QPushButton>("ClearToZero"));
        f.Click(f.form->Control<QPushButton>("RandomClearButton"));
        const QString no_image = QStringLiteral("There is no image to clear\r\nPlease load an image first.");
        QCOMPARE(f.messages, QStringList({no_image, no_image}));

        f.Open(f.Write(RandomPicture(40, 40), QStringLiteral("cover.png")));
        f.Choose(kNaive, false);
        f.Insert(QStringLiteral("gone soon"));
        f.Click(f.form->Control<QPushButton>("ClearToZero"));
        // The mask picks the lowest bit of each colour channel, and each of them must be 0 in all
        // 1600 pixels, not just where the message was.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                QCOMPARE(f.Picture().pixel(x, y) & 0x00010101u, 0u);
        f.messages.clear();
        f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        QCOMPARE(f.messages, QStringList{QStringLiteral("Image does not contain any message or a password is required.")});

        const QImage zeroed = f.Picture();
        f.Click(f.form->Control<QPushButton>("RandomClearButton"));
        // With 4800 lowest bits to fill, a random result of all zeros is practically impossible,
        // so equality would mean that the button changed nothing.
        QVERIFY(f.Picture() != zeroed);
    }

    void covertView_followsPlanesAndPicture()
    {
        PictureForm f;
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(1, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 1, 1));
        // The covert sheet is put in front before opening, since its view is brought up to date
        // only while it is shown.
        f.form->Control<QTabWidget>("SteganographyPageControl")->setCurrentWidget(f.form->Control<QWidget>("CovertImageSheet"));
        f.Open(f.Write(picture, QStringLiteral("two.png")));
        const QImage& view = f.form->Control<velmoran::PictureView>("CovertImage")->Picture();
        // Each lowest bit fills its whole channel: red 1 becomes FF0000, and green 1 with blue 1
        // becomes 00FFFF. The mask leaves alpha out of the comparison.
        QCOMPARE(view.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
        QCOMPARE(view.pixel(1, 0) & 0xFFFFFF, 0x00FFFFu);
        f.SetChecked("ColourCheckBox", false);
        // Without colour the set bits add up to a grey: red alone gives 40, green and blue
        // together give A0. Switching the red plane off therefore turns the first pixel black.
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture().pixel(0, 0) & 0xFFFFFF, 0x404040u);
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture().pixel(1, 0) & 0xFFFFFF, 0xA0A0A0u);
        f.SetChecked("RedPlane", false);
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture().pixel(0, 0) & 0xFFFFFF, 0u);

        // Clearing refreshes nothing until the sheet is shown again.
        f.ShowPage("SteganographyPageControl", "SteganoSheet");
        f.Click(f.form->Control<QPushButton>("ClearToZero"));
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture().pixel(1, 0) & 0xFFFFFF, 0xA0A0A0u);
        f.ShowPage("SteganographyPageControl", "CovertImageSheet");
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture().pixel(1, 0) & 0xFFFFFF, 0u);
    }

    // Insert hides the message with the covert sheet shown, as when the user turned to it while
    // the work ran: the view shown afterwards is the view of the picture that holds the message.
    void covertView_shownDuringInsert_followsThePictureWithTheMessage()
    {
        PictureForm f;
        f.Open(f.Write(RandomPicture(60, 40), QStringLiteral("cover.png")));
        f.form->Control<QTabWidget>("SteganographyPageControl")->setCurrentWidget(f.form->Control<QWidget>("CovertImageSheet"));
        const QImage before = f.form->Control<velmoran::PictureView>("CovertImage")->Picture().copy();
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("changes the lowest bits"));
        // click() works on a button whose sheet is hidden, so the covert sheet stays in front
        // during the insertion. The test then waits for the work itself.
        f.form->Control<QPushButton>("SteganoInsert")->click();
        f.WaitForPictureWork();
        QVERIFY(f.messages.value(0).startsWith(QStringLiteral("Message has been succesfully inserted.")));
        QImage expected = f.Picture().copy();
        // Renders in place with all four switches on, matching the untouched check boxes of the
        // new window. The deep copy above keeps the shown picture out of it.
        velmoran::RenderBitPlanes(true, true, true, true, expected);
        QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture(), expected);
        // Without this difference a view left over from before the insertion would pass the
        // comparison too.
        QVERIFY(expected != before);
    }
};

// Supplies main with a QApplication and runs the private slots; the include after it brings in the
// meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_MAIN(PictureFormTest)
#include "picture_form_test.moc"
