#pragma once
// A page of a notebook whose controls are built the first time it is shown, or earlier when
// something asks for one of them. Building the pages a user has not opened yet would be most of
// the window's start-up.

#include <QWidget>

#include <functional>

namespace velmoran {

class LazyPage : public QWidget {
    Q_OBJECT
public:
    // build makes the controls of the page it is given.
    explicit LazyPage(std::function<void(LazyPage& page)> build) : build_(std::move(build)) {}

    bool Built() const { return built_; }
    // Builds the page's controls unless they are built; children made here are shown with the page.
    void Build();
    // The window is going: the page stays as it is, even when it is shown in another's place.
    void Abandon() { build_ = nullptr; }

    // A notebook shows a page by making it visible: its controls are built just before.
    void setVisible(bool visible) override;

private:
    std::function<void(LazyPage& page)> build_;
    bool built_ = false;
};

// A control on a lazily built page, as the window's handlers use it: reaching it builds its page.
// The window's member names the page member it lives on, so the page is found when it is asked
// for, whatever order the members are set in.
template <class T>
class OnLazyPage {
public:
    explicit OnLazyPage(LazyPage* const& page) : page_(page) {}
    // A copy would not see the control its page sets later.
    OnLazyPage(const OnLazyPage&) = delete;
    OnLazyPage& operator=(const OnLazyPage&) = delete;

    // Set by the page's builder.
    OnLazyPage& operator=(T* control)
    {
        control_ = control;
        return *this;
    }

    T* get() const
    {
        if (!control_)
            page_->Build();
        return control_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    LazyPage* const& page_;
    T* control_ = nullptr;
};

} // namespace velmoran
