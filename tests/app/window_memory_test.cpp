// The window holds a picture it works on about as often as its work needs: the peak memory of
// each piece of picture work, measured from this process above what the empty window holds, stays
// within a bound given in pictures of 32-bit pixels. The bounds are generous, so that a machine's
// noise never fails them, yet each is well below what one more copy of the picture, or a whole
// file held in memory beside it, would cost. The picture is noise, whose files are as large as
// files get.

#include "form_fixture.h"
#include "noise_picture.h"
#include "peak_memory.h"
#include "widgets/file_name_edit.h"

#include "picture_files.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <malloc.h>

#include <functional>

// Freed memory that the address sanitizer sets aside for a while would count as held.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}

namespace {

// 7.7 megapixels: what a band of rows or a thread holds is a small part of one picture.
constexpr int kWidth = 3200, kHeight = 2400;
constexpr double kPictureBytes = 4.0 * kWidth * kHeight;

struct MeasuredForm : ShownForm {
    const QTemporaryDir& dir;

    explicit MeasuredForm(const QTemporaryDir& folder) : dir(folder) {}

    void Open(const QString& name) const
    {
        const QString path = dir.filePath(name);
        form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [path](QWidget*, const QString&) { return path; };
        Click(form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton());
    }
    void SaveAs(const QString& name) const
    {
        const QString path = dir.filePath(name);
        form->SetFileChooser([path](QFileDialog*, const QString&) { return path; });
        Click(form->Control<QPushButton>("ImageSaveAs"));
    }
    // Insert, and the bit-plane view of the picture that holds the message, as the covert sheet
    // shows it.
    void InsertAndShowTheView() const
    {
        form->Control<QPlainTextEdit>("OpenText")->setPlainText(QStringLiteral("a message"));
        Click(form->Control<QPushButton>("SteganoInsert"));
        ShowPage("SteganographyPageControl", "CovertImageSheet");
    }
};

using Step = std::function<void(const MeasuredForm&)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class WindowMemoryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A picture's memory goes back to the system when it is freed, as it does for large
        // pictures anyway: a few-megapixel one would otherwise stay in the heap and be counted.
        mallopt(M_MMAP_THRESHOLD, 1 << 20);
        if (!QFile::exists(QStringLiteral("/proc/self/clear_refs")))
            QSKIP("the peak of resident memory cannot be reset here");
        QVERIFY(folder_.isValid());
        // Noise whose search ends after the length field under the shipped key phrase, as
        // nearly every picture's does.
        velmoran::SavePicture(NoisePicture(kWidth, kHeight, 2), folder_.filePath(QStringLiteral("noise.png")));
    }

    // One row per piece of work: what the window does first, the work measured, and its bound.
    void peakStaysWithinItsBound_data()
    {
        QTest::addColumn<Step>("before");
        QTest::addColumn<Step>("work");
        QTest::addColumn<double>("bound");
        const Step nothing = [](const MeasuredForm&) {};
        const Step open = [](const MeasuredForm& f) { f.Open(QStringLiteral("noise.png")); };
        // The picture and its view, with room for the rows being decoded; the file is read as it
        // is decoded.
        QTest::newRow("open") << nothing << open << 2.5;
        // The picture and a copy to hide the message in, or the picture and its view: never
        // the three together.
        QTest::newRow("insert") << open << Step([](const MeasuredForm& f) { f.InsertAndShowTheView(); }) << 2.5;
        // The picture and its view, and the file written as it is made: a PNG's rows compressed
        // in bands on two threads, a BMP's a band at a time. The whole file in memory would
        // add three quarters of a picture.
        QTest::newRow("save PNG") << open << Step([](const MeasuredForm& f) { f.SaveAs(QStringLiteral("saved.png")); })
                                  << 3.0;
        QTest::newRow("save BMP") << open << Step([](const MeasuredForm& f) { f.SaveAs(QStringLiteral("saved.bmp")); })
                                  << 2.5;
        // The picture shown, the one opened and the new view: the old view goes first.
        QTest::newRow("reopen") << open << Step([](const MeasuredForm& f) { f.Open(QStringLiteral("noise.png")); })
                                << 3.5;
    }

    void peakStaysWithinItsBound()
    {
        QFETCH(Step, before);
        QFETCH(Step, work);
        QFETCH(double, bound);
        MeasuredForm f(folder_);
        const double empty = velmoran::bench::StatusBytes("VmRSS:");
        before(f);
        const double held = velmoran::bench::StatusBytes("VmRSS:") - empty;
        const double peak = held + velmoran::bench::PeakOf([&] { work(f); });
        QCOMPARE(f.messages.filter(QStringLiteral("Cannot")), QStringList());
        const double pictures = peak / kPictureBytes;
        qInfo("%s: %.2f pictures, %.1f MB", QTest::currentDataTag(), pictures, peak / 1e6);
        QVERIFY2(pictures <= bound, qPrintable(QStringLiteral("%1 pictures above the empty window, bound %2")
                                                   .arg(pictures, 0, 'f', 2).arg(bound)));
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(WindowMemoryTest)
#include "window_memory_test.moc"
