// Long work on a picture through the window's own controls: the window keeps answering while
// it runs, a second press does nothing, and "Cancel" at each stage leaves the state it should.

#include "noise_picture.h"
#include "form_fixture.h"
#include "photo_picture.h"
#include "picture_stage.h"
#include "picture_work_bar.h"
#include "regional_settings.h"
#include "startup.h"
#include "widgets/file_name_edit.h"
#include "widgets/picture_view.h"

#include "bit_plane_view.h"
#include "message_hiding.h"
#include "picture_files.h"
#include "key_block.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <memory>

using velmoran::PictureStage;

namespace {

// A picture with a plaintext message hidden by Random X under the shipped fallback phrase.
QImage WithMessage(const QImage& picture, const std::string& message)
{
    std::array<std::uint8_t, 64> key{};
    velmoran::HashPhraseToKey("hobnail", key);
    return *velmoran::HideMessage(picture, message, 0, velmoran::StegoMethod::RandomX,
                                   velmoran::BitChange::Flip, key, '.').picture;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WorkForm : PictureFolderForm {
    // The next work is cancelled as soon as `stage` begins, once, as a user presses Cancel: the
    // work that its end starts runs on.
    void CancelAt(PictureStage stage) const
    {
        velmoran::TVelmoranMainForm* target = form.get();
        form->SetPictureStageListener([target, stage, cancelled = std::make_shared<std::atomic<bool>>()](int begun) {
            if (begun == static_cast<int>(stage) && !cancelled->exchange(true))
                target->CancelPictureWork();
        });
    }
    const QImage& Picture() const { return form->Control<velmoran::PictureView>("OpenImage")->Picture(); }
    // The next work waits as `stage` begins until `release` gives it leave (at most ten seconds).
    void HoldAt(PictureStage stage, QSemaphore& release) const
    {
        form->SetPictureStageListener([stage, &release](int begun) {
            if (begun == static_cast<int>(stage))
                release.tryAcquire(1, 10000);
        });
    }
    // The next work is cancelled in the middle of `stage`, after its first step, once.
    void CancelInside(PictureStage stage) const
    {
        velmoran::TVelmoranMainForm* target = form.get();
        form->SetPictureStepListener([target, stage, cancelled = std::make_shared<std::atomic<bool>>()](
                                         const velmoran::WorkProgress& progress) {
            if (progress.Stage() == static_cast<int>(stage) && !cancelled->exchange(true))
                target->CancelPictureWork();
        });
    }
};

} // namespace

class PictureWorkFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void largeOpen_keepsTheWindowAnswering_andFindsTheMessage()
    {
        WorkForm f;
        const QString path = f.Write(WithMessage(NoisePicture(2400, 1800, 3), "found while the window answered"),
                                     QStringLiteral("large.png"));
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        f.StartOpen(path);
        QVERIFY(f.form->PictureWorkRunning());
        QVERIFY(!f.form->Control<QPushButton>("SteganoInsert")->isEnabled());
        f.WaitForPictureWork();
        timer.stop();
        QVERIFY2(ticks >= 5, qPrintable(QStringLiteral("the timer fired %1 times").arg(ticks)));

        QCOMPARE(f.messages, QStringList{QStringLiteral("Secret message has been found.\r\nPlaintext message is 31 bytes "
                                                        "long.\r\nMessage occupies 0.0031% of an image.")});
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("found while the window answered"));
        QCOMPARE(f.form->Control<QTabWidget>("MainNotebook")->currentWidget(), f.form->Control<QWidget>("OpenTextSheet"));
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), QSize(2400, 1800));
        QVERIFY(f.form->Control<QPushButton>("SteganoInsert")->isEnabled());
    }

    void secondPress_whileWorkRuns_doesNothing()
    {
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("cover.png")));
        QSemaphore release;
        f.HoldAt(PictureStage::HidingMessage, release);
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("once"));
        QTest::mouseClick(f.form->Control<QPushButton>("SteganoInsert"), Qt::LeftButton);
        QTest::mouseClick(f.form->Control<QPushButton>("SteganoInsert"), Qt::LeftButton);
        QTest::mouseClick(f.form->Control<QPushButton>("ClearToZero"), Qt::LeftButton);
        release.release();
        f.WaitForPictureWork();
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.value(0).startsWith(QStringLiteral("Message has been succesfully inserted.")));
        QVERIFY(!f.form->PictureWorkRunning()); // no second piece of work was waiting
    }

    // The bar shows only once work has run for a while; its Cancel stops the work, and so does
    // Escape, from the keyboard alone, wherever the focus is in the window.
    void statusBar_showsStageAfterAWhile_andItsCancelStops_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }
    void statusBar_showsStageAfterAWhile_andItsCancelStops()
    {
        QFETCH(bool, keyboard);
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("cover.png")));
        const QImage before = f.form->Control<velmoran::PictureView>("OpenImage")->Picture();
        QSemaphore release;
        f.form->SetPictureStageListener([&](int) { release.tryAcquire(1, 10000); });
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("stopped"));
        auto* insert = f.form->Control<QPushButton>("SteganoInsert");
        if (keyboard) {
            insert->setFocus();
            QTest::keyClick(insert, Qt::Key_Space);
        } else {
            QTest::mouseClick(insert, Qt::LeftButton);
        }
        velmoran::PictureWorkBar* bar = f.form->WorkBar();
        QVERIFY(!bar->isVisible());
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->StageLabel()->text(), QStringLiteral("Hiding the message"));
        if (keyboard) {
            QVERIFY(QApplication::focusWidget() != nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(bar->CancelButton(), Qt::LeftButton);
        }
        release.release();
        f.WaitForPictureWork();
        QVERIFY(!bar->isVisible());
        QCOMPARE(f.messages, QStringList());
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture(), before);
    }

    // The bar reads like the rest of the window, fits inside it, and is gone before the box that
    // tells the result.
    void statusBar_fitsTheWindow_andIsGoneBeforeTheResultBox()
    {
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("cover.png")));
        QSemaphore release;
        f.form->SetPictureStageListener([&](int) { release.tryAcquire(1, 10000); });
        velmoran::PictureWorkBar* bar = f.form->WorkBar();
        bool bar_shown_at_box = true;
        f.form->SetMessagePresenter([&](QWidget*, const QString& text) {
            f.messages << text;
            bar_shown_at_box = bar->isVisible();
        });
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("told once the bar is gone"));
        QTest::mouseClick(f.form->Control<QPushButton>("SteganoInsert"), Qt::LeftButton);
        QTRY_VERIFY(bar->isVisible());

        const QFontInfo window_font(f.form->font());
        for (QWidget* part : std::initializer_list<QWidget*>{bar->StageLabel(), bar->CancelButton()}) {
            const QFontInfo font(part->font());
            QCOMPARE(font.family(), window_font.family());
            QCOMPARE(font.pixelSize(), window_font.pixelSize());
        }
        QPushButton* cancel = bar->CancelButton();
        const QRect in_window(cancel->mapTo(f.form.get(), QPoint(0, 0)), cancel->size());
        QVERIFY2(f.form->rect().contains(in_window),
                 qPrintable(QStringLiteral("Cancel at %1,%2 %3x%4 in a window of %5x%6")
                                .arg(in_window.x()).arg(in_window.y()).arg(in_window.width())
                                .arg(in_window.height()).arg(f.form->width()).arg(f.form->height())));
        QVERIFY(cancel->height() >= cancel->fontMetrics().height()); // its caption is not cut either
        // It hides the status line beneath it: what shows there is the same whatever that line says.
        auto* status = f.form->Control<QLabel>("DetectabilityStatus");
        const QRect under_bar(bar->mapTo(f.form.get(), QPoint(0, 0)), bar->size());
        status->setText(QString());
        const QImage over_nothing = f.form->grab(under_bar).toImage();
        status->setText(QStringLiteral("Standard analysis estimates a long line that the bar covers"));
        QCOMPARE(f.form->grab(under_bar).toImage(), over_nothing);

        release.release();
        f.WaitForPictureWork();
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(f.messages.value(0).startsWith(QStringLiteral("Message has been succesfully inserted.")));
        QVERIFY(!bar_shown_at_box);
    }

    // One row per stage and press: what stays as it was, and what the cancelled search shows.
    // A stage is cancelled as it begins or after its first step, in the middle of its pass.
    void cancel_leavesTheStateDescribed_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("inside");
        const auto row = [](const char* name, PictureStage stage, const char* press) {
            QTest::newRow(name) << static_cast<int>(stage) << QString::fromLatin1(press) << false;
            QTest::newRow((std::string(name) + ", inside").c_str())
                << static_cast<int>(stage) << QString::fromLatin1(press) << true;
        };
        row("open while reading", PictureStage::ReadingPicture, "open");
        row("open while drawing the covert image", PictureStage::DrawingCovertImage, "open");
        row("open while looking for the message", PictureStage::LookingForMessage, "open");
        row("extract", PictureStage::LookingForMessage, "extract");
        row("insert", PictureStage::HidingMessage, "insert");
        row("clear to zero", PictureStage::ClearingHiddenBits, "zero");
        row("random clear", PictureStage::ClearingHiddenBits, "random");
        row("save over a file", PictureStage::Saving, "save");
    }

    void cancel_leavesTheStateDescribed()
    {
        QFETCH(int, stage);
        QFETCH(QString, press);
        QFETCH(bool, inside);
        WorkForm f;
        f.Open(f.Write(WithMessage(NoisePicture(200, 150, 7), "first"), QStringLiteral("first.png")));
        const QString next = f.Write(WithMessage(NoisePicture(220, 160, 8), "second"), QStringLiteral("second.png"));
        const QString saved = f.Write(NoisePicture(30, 20, 9), QStringLiteral("saved.png"));
        const QByteArray saved_bytes = FileBytes(saved);
        const QImage picture = f.form->Control<velmoran::PictureView>("OpenImage")->Picture();
        const QImage view = f.form->Control<velmoran::PictureView>("CovertImage")->Picture();
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("typed"));
        f.form->Control<QTabWidget>("MainNotebook")->setCurrentWidget(f.form->Control<QWidget>("SteganographySheet"));
        f.messages.clear();

        if (inside)
            f.CancelInside(static_cast<PictureStage>(stage));
        else
            f.CancelAt(static_cast<PictureStage>(stage));
        if (press == QLatin1String("open")) {
            f.Open(next);
        } else if (press == QLatin1String("extract")) {
            f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
        } else if (press == QLatin1String("insert")) {
            f.Click(f.form->Control<QPushButton>("SteganoInsert"));
        } else if (press == QLatin1String("zero")) {
            f.Click(f.form->Control<QPushButton>("ClearToZero"));
        } else if (press == QLatin1String("random")) {
            f.Click(f.form->Control<QPushButton>("RandomClearButton"));
        } else {
            f.form->SetFileChooser([saved](QFileDialog*, const QString&) { return saved; });
            f.Click(f.form->Control<QPushButton>("ImageSaveAs"));
        }

        QCOMPARE(f.messages, QStringList());
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("typed"));
        QCOMPARE(f.form->Control<QTabWidget>("MainNotebook")->currentWidget(), f.form->Control<QWidget>("SteganographySheet"));
        QCOMPARE(FileBytes(saved), saved_bytes);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"first.png", "saved.png", "second.png"}));
        if (stage == static_cast<int>(PictureStage::LookingForMessage) && press == QLatin1String("open")) {
            // The picture is shown as if it held no message; Extract still finds it.
            QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), QSize(220, 160));
            QVERIFY(f.form->Control<velmoran::PictureView>("CovertImage")->Picture() != view);
            f.form->SetPictureStageListener(nullptr);
            f.form->SetPictureStepListener(nullptr);
            f.Click(f.form->Control<QPushButton>("SteganoExtractButton"));
            QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("second"));
        } else {
            QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture(), picture);
            QCOMPARE(f.form->Control<velmoran::PictureView>("CovertImage")->Picture(), view);
        }
        QVERIFY(f.form->Control<QPushButton>("SteganoInsert")->isEnabled());
    }

    // One row per way an open of a second picture can come to nothing. The view shown is let go
    // before the new one is drawn; whatever stops the open, the first picture stays, the very
    // same image, and its view is shown again as it was.
    void reopenThatComesToNothing_keepsThePictureAndDrawsItsViewAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("messages");
        QTest::newRow("cancelled while reading") << QStringLiteral("cancel reading") << 0;
        QTest::newRow("not a picture") << QStringLiteral("not a picture") << 1;
        QTest::newRow("cancelled as the view is drawn") << QStringLiteral("cancel drawing") << 0;
        QTest::newRow("cancelled while the view is drawn") << QStringLiteral("cancel inside drawing") << 0;
    }

    void reopenThatComesToNothing_keepsThePictureAndDrawsItsViewAgain()
    {
        QFETCH(QString, how);
        QFETCH(int, messages);
        WorkForm f;
        const QString first = f.Write(NoisePicture(120, 90, 5), QStringLiteral("first.png"));
        QString second = f.Write(NoisePicture(130, 80, 6), QStringLiteral("second.png"));
        if (how == QLatin1String("not a picture")) {
            QFile text(second);
            QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
            text.write("not a picture");
        }
        f.Open(first);
        const auto* shown = f.form->Control<velmoran::PictureView>("OpenImage");
        const auto* covert = f.form->Control<velmoran::PictureView>("CovertImage");
        const QImage picture = shown->Picture();
        const QImage view = covert->Picture().copy();
        QVERIFY(!view.isNull() && view != picture);
        f.messages.clear();

        std::atomic<int> view_shown_as_drawing_began{-1};
        velmoran::TVelmoranMainForm* target = f.form.get();
        f.form->SetPictureStageListener([&, target](int begun) {
            if (begun == static_cast<int>(PictureStage::ReadingPicture) && how == QLatin1String("cancel reading"))
                target->CancelPictureWork();
            // The open's drawing, not the drawing again of the view it let go of.
            if (begun != static_cast<int>(PictureStage::DrawingCovertImage) || view_shown_as_drawing_began != -1)
                return;
            view_shown_as_drawing_began = covert->Picture().isNull() ? 0 : 1;
            if (how == QLatin1String("cancel drawing"))
                target->CancelPictureWork();
        });
        if (how == QLatin1String("cancel inside drawing"))
            f.CancelInside(PictureStage::DrawingCovertImage);
        f.Open(second);

        QCOMPARE(view_shown_as_drawing_began.load(), how.endsWith(QLatin1String("drawing")) ? 0 : -1);
        QCOMPARE(shown->Picture().cacheKey(), picture.cacheKey());
        QCOMPARE(covert->Picture(), view);
        QCOMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), first);
        QCOMPARE(f.messages.size(), messages);
    }

    // One row per way an open can come to nothing: the field names the picture that is shown.
    void unopenedName_leavesTheFieldNamingTheShownPicture_data()
    {
        QTest::addColumn<bool>("pictureBefore");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("messages");
        QTest::newRow("missing file named at start") << false << QStringLiteral("command line") << 1;
        QTest::newRow("missing file, nothing shown") << false << QStringLiteral("missing") << 1;
        QTest::newRow("missing file") << true << QStringLiteral("missing") << 1;
        QTest::newRow("not a picture") << true << QStringLiteral("not a picture") << 1;
        QTest::newRow("cancelled while reading") << true << QStringLiteral("cancel") << 0;
        QTest::newRow("given while other work runs") << true << QStringLiteral("during work") << 1;
    }

    void unopenedName_leavesTheFieldNamingTheShownPicture()
    {
        QFETCH(bool, pictureBefore);
        QFETCH(QString, how);
        QFETCH(int, messages);
        WorkForm f;
        const QString first = f.Write(NoisePicture(40, 30, 3), QStringLiteral("first.png"));
        const QString second = f.Write(NoisePicture(50, 20, 4), QStringLiteral("second.png"));
        QString shown;
        if (pictureBefore) {
            f.Open(first);
            shown = first;
        }
        QStringList named_at_box; // what the field says while a box is up
        f.form->SetMessagePresenter([&](QWidget*, const QString& text) {
            f.messages << text;
            named_at_box << f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName();
        });
        const QString notes = f.dir.filePath(QStringLiteral("notes.png"));
        QFile text(notes);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();

        const QString missing = f.dir.filePath(QStringLiteral("no-such-picture.png"));
        if (how == QLatin1String("command line")) {
            velmoran::OpenPictureWhenShown(*f.form, missing);
            QTRY_COMPARE(f.messages.size(), 1);
            f.WaitForPictureWork();
        } else if (how == QLatin1String("missing")) {
            f.Open(missing);
        } else if (how == QLatin1String("not a picture")) {
            f.Open(notes);
        } else if (how == QLatin1String("cancel")) {
            f.CancelAt(PictureStage::ReadingPicture);
            f.Open(second);
        } else {
            QSemaphore release;
            f.HoldAt(PictureStage::HidingMessage, release);
            f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("hidden meanwhile"));
            QTest::mouseClick(f.form->Control<QPushButton>("SteganoInsert"), Qt::LeftButton);
            f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->AcceptFileName(second); // as a dropped file would
            QCOMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), shown);
            release.release();
            f.WaitForPictureWork();
        }

        QCOMPARE(f.form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->FileName(), shown);
        QCOMPARE(f.form->Control<velmoran::PictureView>("OpenImage")->Picture().size(), pictureBefore ? QSize(40, 30) : QSize(0, 0));
        QCOMPARE(f.messages.size(), messages);
        QCOMPARE(named_at_box, QStringList(messages, shown));
    }

    // Each pass of an open has a stage of its own, and the bar of a stage only grows.
    void open_eachStagesBarOnlyGrows()
    {
        WorkForm f;
        const QString path = f.Write(WithMessage(NoisePicture(1200, 900, 6), "shown"), QStringLiteral("cover.png"));
        QMutex seen_lock;
        QList<QPair<int, double>> seen;
        f.form->SetPictureStepListener([&](const velmoran::WorkProgress& progress) {
            const QMutexLocker lock(&seen_lock);
            seen.append({progress.Stage(), progress.Fraction()});
        });
        f.Open(path);
        QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("shown"));
        QList<int> stages;
        for (qsizetype i = 0; i < seen.size(); ++i) {
            if (stages.isEmpty() || stages.last() != seen[i].first)
                stages.append(seen[i].first);
            else
                QVERIFY2(seen[i].second >= seen[i - 1].second,
                         qPrintable(QStringLiteral("stage %1 went from %2 to %3")
                                        .arg(seen[i].first).arg(seen[i - 1].second).arg(seen[i].second)));
        }
        QCOMPARE(stages, (QList<int>{static_cast<int>(PictureStage::ReadingPicture),
                                     static_cast<int>(PictureStage::DrawingCovertImage),
                                     static_cast<int>(PictureStage::LookingForMessage),
                                     static_cast<int>(PictureStage::AnalysingPicture)}));
    }

    // The status bar says what standard analysis would estimate for the picture shown: once it is
    // opened, and once Insert has hidden a message in it. The boxes stay as they were.
    void statusBar_tellsTheEstimateOfTheShownPicture()
    {
        WorkForm f;
        f.Open(f.Write(PhotoPicture(480, 360, 21), QStringLiteral("photo.png")));
        QCOMPARE(f.messages, QStringList());
        const QLabel* status = f.form->Control<QLabel>("DetectabilityStatus");
        const QString opened = status->accessibleName();
        QCOMPARE(opened, QString::fromStdString(DescribedPicture(f.Picture(), velmoran::Regional().decimal_separator)));
        QVERIFY2(opened.endsWith(QStringLiteral(": hard to tell from an untouched photo")), qPrintable(opened));
        QCOMPARE(status->font().pixelSize(), 16); // the status bar's own font, taken when it first speaks

        // Random bytes laid row by row over a third of the photo.
        QByteArray bytes(20000, '\0');
        QRandomGenerator(9).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        f.form->Control<QPlainTextEdit>("EncryptedText")->setPlainText(QString::fromLatin1(bytes.toBase64()));
        f.form->Control<QCheckBox>("UseEncryptedTextCheckBox")->setChecked(true);
        f.form->SetSteganoAlgorithmIndex(0);
        f.Click(f.form->Control<QPushButton>("SteganoInsert"));
        QCOMPARE(f.messages, QStringList{QStringLiteral("Message has been succesfully inserted.\r\n"
                                                        "Message occupies 35% of an image.")});
        const QString hidden = status->accessibleName();
        QCOMPARE(hidden, QString::fromStdString(DescribedPicture(f.Picture(), velmoran::Regional().decimal_separator)));
        QVERIFY2(hidden.endsWith(QStringLiteral(": likely noticed by standard analysis")), qPrintable(hidden));
        // At the window's width the line gives way in its middle: its start and its verdict show.
        QVERIFY(status->isVisible());
        QVERIFY2(status->text().startsWith(QStringLiteral("Standard analysis estimates ")) &&
                     status->text().endsWith(QStringLiteral("likely noticed by standard analysis")),
                 qPrintable(status->text()));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
        QVERIFY(status->mapTo(f.form.get(), QPoint(status->width(), 0)).x() <= f.form->width());

        f.Click(f.form->Control<QPushButton>("ClearToZero")); // the estimate was of the picture before
        QCOMPARE(status->accessibleName(), QString());
        QCOMPARE(status->text(), QString());
    }

    // Stopping the analysis, as it begins or in its middle, shows the new picture without an
    // estimate: neither one of its own nor the one of the picture before.
    void cancelledAnalysis_dropsOnlyTheEstimate_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("inside");
        for (const char* press : {"open", "insert"}) {
            QTest::newRow(press) << QString::fromLatin1(press) << false;
            QTest::newRow((std::string(press) + ", inside").c_str()) << QString::fromLatin1(press) << true;
        }
    }

    void cancelledAnalysis_dropsOnlyTheEstimate()
    {
        QFETCH(QString, press);
        QFETCH(bool, inside);
        WorkForm f;
        f.Open(f.Write(PhotoPicture(300, 200, 22), QStringLiteral("first.png")));
        const QLabel* status = f.form->Control<QLabel>("DetectabilityStatus");
        QVERIFY(!status->accessibleName().isEmpty());
        const QImage before = f.Picture();
        if (inside)
            f.CancelInside(PictureStage::AnalysingPicture);
        else
            f.CancelAt(PictureStage::AnalysingPicture);
        if (press == QLatin1String("open")) {
            f.Open(f.Write(WithMessage(PhotoPicture(320, 240, 23), "second"), QStringLiteral("second.png")));
            QCOMPARE(f.Picture().size(), QSize(320, 240));
            QCOMPARE(f.form->Control<QPlainTextEdit>("OpenText")->toPlainText(), QStringLiteral("second"));
        } else {
            f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("kept"));
            f.Click(f.form->Control<QPushButton>("SteganoInsert"));
            QVERIFY(f.Picture() != before);
        }
        QCOMPARE(f.messages.size(), 1); // the box of the found or the hidden message
        QCOMPARE(status->accessibleName(), QString());
        QCOMPARE(status->text(), QString());
    }

    // Insert draws the new view in its own work, once the picture that holds the message has
    // taken the place of the one shown: the window's thread draws nothing, and two pictures and
    // a view are never held at once.
    void insert_drawsTheNewViewInItsWork_afterThePictureGaveWay()
    {
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("cover.png")));
        const QImage before = f.Picture();
        const auto view = [&] { return f.form->Control<velmoran::PictureView>("CovertImage")->Picture(); };
        std::atomic<bool> drawing{false};
        QSemaphore release;
        f.form->SetPictureStageListener([&](int stage) {
            if (stage == static_cast<int>(PictureStage::DrawingCovertImage)) {
                drawing = true;
                release.tryAcquire(1, 10000);
            }
        });
        f.form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("hidden"));
        QTest::mouseClick(f.form->Control<QPushButton>("SteganoInsert"), Qt::LeftButton);
        QTRY_VERIFY(drawing);
        QVERIFY(f.Picture() != before);
        QVERIFY(view().isNull());
        release.release();
        f.WaitForPictureWork();
        const QImage drawn = view().copy();
        QVERIFY(!drawn.isNull());
        // The view the window draws itself when a plane is ticked again.
        f.SetChecked("RedPlane", false);
        f.SetChecked("RedPlane", true);
        QCOMPARE(view(), drawn);
    }

    // Ticking a plane draws the view as picture work, off the window's thread: a 100-megapixel
    // view takes a quarter of a second. The view shown goes first; a drawing that is cancelled
    // leaves none, and the next tick draws it. Showing the sheet again draws nothing new while
    // the view is of the picture shown.
    void tickingAPlane_drawsTheViewAsPictureWork()
    {
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("planes.png")));
        const auto view = [&] { return f.form->Control<velmoran::PictureView>("CovertImage")->Picture(); };
        QSemaphore release;
        f.HoldAt(PictureStage::DrawingCovertImage, release);
        f.form->Control<QCheckBox>("GreenPlane")->setChecked(false);
        QVERIFY(f.form->PictureWorkRunning());
        QVERIFY(view().isNull());
        release.release();
        f.WaitForPictureWork();
        QImage expected = f.Picture().copy();
        velmoran::RenderBitPlanes(true, false, true, true, expected);
        QCOMPARE(view(), expected);

        f.CancelAt(PictureStage::DrawingCovertImage);
        f.SetChecked("BluePlane", false);
        QVERIFY(view().isNull());
        f.form->SetPictureStageListener(nullptr);
        f.SetChecked("ColourCheckBox", false);
        expected = f.Picture().copy();
        velmoran::RenderBitPlanes(true, false, false, false, expected);
        QCOMPARE(view(), expected);

        const qint64 shown = view().cacheKey();
        f.ShowPage("SteganographyPageControl", "SteganoSheet");
        f.ShowPage("SteganographyPageControl", "CovertImageSheet");
        QCOMPARE(view().cacheKey(), shown);
    }

    // A save the user asked for is written before the window closes, as it was when saving held
    // the window: closing while it runs waits for the file, then closes. Escape still stops the
    // save, and the window then closes without it.
    void closingWhileSaving_closesOnceTheFileIsWritten_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("let it finish") << false;
        QTest::newRow("escape stops it") << true;
    }
    void closingWhileSaving_closesOnceTheFileIsWritten()
    {
        QFETCH(bool, escape);
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("cover.png")));
        const QString saved = f.dir.filePath(QStringLiteral("saved.png"));
        f.form->SetFileChooser([saved](QFileDialog*, const QString&) { return saved; });
        QSemaphore release;
        f.HoldAt(PictureStage::Saving, release);
        QTest::mouseClick(f.form->Control<QPushButton>("ImageSaveAs"), Qt::LeftButton);
        QVERIFY(f.form->PictureWorkRunning());

        QVERIFY(!f.form->close());
        QVERIFY(f.form->isVisible());
        if (escape) {
            QTRY_VERIFY(f.form->WorkBar()->isVisible());
            QTest::keyClick(f.form.get(), Qt::Key_Escape);
        }
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(!f.form->isVisible(), 60000);
        QVERIFY(!f.form->PictureWorkRunning());
        QCOMPARE(f.messages, QStringList());
        QCOMPARE(QFile::exists(saved), !escape);
        if (!escape)
            QCOMPARE(QImage(saved).size(), QSize(300, 200));
    }

    // A save that fails keeps the window open with the picture, to be saved elsewhere.
    void closingWhileASaveFails_keepsTheWindow()
    {
        WorkForm f;
        f.Open(f.Write(NoisePicture(300, 200, 5), QStringLiteral("cover.png")));
        const QString nowhere = f.dir.filePath(QStringLiteral("missing/saved.png"));
        f.form->SetFileChooser([nowhere](QFileDialog*, const QString&) { return nowhere; });
        QSemaphore release;
        f.HoldAt(PictureStage::Saving, release);
        QTest::mouseClick(f.form->Control<QPushButton>("ImageSaveAs"), Qt::LeftButton);
        QVERIFY(!f.form->close());
        release.release();
        f.WaitForPictureWork();
        QTest::qWait(50); // a close that was to follow would have come by now
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.messages.size(), 1);
        QVERIFY(!f.form->Control<velmoran::PictureView>("OpenImage")->Picture().isNull());
    }

    void closingDuringWork_stopsIt()
    {
        WorkForm f;
        const QString path = f.Write(NoisePicture(1200, 900, 4), QStringLiteral("large.png"));
        std::atomic<bool> searching{false};
        QSemaphore release;
        f.form->SetPictureStageListener([&](int stage) {
            if (stage == static_cast<int>(PictureStage::LookingForMessage)) {
                searching = true;
                release.tryAcquire(1, 10000); // the search waits until the window is closing
            }
        });
        f.StartOpen(path);
        QTRY_VERIFY(searching);
        release.release();
        f.form->close();
        QVERIFY(!f.form->PictureWorkRunning());
        QCOMPARE(f.messages, QStringList());
        f.form.reset();
    }
};

QTEST_MAIN(PictureWorkFormTest)
#include "picture_work_form_test.moc"
