#pragma once
// A main window shown offscreen, with its message boxes and questions recorded instead of shown,
// and the regional settings a test may change.

#include "picture_files.h"
#include "regional_settings.h"
#include "velmoran_main_form.h"
#include "widgets/file_name_edit.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QLocale>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <memory>
#include <unistd.h>
#include <vector>

struct ShownForm {
    std::unique_ptr<velmoran::TVelmoranMainForm> form = std::make_unique<velmoran::TVelmoranMainForm>();
    QStringList messages;
    // Yes-or-no questions are recorded too, and answered with `answer`.
    QStringList questions;
    bool answer = true;

    ShownForm()
    {
        form->SetMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        form->SetConfirmer([this](QWidget*, const QString& question) { return questions << question, answer; });
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Long work on a picture runs off the window's thread; its boxes and page changes come when
    // it is done.
    void WaitForPictureWork() const { QTRY_VERIFY_WITH_TIMEOUT(!form->PictureWorkRunning(), 120000); }

    // Presses a button and waits for the work it starts.
    void Click(QAbstractButton* button) const
    {
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForPictureWork();
    }

    // Ticks or unticks a box and waits for the work it starts: a bit plane's view is drawn off
    // the window's thread.
    void SetChecked(const char* box, bool checked) const
    {
        form->Control<QAbstractButton>(box)->setChecked(checked);
        WaitForPictureWork();
    }

    // Shows a page of a notebook and waits for the work that showing it starts.
    void ShowPage(const char* notebook, const char* page) const
    {
        form->Control<QTabWidget>(notebook)->setCurrentWidget(form->Control<QWidget>(page));
        WaitForPictureWork();
    }

    template <class T>
    T* Get(const char* name) const
    {
        return form->Control<T>(name);
    }
};

// A shown window with a folder of its own for the pictures a test writes, and opens through the
// file-name field as a user would; figures are shown with a decimal point.
struct PictureFolderForm : ShownForm {
    QTemporaryDir dir;

    PictureFolderForm() { velmoran::Regional().decimal_separator = '.'; }

    QString Write(const QImage& picture, const QString& name) const
    {
        const QString path = dir.filePath(name);
        velmoran::SavePicture(picture, path);
        return path;
    }
    // Starts opening a file; the work runs on when this returns.
    void StartOpen(const QString& path) const
    {
        form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->choose_file = [path](QWidget*, const QString&) {
            return path;
        };
        QTest::mouseClick(form->Control<velmoran::FileNameEdit>("OpenFileNameEdit")->BrowseButton(), Qt::LeftButton);
    }
    void Open(const QString& path) const
    {
        StartOpen(path);
        WaitForPictureWork();
    }
};

// Runs a test as under another desktop language: the default locale and every regional separator
// read from it are set together, and what was there before is put back afterwards, so no later
// test inherits them.
class RegionalOverride {
public:
    explicit RegionalOverride(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        velmoran::Regional() = velmoran::RegionalSettings::FromLocale(locale);
    }
    ~RegionalOverride()
    {
        QLocale::setDefault(saved_locale_);
        velmoran::Regional() = saved_settings_;
    }
    RegionalOverride(const RegionalOverride&) = delete;
    RegionalOverride& operator=(const RegionalOverride&) = delete;

private:
    QLocale saved_locale_;
    velmoran::RegionalSettings saved_settings_ = velmoran::Regional();
};

// Files whose names are not UTF-8, removed by their bytes when the test ends, passed or not:
// QTemporaryDir, a Qt class, cannot name them to remove them with their folder.
class NonUtf8Files {
public:
    NonUtf8Files() = default;
    NonUtf8Files(const NonUtf8Files&) = delete;
    NonUtf8Files& operator=(const NonUtf8Files&) = delete;
    ~NonUtf8Files()
    {
        for (const QByteArray& name : names_)
            ::unlink(name.constData());
    }

    // The name, to be removed at the end.
    const QByteArray& Add(QByteArray name) { return names_.emplace_back(std::move(name)); }

private:
    std::vector<QByteArray> names_;
};
