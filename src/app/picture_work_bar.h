#pragma once
// The view of long work on a picture, laid over the status bar: the stage, a bar and "Cancel".
// It appears only once the work has run for a while, so short work shows the busy cursor alone.

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmoran {

class PictureWork;

class PictureWorkBar final : public QWidget {
    Q_OBJECT
public:
    // Work shorter than this never shows the bar.
    static constexpr int kShowAfterMs = 300;

    explicit PictureWorkBar(PictureWork& work, QWidget* parent = nullptr);

    QPushButton* CancelButton() const { return cancel_; }
    QLabel* StageLabel() const { return stage_; }

    // Takes the bar down, as the end of the work does; the window calls it before applying the
    // result, whose boxes must not show the work still running behind them.
    void End();

private:
    void Begin();
    void Refresh();

    PictureWork& work_;
    QLabel* stage_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    QTimer show_timer_;
    QTimer refresh_timer_;
};

} // namespace velmoran
