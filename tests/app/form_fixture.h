#pragma once
// A main window shown offscreen, with its message boxes recorded instead of shown.

#include "velmoran_main_form.h"

#include <QStringList>
#include <QTest>

#include <memory>

struct ShownForm {
    std::unique_ptr<velmoran::TVelmoranMainForm> form = std::make_unique<velmoran::TVelmoranMainForm>();
    QStringList messages;

    ShownForm()
    {
        form->SetMessagePresenter([this](QWidget*, const QString& text) { messages << text; });
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    template <class T>
    T* Get(const char* name) const
    {
        return form->Components().Get<T>(QString::fromLatin1(name));
    }
};
