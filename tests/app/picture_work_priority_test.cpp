// The window's worker runs nicer than the window's thread, and stays alone in that: the threads
// of Qt's shared pool, which other parts of a program use for their own work, keep the priority
// of the thread that made them.

#include "picture_work.h"
#include "thread_priority.h"

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

using velmoran::PictureWork;
using velmoran::ThisThreadNice;

class PictureWorkPriorityTest : public QObject {
    Q_OBJECT

    // The nice value the work reported from its thread.
    static int NiceOfWork(PictureWork& work)
    {
        std::atomic<int> nice{-100};
        QSignalSpy finished(&work, &PictureWork::Finished);
        work.Start([&](velmoran::WorkProgress&) { nice = ThisThreadNice(); }, [] {});
        [&] { QVERIFY(finished.wait(10000)); }();
        return nice;
    }

private slots:
    void init()
    {
        if (ThisThreadNice() >= velmoran::kNicest)
            QSKIP("the tests already run at the nicest priority");
    }

    void work_runsNicerThanTheWindowsThread()
    {
        const int window = ThisThreadNice();
        PictureWork work;
        const int worker = NiceOfWork(work);
        QCOMPARE(worker, velmoran::PictureWorkNice(window));
        QVERIFY(worker > window);
        QCOMPARE(ThisThreadNice(), window);
    }

    // The worker is reused: each piece of work asks for the same priority, never one step nicer.
    void laterWork_runsAtTheSamePriority()
    {
        PictureWork work;
        const int first = NiceOfWork(work);
        QCOMPARE(NiceOfWork(work), first);
    }

    void sharedPoolThreads_keepTheirCallersPriority()
    {
        const int window = ThisThreadNice();
        PictureWork work;
        NiceOfWork(work);
        QThreadPool::globalInstance()->setMaxThreadCount(1); // the one thread it would reuse
        QCOMPARE(QtConcurrent::run([] { return ThisThreadNice(); }).result(), window);
    }
};

QTEST_MAIN(PictureWorkPriorityTest)
#include "picture_work_priority_test.moc"
